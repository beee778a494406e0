#include "tools/calc_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/materials/real48.h"
#include "tools/calc_numbers.h"
#include "tools/calc_options.h"

namespace dlx {
namespace {

TEST(ParsePercent, RangeAndNumberTextOfTheMainForm) {
  struct Case {
    std::string text;
    std::optional<double> fraction;
  };
  const std::vector<Case> cases = {
      {"50", 0.5},   {"100", 1.0}, {"0", 0.0},  {"", 0.0},   {"  30", 0.3}, {"2E1", 0.2},  {".5", 0.005},
      {"100.1", {}}, {"-0.1", {}}, {"1,5", {}}, {"abc", {}}, {"50%", {}},   {"1e999", {}}, {"-0", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = ParsePercent(c.text);
    ASSERT_EQ(got.has_value(), c.fraction.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.fraction, 1e-12);
    }
  }
}

TEST(PercentText, ShowsTheRatioWithoutRoundingNoise) {
  for (const char* percent : {"30", "12.5", "0", "100", "33.3", "0.001", "99.99", "66.66666"}) {
    EXPECT_EQ(PercentText(*ParsePercent(percent)), percent);
  }
  // A third held as a Real48 takes the digits that tell it from its neighbours, no more.
  const double third = *ParsePercent("33.333333333333333");
  EXPECT_EQ(ParsePercent(PercentText(third)), third);
  EXPECT_LE(PercentText(third).size(), 15u);
}

TEST(AppendNumber, TenSignificantDigitsThenTheFewestThatReadBack) {
  struct Case {
    double value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1.699999999999, "1.7"},
      {0.5200000000002944, "0.52"},
      {2.2334101422899684, "2.233410142"},
      {19.896499999999605, "19.8965"},
      {Real48::FromDouble(0.405).ToDouble(), "0.405"},  // the weld metal's analysis is held as Real48
      {0.0425, "0.0425"},
      {600, "600"},
      {0, "0"},
      {-2.5, "-2.5"},
      {1e-7, "1e-07"},
      {123456789012.0, "123456789000"},
      {9.9999999996, "10"},
      {std::nan(""), "null"},
      {HUGE_VAL, "null"},
  };
  for (const Case& c : cases) {
    std::string text;
    AppendNumber(c.value, text);
    EXPECT_EQ(text, c.text) << c.value;
  }
  // No value moves by more than half its tenth digit.
  for (double value = 1e-6; value < 1e6; value *= 1.37) {
    std::string text;
    AppendNumber(value / 3, text);
    EXPECT_NEAR(std::stod(text), value / 3, value / 3 * 5e-10) << text;
  }
}

TEST(ArgumentToCp437, TypedCharactersBecomeTheBytesOfTheDatabase) {
  struct Case {
    std::string argument;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"1.4301", "1.4301"},
      {"St\xC3\xA4hle", "St\x84hle"},        // a-umlaut
      {"\xC3\x9F", "\xE1"},                  // sharp s
      {"\xE2\x99\xA5", "\x03"},              // the heart glyph of byte 3
      {"\xE2\x82\xAC 1", "\xE2\x82\xAC 1"},  // the euro sign is not in code page 437
      {"\x84", "\x84"},                      // no UTF-8: taken as it is
      {"\xC3", "\xC3"},                      // cut sequence
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentToCp437(c.argument), c.bytes) << c.argument;
}

TEST(ParseInlineComposition, NamedElementsOthersZero) {
  const CompositionParse p = ParseInlineComposition("C=0.02,Si=0.5,Mn=1.4,Cr=18.2,Ni=10.1,Mo=0,Nb=0,N=600,Cu=0.2");
  ASSERT_TRUE(p.composition.has_value()) << p.error;
  EXPECT_NEAR(p.composition->Get(Element::kCr), 18.2, 1e-10);
  EXPECT_EQ(p.composition->Get(Element::kN), 600);
  EXPECT_NEAR(p.composition->Get(Element::kCu), 0.2, 1e-12);
  const CompositionParse few = ParseInlineComposition("Cr = 25, Ni=20");
  ASSERT_TRUE(few.composition.has_value()) << few.error;
  EXPECT_EQ(few.composition->Get(Element::kCr), 25);
  EXPECT_EQ(few.composition->Get(Element::kC), 0);
  EXPECT_EQ(few.composition->Get(Element::kSpare), 0);
  // The ends of each range are contents an analysis can hold.
  for (const char* edge : {"N=0", "N=1", "N=100000", "Cr=100,Ni=0", "C=0"}) {
    EXPECT_TRUE(ParseInlineComposition(edge).composition.has_value()) << edge;
  }
}

