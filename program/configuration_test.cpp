#include "program/configuration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "core/system/program_exit.h"
#include "core/system/run_time_error.h"
#include "testing/scratch_folder.h"

namespace dlx {
namespace {

using testing_support::WorkFolder;

const std::string kPrinterList =
    "\n"
    "Available printers:\n"
    "\n"
    "       1.      IBM Proprinter\n"
    "       2.      HP ThinkJet\n"
    "       3.      HP LaserJet\n"
    "       4.      Canon  LBP-4 / LBP-8 III [ISO-Mode]\n"
    "\n"
    "      ESC      Exit\n"
    "\n"
    "Select Printer Type ? ";

const std::string kSavedFile = "2   3   HP LaserJet\r\nDEUTSCH.TXT\r\n1.4301  \r\nS235\r\n\r\n0.250\r\n0.400\r\n";

int ExitCodeOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const ProgramExit& e) {
    return e.Code();
  }
  return -1;
}

class ConfigurationTest : public testing::Test {
 protected:
  WorkFolder folder_;
  ScriptedLineConsole console_;
};

TEST_F(ConfigurationTest, MissingFileRunsTheFullDialogAndWritesTheFile) {
  console_.QueueLine("ENGLISH.TXT");
  console_.QueueKeys(
      "x0539\x1C"
      "2");  // only 1 to 4, then 1 to 3, count
  const Configuration c = ReadConfiguration(console_, ConfigDialog::kNone);
  EXPECT_EQ(console_.Output(),
            "Can't find configuration file DILUMIX.DFT\n"
            "\n"
            "Dilumix: V2.3.1 -- Configure.\n"
            "\n"
            "Please input filename for Text: ENGLISH.TXT" +
                kPrinterList +
                "3\n"
                "\n"
                "Select Resolution (1. 100, 2. 150, 3. 300 [dots/inch]) ? 2\n");
  EXPECT_EQ(c.printerType, 2);
  EXPECT_EQ(c.printerResolution, 2);
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), "2   2   HP LaserJet\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n");
  EXPECT_EQ(folder_.FileCount(), 1u);  // no temporary file left behind
}

TEST_F(ConfigurationTest, EscEndsWithExitCodeZeroAndWritesNothing) {
  for (const std::string keys : {"\x1B", "2\x1B", "4\x1B"}) {
    ScriptedLineConsole console;
    console.QueueLine("ENGLISH.TXT");
    console.QueueKeys(keys);
    EXPECT_EQ(ExitCodeOf([&] { ReadConfiguration(console, ConfigDialog::kNone); }), 0) << keys;
    EXPECT_TRUE(console.Output().ends_with("Exit\n")) << keys;
    EXPECT_FALSE(WorkFolder::Exists("DILUMIX.DFT")) << keys;
  }
}

TEST_F(ConfigurationTest, PrinterAndTextArgumentsWithAMissingFileAskBoth) {
  for (const ConfigDialog dialog : {ConfigDialog::kPrinter, ConfigDialog::kText}) {
    WorkFolder folder;
    ScriptedLineConsole console;
    console.QueueLine("T.TXT");
    console.QueueKeys("1");
    ReadConfiguration(console, dialog);
    EXPECT_TRUE(
        console.Output().starts_with("Can't find configuration file DILUMIX.DFT\n\nDilumix: V2.3.1 -- Configure.\n"));
    EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), "0   1   IBM Proprinter\r\nT.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n");
  }
}

TEST_F(ConfigurationTest, ExistingFileIsReadAndNotRewritten) {
  const std::string linuxLines = "1   2   HP ThinkJet\nENGLISH.TXT\nA  \nB\nC\n0.5\n0.25\n";
  WorkFolder::Put("DILUMIX.DFT", linuxLines);
  const Configuration c = ReadConfiguration(console_, ConfigDialog::kNone);
  EXPECT_EQ(console_.Output(), "");
  EXPECT_EQ(c.printerType, 1);
  EXPECT_EQ(c.printerResolution, 2);
  EXPECT_EQ(c.jointNames[0], "A  ");  // trailing blanks kept
  EXPECT_EQ(MixRatioTexts(c), (std::array<std::string, 2>{"50.0", "25.0"}));
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), linuxLines);
}

TEST_F(ConfigurationTest, PrinterArgumentShowsTheCurrentPrinterAndKeepsTheRest) {
  struct Case {
    std::string file;
    std::string keys;
    std::string shown;
    std::string written;
  };
  const Case cases[] = {
      {kSavedFile, "1", "Current Printer defined is HP LaserJet\nResolution is 300 [dots/inch]\n",
       "0   3   IBM Proprinter\r\nDEUTSCH.TXT\r\n1.4301  \r\nS235\r\n\r\n0.250\r\n0.400\r\n"},
      {"1   2   HP ThinkJet\r\nE.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n",
       "4"
       "3",
       "Current Printer defined is HP ThinkJet\nResolution is 1280 [dots wide]\n",
       "3   3   Canon  LBP-4 / LBP-8 III [ISO-Mode]\r\nE.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n"},
      {"0   1   IBM Proprinter\r\nE.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n",
       "2"
       "3"
       "1",
       "Current Printer defined is IBM Proprinter\n", "1   1   HP ThinkJet\r\nE.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n"},
  };
  for (const Case& c : cases) {
    WorkFolder::Put("DILUMIX.DFT", c.file);
    ScriptedLineConsole console;
    console.QueueKeys(c.keys);
    ReadConfiguration(console, ConfigDialog::kPrinter);
    EXPECT_TRUE(
        console.Output().starts_with("Dilumix: V2.3.1 -- Configure Printer\n\n" + c.shown + "\n" + kPrinterList))
        << console.Output();
    EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), c.written);
  }
}

