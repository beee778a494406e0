/*
 * Pins the settings file from both sides: the exact bytes FormatConfiguration writes, and what
 * ParseConfiguration keeps, cuts, replaces or refuses. The cases pass file bodies as strings, so
 * no file on disk is involved. Two kinds of bad input are kept apart: text that is no number
 * throws error 106, while a number out of range silently gives way to its default.
 */
#include "core/text/config_file.h"

#include <gtest/gtest.h>

#include "core/materials/real48.h"
#include "core/system/run_time_error.h"
#include "core/text/text_lines.h"

namespace dlx {
namespace {

TEST(ConfigFile, DefaultsAreWrittenExactly) {
  Configuration config;
  config.textFileName = "ENGLISH.TXT";
  EXPECT_EQ(FormatConfiguration(config), "0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n");
}

TEST(ConfigFile, RoundTripsEverySetting) {
  Configuration config;
  config.printerType = 3;
  config.printerResolution = 2;
  config.textFileName = "DEUTSCH.TXT";
  config.jointNames = {"1.4301  ", "S355J2", std::string(80, 'N')};
  // 0.25 and 0.125 are exact in binary and fit the three decimals written, so the text loses
  // nothing.
  config.shareB = 0.25;
  config.dilution = 0.125;
  const std::string text = FormatConfiguration(config);
  EXPECT_EQ(text.substr(0, text.find('\r')), "3   2   Canon  LBP-4 / LBP-8 III [ISO-Mode]");
  const Configuration back = ParseConfiguration(text);
  EXPECT_EQ(back.printerType, 3);
  EXPECT_EQ(back.printerResolution, 2);
  EXPECT_EQ(back.textFileName, "DEUTSCH.TXT");
  EXPECT_EQ(back.jointNames, config.jointNames);  // trailing blanks kept
  EXPECT_EQ(back.shareB, 0.25);
  // Covers the dilution too, which has no check of its own above.
  EXPECT_EQ(FormatConfiguration(back), text);
}

TEST(ConfigFile, ReadsNumbersWithLeadingBlanksAndIgnoresTheRestOfTheirLines) {
  const Configuration c = ParseConfiguration("  1 2 whatever\r\nX.TXT\r\nA\r\nB\r\nF\r\n  0.750 rest\r\n0.25\r\n");
  EXPECT_EQ(c.printerType, 1);
  EXPECT_EQ(c.printerResolution, 2);
  EXPECT_EQ(c.shareB, 0.75);
  EXPECT_EQ(c.dilution, 0.25);
  EXPECT_EQ(MixRatioText(c.dilution), "25.0");
}

TEST(ConfigFile, NamesAreCutToEightyCharacters) {
  const Configuration c =
      ParseConfiguration("0 1\r\n" + std::string(100, 'L') + "\r\n" + std::string(90, 'A') + "\r\n");
  EXPECT_EQ(c.textFileName, std::string(80, 'L'));
  EXPECT_EQ(c.jointNames[0], std::string(80, 'A'));
}

TEST(ConfigFile, NonNumbersOnNumberLinesAreErrorOneHundredSix) {
  for (const std::string bad :
       {"x 1\r\n", "0 1.5\r\n", "0 1\r\nT\r\n\r\n\r\n\r\nhalf\r\n0.3\r\n", "0 1\r\nT\r\n\r\n\r\n\r\n0.5\r\n0,3\r\n"}) {
    try {
      ParseConfiguration(bad);
      ADD_FAILURE() << bad;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.Code(), 106) << bad;
    }
  }
}

TEST(ConfigFile, MissingLinesKeepTheDefaults) {
  // The last line counts although no CR LF ends it.
  const Configuration c = ParseConfiguration("2 3\r\nT.TXT");
  EXPECT_EQ(c.printerType, 2);
  EXPECT_EQ(c.printerResolution, 3);
  EXPECT_EQ(c.textFileName, "T.TXT");
  EXPECT_EQ(c.jointNames[2], "");
  EXPECT_EQ(c.shareB, 0.5);
  EXPECT_EQ(c.dilution, 0.3);
}

TEST(ConfigFile, PrinterSettingsOutsideTheTablesFallBackToTheDefaults) {
  struct Case {
    std::string line;
    int type;
    int resolution;
  };
  // Each setting falls back alone: "-1 2" keeps resolution 2. The highest resolution depends on
  // the printer: 3 stays for type 0 but becomes 1 for type 1.
  for (const Case& c : {Case{"4 1", 0, 1}, Case{"-1 2", 0, 2}, Case{"1 3", 1, 1}, Case{"2 0", 2, 1}, Case{"3 4", 3, 1},
                        Case{"0 3", 0, 3}}) {
    const Configuration config = ParseConfiguration(c.line + "\r\n");
    EXPECT_EQ(config.printerType, c.type) << c.line;
    EXPECT_EQ(config.printerResolution, c.resolution) << c.line;
  }
}

TEST(ConfigFile, RatiosOutsideZeroToOneKeepTheDefaults) {
  struct Case {
    const char* text;
    double ratio;
  };
  for (const Case& c : {Case{"1e30", 0.5}, Case{"-0.001", 0.5}, Case{"1.001", 0.5}, Case{"100", 0.5}, Case{"1", 1.0},
                        Case{"0", 0.0}, Case{"0.999", Real48::FromDouble(0.999).ToDouble()}}) {
    const Configuration config =
        ParseConfiguration(std::string("0 1\r\n\r\n\r\n\r\n\r\n") + c.text + "\r\n" + c.text + "\r\n");
    EXPECT_EQ(config.shareB, c.ratio) << c.text;
    // An expected 0.5 marks a refused ratio, so the dilution must then be its own default, 0.3. A
    // case with the text 0.5 itself would therefore fail here.
    EXPECT_EQ(config.dilution, c.ratio == 0.5 ? 0.3 : c.ratio) << c.text;
  }
}

TEST(ConfigFile, AnOverlongLineIsErrorOneHundredSixUnlessItFollowsLineSeven) {
  const std::string overlong(kMaxTextLineLength + 1, 'N');
  for (const int at : {1, 2, 5, 7}) {
    std::string file;
    for (int n = 1; n <= 7; ++n) file += (n == at ? overlong : n == 1 ? "0 1" : n >= 6 ? "0.5" : "X") + "\r\n";
    try {
      ParseConfiguration(file);
      ADD_FAILURE() << at;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.Code(), 106);
    }
  }
  const Configuration c = ParseConfiguration("0 1\r\nE.TXT\r\n\r\n\r\n\r\n0.5\r\n0.25\r\n" + overlong);
  EXPECT_EQ(c.dilution, Real48::FromDouble(0.25).ToDouble());
  // A line of exactly the limit is read, then cut to 80 characters.
  EXPECT_EQ(ParseConfiguration("0 1\r\n" + std::string(kMaxTextLineLength, 'N')).textFileName, std::string(80, 'N'));
}

}  // namespace
}  // namespace dlx