TEST(ParseInlineComposition, ErrorsNameTheCulprit) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"Cr=18,Xx=1", "unknown element \"Xx\""},         {"cr=18", "unknown element \"cr\""},
      {"Cr=18,Cr=19", "element \"Cr\" given twice"},    {"Cr=1,5", "no \"=\" in \"5\""},
      {"Cr=abc", "bad number \"abc\" for Cr"},          {"Cr=", "bad number \"\" for Cr"},
      {"Spare=1", "unknown element \"Spare\""},         {"Cr=18,", "no \"=\" in \"\""},
      {"Ni=1e999", "bad number \"1e999\" for Ni"},      {"Cr=100.5", "Cr=100.5: outside 0 to 100 %"},
      {"Cr=18,C=-0.01", "C=-0.01: outside 0 to 100 %"}, {"N=0.06", "N=0.06: N is in ppm, so 0.06 % is N=600"},
      {"N=.5", "N=.5: N is in ppm, so .5 % is N=5000"}, {"N=100001", "N=100001: N outside 0 to 100000 ppm"},
      {"N=-1", "N=-1: N outside 0 to 100000 ppm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CompositionParse p = ParseInlineComposition(c.text);
    EXPECT_FALSE(p.composition.has_value());
    EXPECT_EQ(p.error, c.error);
  }
}

TEST(ParseCalcOptions, ValuesAndMembers) {
  const ParsedOptions p = ParseCalcOptions({"--share-b", "40", "--dilution=25", "--json", "--lang", "DEUTSCH.TXT",
                                            "--base-db", "b.db", "--filler-db", "f.db", "A1", "Cr=18", "F1"});
  ASSERT_TRUE(p.options.has_value()) << p.error;
  EXPECT_NEAR(p.options->shareB, 0.4, 1e-12);
  EXPECT_NEAR(p.options->dilution, 0.25, 1e-12);
  EXPECT_EQ(p.options->format, OutputFormat::kJson);
  EXPECT_EQ(p.options->langPath, "DEUTSCH.TXT");
  EXPECT_EQ(p.options->baseDbPath, "b.db");
  EXPECT_EQ(p.options->fillerDbPath, "f.db");
  EXPECT_EQ(p.options->members, (std::array<std::string, 3>{"A1", "Cr=18", "F1"}));
  const ParsedOptions defaults = ParseCalcOptions({"a", "b", "c"});
  ASSERT_TRUE(defaults.options.has_value());
  EXPECT_EQ(defaults.options->shareB, 0.5);
  EXPECT_EQ(defaults.options->dilution, ParsePercent("30"));  // held as the form holds it
  EXPECT_FALSE(defaults.options->langPath.has_value());
  EXPECT_TRUE(ParseCalcOptions({"--", "--odd-name", "b", "c"}).options.has_value());
}

TEST(ParseCalcOptions, UsageErrorsNameTheCulprit) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"a", "b"}, "expected three materials A B F, got 2"},
      {{"a", "b", "c", "d"}, "expected three materials A B F, got 4"},
      {{"--share-b", "101", "a", "b", "c"}, "--share-b \"101\": not a per cent from 0 to 100"},
      {{"--dilution", "-1", "a", "b", "c"}, "--dilution \"-1\": not a per cent from 0 to 100"},
      {{"--dilution"}, "--dilution needs a value"},
      {{"--colour", "a", "b", "c"}, "unknown option --colour"},
      {{"--batch", "x.csv", "a"}, "--batch takes no materials on the command line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const ParsedOptions p = ParseCalcOptions(c.args);
    EXPECT_FALSE(p.options.has_value());
    EXPECT_EQ(p.error, c.error);
  }
  EXPECT_TRUE(ParseCalcOptions({"--help"}).options->help);
}

}  // namespace
}  // namespace dlx