TEST_F(ConfigurationTest, ThinkJetOffersTwoResolutions) {
  WorkFolder::Put("DILUMIX.DFT", kSavedFile);
  console_.QueueKeys("232");
  const Configuration c = ReadConfiguration(console_, ConfigDialog::kPrinter);
  EXPECT_TRUE(console_.Output().ends_with("2\n\nSelect Resolution (1. 640, 2. 1280 [dots wide]) ? 2\n"));
  EXPECT_EQ(c.printerResolution, 2);
}

TEST_F(ConfigurationTest, TextArgumentShowsAndReplacesTheFileName) {
  WorkFolder::Put("DILUMIX.DFT", kSavedFile);
  console_.QueueLine("ENGLISH.TXT");
  ReadConfiguration(console_, ConfigDialog::kText);
  EXPECT_EQ(console_.Output(),
            "Dilumix: V2.3.1 -- Configure Text\n"
            "\n"
            "Current Text filename is DEUTSCH.TXT\n"
            "\n"
            "Please input filename for Text: ENGLISH.TXT\n");
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"),
            "2   3   HP LaserJet\r\nENGLISH.TXT\r\n1.4301  \r\nS235\r\n\r\n0.250\r\n0.400\r\n");
}

TEST_F(ConfigurationTest, NonNumbersStopWithError106) {
  for (const std::string file : {"x   1   IBM\r\nE.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n",
                                 "0   1   IBM\r\nE.TXT\r\n\r\n\r\n\r\nhalf\r\n0.300\r\n",
                                 "0   1   IBM\r\nE.TXT\r\n\r\n\r\n\r\n0.500\r\n3,0\r\n"}) {
    WorkFolder::Put("DILUMIX.DFT", file);
    try {
      ReadConfiguration(console_, ConfigDialog::kNone);
      ADD_FAILURE() << file;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.Code(), 106);
    }
  }
}

TEST_F(ConfigurationTest, ShortAndOverlongFilesReadWhatIsThere) {
  WorkFolder::Put("DILUMIX.DFT", "3   9\r\n" + std::string(100, 'N') + "\r\n");
  const Configuration c = ReadConfiguration(console_, ConfigDialog::kNone);
  EXPECT_EQ(c.printerType, 3);
  EXPECT_EQ(c.printerResolution, 1);  // outside the Canon's choices
  EXPECT_EQ(c.textFileName, std::string(80, 'N'));
  EXPECT_EQ(c.dilution, 0.3);
}

TEST_F(ConfigurationTest, ReadingRemovesTheTemporariesOfAKilledWrite) {
  WorkFolder::Put("DILUMIX.DFT", kSavedFile);
  for (const char* name :
       {"DILUMIX.DFT.dlxtmp-k3Xq9Z", "DILUMIX.DFT.bak", "DILUMIX.DFT.backup", "DILUMIX.DFT.dlxtmp-k3Xq9Z.old"}) {
    WorkFolder::Put(name, "0");
  }
  ReadConfiguration(console_, ConfigDialog::kNone);
  EXPECT_FALSE(WorkFolder::Exists("DILUMIX.DFT.dlxtmp-k3Xq9Z"));
  EXPECT_TRUE(WorkFolder::Exists("DILUMIX.DFT.bak"));
  EXPECT_TRUE(WorkFolder::Exists("DILUMIX.DFT.backup"));
  EXPECT_TRUE(WorkFolder::Exists("DILUMIX.DFT.dlxtmp-k3Xq9Z.old"));
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), kSavedFile);
}

TEST_F(ConfigurationTest, AReadOnlyFileIsLeftAsItIsAfterADialog) {
  WorkFolder::Put("DILUMIX.DFT", kSavedFile);
  std::filesystem::permissions("DILUMIX.DFT", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  console_.QueueLine("ENGLISH.TXT");
  const Configuration c = ReadConfiguration(console_, ConfigDialog::kText);
  EXPECT_EQ(c.textFileName, "ENGLISH.TXT");  // this run goes on with it
  EXPECT_TRUE(console_.Output().ends_with("ENGLISH.TXT\nSettings not saved: DILUMIX.DFT is read-only.\n"))
      << console_.Output();
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), kSavedFile);
  EXPECT_EQ(std::filesystem::status("DILUMIX.DFT").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
}

// A FIFO would hold the start for good, and a new file from the dialog would replace what
// stands there: each is refused with one line before anything is asked, and stays as it was.
TEST_F(ConfigurationTest, WhatIsNoRegularFileInTheFilesPlaceIsRefused) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::function<void()> make;
    const char* line;
  } cases[] = {
      {"folder", [] { fs::create_directory("DILUMIX.DFT"); },
       "Error: DILUMIX.DFT is a folder, not the configuration file.\n"},
      {"fifo", [] { ASSERT_EQ(::mkfifo("DILUMIX.DFT", 0600), 0); },
       "Error: DILUMIX.DFT is not a regular file, not the configuration file.\n"},
      {"device", [] { fs::create_symlink("/dev/null", "DILUMIX.DFT"); },
       "Error: DILUMIX.DFT is not a regular file, not the configuration file.\n"},
  };
  for (const auto& c : cases) {
    const fs::file_type before = (c.make(), fs::status("DILUMIX.DFT").type());
    ScriptedLineConsole console;
    console.QueueLine("E.TXT");
    console.QueueKeys("1");
    EXPECT_EQ(ExitCodeOf([&] { ReadConfiguration(console, ConfigDialog::kNone); }), 1) << c.name;
    EXPECT_EQ(console.Output(), c.line) << c.name;
    EXPECT_EQ(fs::status("DILUMIX.DFT").type(), before) << c.name;
    fs::remove("DILUMIX.DFT");
  }
}

}  // namespace
}  // namespace dlx
