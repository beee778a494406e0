/*
 * Runs the program from its arguments to its exit code on a scripted PC and checks the exit code,
 * the console text and the files left behind. A scratch folder is made current first, so the
 * relative names in the tests are the files the program opens. Input is queued before a run, in
 * two separate queues: the PC's own keys feed the splash screen and the main form, those of
 * Lines() feed the questions on the console. A run that needs input after its queue is used up
 * ends with exit code 1. The working-folder tests call EnterWorkingFolder directly, with settings
 * filled in by hand instead of taken from the environment.
 */
#include "program/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "core/materials/material_record.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"
#include "testing/scratch_folder.h"
#include "testing/source_tree.h"

namespace dlx {
namespace {

using testing_support::WorkFolder;

// Exactly the form the program writes: CRLF line ends, padded printer line, ratios with three
// decimals. Tests that must notice a write start from a shorter spelling such as "0 1" and "0.5",
// which a write would turn into this text.
const std::string kConfig = "0   1   IBM Proprinter\r\nENGLISH.TXT\r\nA\r\n\r\n\r\n0.500\r\n0.250\r\n";
const std::string kEnglishLine = "Dilumix 2.3.1 - language: English";

// A key past the splash screen, then the keys that leave the main form at once, for runs that
// get that far.
void QueueLeaving(ScriptedPc& pc) {
  pc.QueueKeys(
      " \x1B"
      "Y");
}

// Starts a test with a folder in which a run without arguments reaches the main form and ends with
// 0; a test then removes or replaces the one file it is about.
class StartupTest : public testing::Test {
 protected:
  // The leaving keys go into pc_ only. A test that makes its own ScriptedPc has to queue them
  // again, or its run meets the end of input at the splash screen.
  void SetUp() override {
    QueueLeaving(pc_);
    WorkFolder::CopyData("ENGLISH.TXT", "ENGLISH.TXT");
    WorkFolder::Put("DILUMIX.DFT", kConfig);
    // An empty file is a valid database without records, so these two keep the question about
    // creating a missing database from being asked.
    WorkFolder::Put("BASEMAT.DB", "");
    WorkFolder::Put("FILLER.DB", "");
  }
  // Uses RunSession on session_, not RunDilumix, so that the session can still be looked at after
  // the run.
  int Run(std::vector<std::string> args) { return RunSession(session_, args); }
  std::string Output() const { return pc_.Lines().Output(); }

  // The order of these three matters: session_ refers to pc_, and the folder is constructed before
  // both and destroyed after them, so files the session may still hold are closed before the
  // folder goes.
  WorkFolder folder_;
  ScriptedPc pc_;
  Session session_{pc_};
};

// "cga" and "Herc" fail on case, and "VGAX" fails because the table has H after VGA. The second
// argument "more" shows that only the first decides. The usage screen counts as a normal end, exit
// code 0.
TEST_F(StartupTest, UsageScreenForArgumentsOutsideTheTable) {
  for (const std::string arg : {"cga", "Herc", "/x", "VGAX", "-h"}) {
    ScriptedPc pc;
    QueueLeaving(pc);
    const std::vector<std::string> args = {arg, "more"};
    EXPECT_EQ(RunDilumix(pc, args), 0) << arg;
    EXPECT_EQ(pc.Lines().Output(),
              "Dilumix: V2.3.1 -- Language support option.\n"
              "\n"
              "Dilumix for Linux, by the Dilumix team.\n"
              "\n"
              "usage: dilumix [option]\n"
              "\n"
              "options:\n"
              "\n"
              "     /P:     Configure printer definition\n"
              "     /L:     Configure filename for Text/Language\n"
              "    CGA:     Select CGA graphics\n"
              "    EGA:     Select EGA graphics\n"
              "   HERC:     Select Hercules graphics\n"
              "    LOW:     Select the lowest resolution for your display\n"
              "\n")
        << arg;
  }
}

// Acceptance is a substring test, so "GAE" passes across the join of CGA and EGA, and "AHERC"
// across VGA and HERC. Such pieces select nothing: graphicsOption is set only when the sole
// argument is a whole option name, which is why CGA followed by LOW leaves it empty.
TEST_F(StartupTest, PiecesOfTheOptionTextStartNormally) {
  struct Case {
    std::vector<std::string> args;
    std::string graphicsOption;
  };
  const Case cases[] = {{{"GAE"}, ""},      {{"AHERC"}, ""},  {{"/"}, ""},          {{"LO"}, ""}, {{"VGA"}, "VGA"},
                        {{"HERC"}, "HERC"}, {{"LOW"}, "LOW"}, {{"CGA", "LOW"}, ""}, {{}, ""}};
  for (const Case& c : cases) {
    ScriptedPc pc;
    QueueLeaving(pc);
    Session s(pc);
    EXPECT_EQ(RunSession(s, c.args), 0) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(pc.Lines().Output(), "Initializing: done.\n" + kEnglishLine + "\n");
    EXPECT_EQ(s.graphicsOption, c.graphicsOption);
  }
}

TEST_F(StartupTest, NormalEndWritesTheConfigurationBack) {
  // The same settings as kConfig in a shorter spelling, so equality with kConfig afterwards proves
  // that the file was written: "0 1" gains its padding and printer name, LF becomes CRLF, 0.5
  // becomes 0.500.
  WorkFolder::Put("DILUMIX.DFT", "0 1\nENGLISH.TXT\nA\n\n\n0.5\n0.25\n");
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), kConfig);
  // The second ratio as a percentage with one decimal: 0.25 in the file gives "25.0".
  EXPECT_EQ(session_.mixRatioTexts[1], "25.0");
  EXPECT_EQ(session_.kit.YesNoKeys(), "YyNn");
  // The cursor is left at the start of the bottom line, where the user's prompt goes on after the
  // program.
  EXPECT_EQ(pc_.Screen().CursorRow(), 25);
  EXPECT_EQ(pc_.Screen().CursorColumn(), 1);
}

// A closed terminal ends the input before its SIGHUP comes: the joint on the form is kept, as
// at every other end once the main form was reached; at a start-up prompt nothing is written.
TEST_F(StartupTest, InputThatEndsOnTheMainFormKeepsTheJoint) {
  ScriptedPc pc;
  pc.QueueKeys(" ");
  // Three Downs lead from field 1 to field 4, the first mix ratio. The 40 typed there is a
  // percentage, so it comes back as 0.400 in the file while the second ratio stays 0.250.
  for (int field = 1; field < 4; ++field) pc.QueueExtended(scan::kDown);
  pc.QueueKeys("40\r");
  WorkFolder::Put("DILUMIX.DFT", "0 1\nENGLISH.TXT\nA\n\n\n0.5\n0.25\n");
  Session s(pc);
  // No key follows the Enter, so the run ends with 1. Unlike the other ends with 1 in these tests,
  // this one comes after the main form was reached, and the configuration is written.
  EXPECT_EQ(RunSession(s, {}), 1);
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), "0   1   IBM Proprinter\r\nENGLISH.TXT\r\nA\r\n\r\n\r\n0.400\r\n0.250\r\n");
  // The session is still alive here, so the run itself must have closed the file; a lock still
  // held would give EWOULDBLOCK.
  EXPECT_EQ(OpenLockedReadWrite("BASEMAT.DB", false).error, 0) << "the databases are closed";
}

TEST_F(StartupTest, AReadOnlyConfigurationIsLeftAsItIsAtTheEnd) {
  WorkFolder::Put("DILUMIX.DFT", "0 1\nENGLISH.TXT\nA\n\n\n0.5\n0.25\n");
  // Replaces the whole set of permission bits, so nobody has write permission left.
  std::filesystem::permissions("DILUMIX.DFT", std::filesystem::perms::owner_read);
  // Settings that can't be saved don't make the run a failure: it ends with 0 and says so in one
  // extra console line.
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), "0 1\nENGLISH.TXT\nA\n\n\n0.5\n0.25\n");
  EXPECT_EQ(Output(), "Initializing: done.\n" + kEnglishLine + "\nSettings not saved: DILUMIX.DFT is read-only.\n");
}

TEST_F(StartupTest, FortyColumnsIsRefusedAfterTheLanguageLine) {
  // No keys are queued, since the run is refused before the first screen that waits for one. The
  // message comes after the language line, so the text file is loaded before the mode is judged.
  ScriptedPc pc(kTextModeCo40);
  EXPECT_EQ(RunDilumix(pc, {}), 1);
  EXPECT_EQ(pc.Lines().Output(), "Initializing: done.\n" + kEnglishLine +
                                     "\nDilumix needs an 80-column text mode (use MODE CO80 or MODE BW80).\n");
  EXPECT_FALSE(WorkFolder::Exists("NEW.DB"));
}

TEST_F(StartupTest, BlackAndWhiteModeSwitchesTheAttributes) {
  ScriptedPc pc(kTextModeBw80);
  QueueLeaving(pc);
  Session s(pc);
  EXPECT_EQ(RunSession(s, {}), 0);
  // In PC text attributes the high digit is the background: 0x0F is bright white on black, 0x70
  // black on light grey, and 0x1F below is bright white on blue.
  EXPECT_EQ(s.kit.Attributes().NormalAttr, 0x0F);
  EXPECT_EQ(s.kit.Attributes().FieldAttr, 0x70);
  // session_ was never run, so its kit still has the colour attributes it was constructed with.
  EXPECT_EQ(session_.kit.Attributes().NormalAttr, 0x1F);
}

TEST_F(StartupTest, MissingDatabaseIsOfferedForCreation) {
  std::filesystem::remove("FILLER.DB");
  // The x is neither yes nor no and is passed over without a second question; the n then declines,
  // which ends the run with 1 and creates nothing.
  pc_.Lines().QueueKeys("xn");
  EXPECT_EQ(Run({}), 1);
  EXPECT_TRUE(Output().ends_with("Database file FILLER.DB not found. Create a new empty file? (Y/N) \n")) << Output();
  EXPECT_FALSE(WorkFolder::Exists("FILLER.DB"));
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), kConfig);  // not written on exit code 1

  // A second run with fresh queues, this time answering yes. session_ still exists, so this run
  // can open the databases only because the first one holds no lock on them any more.
  ScriptedPc pc;
  QueueLeaving(pc);
  pc.Lines().QueueKeys("y");
  EXPECT_EQ(RunDilumix(pc, {}), 0);
  EXPECT_TRUE(WorkFolder::Exists("FILLER.DB"));
}

// The language text with slots 24 and 25 naming the databases as given.
std::string WithDatabaseNames(const std::string& base, const std::string& filler) {
  // Builds a complete text file: the magic line, then 311 numbered slots. Adding 1000 and dropping
  // the first digit pads the number to three places: 24 gives "1024", then "024", and so the line
  // starts with S024.
  std::string text = "#(@)V2 test\r\n";
  for (int n = 1; n <= 311; ++n) {
    // Slot 143 gets the same YyNn as the English text, so that y at a database question and Y on
    // leaving the main form still count as yes. The remaining slots may be empty.
    const std::string slot = n == 24 ? base : n == 25 ? filler : n == 143 ? "YyNn" : "";
    // Appended: a literal + std::string trips GCC 12's false -Wrestrict at -O3 (bug 105329).
    text.append("S").append(std::to_string(1000 + n).substr(1)).append(" TAG_____\"").append(slot).append("\"\r\n");
  }
  return text;
}

TEST_F(StartupTest, DatabaseNamesOfTheLanguageFileArePlainFileNames) {
  WorkFolder::Put("NOTES.TXT", "must stay");
  std::filesystem::create_directory("SUB");
  WorkFolder::Put("SUB/FILLER.DB", "");
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    std::string base, filler;
  };
  // A name is judged by its form, not by where it leads: the absolute path to NOTES.TXT and
  // "./FILLER.DB" both mean files in the working folder and are refused all the same. Each case
  // has one bad name, in either place.
  const Case cases[] = {{cwd + "/NOTES.TXT", "FILLER.DB"},
                        {"BASEMAT.DB", "SUB/FILLER.DB"},
                        {"../NOTES.TXT", "FILLER.DB"},
                        {"..", "FILLER.DB"},
                        {"BASEMAT.DB", "."},
                        {"", "FILLER.DB"},
                        {"BASEMAT.DB", "./FILLER.DB"}};
  for (const Case& c : cases) {
    WorkFolder::Put("ENGLISH.TXT", WithDatabaseNames(c.base, c.filler));
    ScriptedPc pc;
    QueueLeaving(pc);
    // With yes ready for both questions, a bad name that was merely treated as missing would be
    // created and the run would end with 0 instead of 1.
    pc.Lines().QueueKeys("yy");
    EXPECT_EQ(RunDilumix(pc, {}), 1) << c.base << " " << c.filler;
    // Picks the bad name of the pair: with base "BASEMAT.DB" it is the filler, otherwise the base,
    // even when that is empty.
    const std::string refused = c.base == "BASEMAT.DB" ? c.filler : c.base;
    EXPECT_TRUE(pc.Lines().Output().ends_with("Can't open database file " + refused +
                                              ": the language file may only name a file in the working folder.\n"))
        << pc.Lines().Output();
  }
  EXPECT_EQ(WorkFolder::Get("NOTES.TXT"), "must stay");
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), kConfig);

  // Plain names, even odd ones, are files of the working folder.
  WorkFolder::Put("ENGLISH.TXT", WithDatabaseNames("B..DB", "F ILLER"));
  ScriptedPc pc;
  QueueLeaving(pc);
  // Neither file exists yet, so each name takes one y. Two dots inside "B..DB" are no parent
  // folder, and a space is allowed.
  pc.Lines().QueueKeys("yy");
  EXPECT_EQ(RunDilumix(pc, {}), 0) << pc.Lines().Output();
  EXPECT_TRUE(WorkFolder::Exists("B..DB"));
  EXPECT_TRUE(WorkFolder::Exists("F ILLER"));
}

TEST_F(StartupTest, MissingLanguageFileAsksAgainAndTheNewNameIsKept) {
  // Four attempts follow: GONE.TXT from the configuration, the empty answer, BAD.TXT with the
  // wrong version in its first line, and at last ENGLISH.TXT.
  WorkFolder::Put("DILUMIX.DFT", "0   1   IBM Proprinter\r\nGONE.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n");
  WorkFolder::Put("BAD.TXT", "#(@)V1.0\r\n");
  pc_.Lines().QueueLine("");  // an empty name is no file either: asked again
  pc_.Lines().QueueLine("BAD.TXT");
  pc_.Lines().QueueLine("ENGLISH.TXT");
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(Output(),
            "Initializing: Error: no such Text-File.\nPlease input filename for Text: \nRetry "
            "Initializing: Error: no such Text-File.\nPlease input filename for Text: BAD.TXT\nRetry "
            "Initializing: Error: bad magic number.\nPlease input filename for Text: ENGLISH.TXT\nRetry "
            "Initializing: done.\n" +
                kEnglishLine + "\n");
  // The name that worked replaces GONE.TXT when the configuration is written at the normal end.
  EXPECT_TRUE(WorkFolder::Get("DILUMIX.DFT").starts_with("0   1   IBM Proprinter\r\nENGLISH.TXT\r\n"));
}

TEST_F(StartupTest, UnusableLanguageFilesAreAskedAgain) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* error;
  };
  const Case cases[] = {
      {"a folder", [] { std::filesystem::create_directory("L.TXT"); }, "Error: no such Text-File."},
      {"empty", [] { WorkFolder::Put("L.TXT", ""); }, "Error: bad magic number."},
      {"binary",
       [] {
         // The length is given because the text holds a zero byte, at which a plain literal would
         // stop: 7 bytes before the magic plus its 6 make 13. The magic is there, but not at the
         // start, so the file is refused. The literal is split after \x7F because E is a hex digit
         // and would join the escape.
         WorkFolder::Put("L.TXT", std::string("\x7F"
                                              "ELF\x02\x01\x00#(@)V2",
                                              13));
       },
       "Error: bad magic number."},
  };
  for (const Case& c : cases) {
    // The first case leaves a folder of this name, which has to go before a file can be put there.
    std::filesystem::remove_all("L.TXT");
    c.make();
    WorkFolder::Put("DILUMIX.DFT", "0   1   IBM Proprinter\r\nL.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n");
    ScriptedPc pc;
    QueueLeaving(pc);
    pc.Lines().QueueLine("ENGLISH.TXT");
    EXPECT_EQ(RunDilumix(pc, {}), 0) << c.name;
    EXPECT_TRUE(pc.Lines().Output().starts_with(std::string("Initializing: ") + c.error + "\n")) << c.name;
  }
}

TEST_F(StartupTest, LanguageFileWithLinuxLineEndsLoads) {
  std::string text = WorkFolder::Get("ENGLISH.TXT");
  std::erase(text, '\r');
  WorkFolder::Put("ENGLISH.TXT", text);
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(Output(), "Initializing: done.\n" + kEnglishLine + "\n");
}

TEST_F(StartupTest, EndOfInputAtAPromptEndsTheRun) {
  // The console queue is empty, so the question for another text file meets the end of input. The
  // keys queued in SetUp belong to the screens and don't answer it.
  std::filesystem::remove("ENGLISH.TXT");
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), kConfig);
}

TEST_F(StartupTest, BadNumberInTheConfigurationIsFatalBeforeTheLanguage) {
  WorkFolder::Put("DILUMIX.DFT", "0   1\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.5x\r\n0.3\r\n");
  // The exit code is the run-time error's own number. The output has no "Initializing:" line,
  // which shows that the configuration is read before the language file.
  EXPECT_EQ(Run({}), 106);
  EXPECT_EQ(Output(), "Runtime error 106: invalid numeric format\n");
}

TEST_F(StartupTest, PrinterDialogRunsBeforeTheLanguageAndEscEndsWithZero) {
  // The dialog reads from the console queue, so Esc goes there and the screen keys of SetUp stay
  // unused. The title is the first output, ahead of any language line.
  pc_.Lines().QueueKeys("\x1B");
  EXPECT_EQ(Run({"/P", "LOW"}), 0);
  EXPECT_TRUE(Output().starts_with("Dilumix: V2.3.1 -- Configure Printer\n")) << Output();
  EXPECT_TRUE(Output().ends_with("Select Printer Type ? Exit\n"));
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), kConfig);
}

TEST_F(StartupTest, ExitCleanupClosesTheDatabasesAndGraphics) {
  ScriptedLineConsole console;
  // Opened by hand, without a run, so that ExitCleanup can be tested alone.
  session_.databases = OpenDatabases(console, {"BASEMAT.DB", "FILLER.DB", "", "", "YN"});
  // Shows that the database really is locked while open, even against this same process; otherwise
  // the checks after ExitCleanup would prove nothing.
  EXPECT_EQ(OpenLockedReadWrite("FILLER.DB", false).error, EWOULDBLOCK);
  bool graphicsShutDown = false;
  session_.shutDownGraphics = [&] { graphicsShutDown = true; };
  ExitCleanup(session_);
  EXPECT_TRUE(graphicsShutDown);
  EXPECT_TRUE(OpenLockedReadWrite("BASEMAT.DB", false).file.has_value());
  EXPECT_TRUE(OpenLockedReadWrite("FILLER.DB", false).file.has_value());
}

// Esc on the splash screen: exit code 0, files closed and graphics gone, but the configuration
// not written and the main form never shown.
TEST_F(StartupTest, EscOnTheSplashEndsWithZeroWithoutWritingTheConfiguration) {
  // Not the form the program writes, so even a write with unchanged settings would show.
  const std::string config = "0 1\nENGLISH.TXT\nA\n\n\n0.5\n0.25\n";
  WorkFolder::Put("DILUMIX.DFT", config);
  ScriptedPc pc;
  pc.QueueKeys("\x1B");
  Session s(pc);
  EXPECT_EQ(RunSession(s, {}), 0);
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), config);
  // One wait in graphics is the splash screen; no wait in text mode means the main form never
  // asked for a key.
  EXPECT_EQ(pc.GraphicsWaits(), 1);
  EXPECT_EQ(pc.TextWaits(), 0);
  EXPECT_FALSE(pc.Graphics().Initialised());
  EXPECT_FALSE(s.exitCleanupRegistered);
  EXPECT_EQ(pc.Screen().CursorRow(), 25);
  EXPECT_EQ(pc.Screen().CursorColumn(), 1);
  EXPECT_FALSE(pc.FullScreen());
  EXPECT_TRUE(OpenLockedReadWrite("BASEMAT.DB", false).file.has_value());
  EXPECT_TRUE(OpenLockedReadWrite("FILLER.DB", false).file.has_value());
}

// The splash comes after the tables are loaded and before the main form, in the mode the
// option chose; its key leads to the main form.
TEST_F(StartupTest, SplashBetweenTheTablesAndTheMainForm) {
  // One record: a length byte 5, the name ALPHA and 70 zero bytes, 76 in all. The literal is split
  // because the A would otherwise be read as part of the hex escape.
  WorkFolder::Put("BASEMAT.DB", std::string("\x05"
                                            "ALPHA") +
                                    std::string(70, '\0'));
  ScriptedPc pc;
  QueueLeaving(pc);
  std::vector<int> maxY;
  int tableCount = -1;
  Session s(pc);
  // Called whenever the program waits for a key in graphics, so it sees the session as it is
  // during the splash screen; -1 would mean that the databases were not open yet.
  pc.SetGraphicsWaitHook([&](const GraphicsAdapter& gfx) {
    maxY.push_back(gfx.GetMaxY());
    tableCount = s.databases ? s.databases->TableFor(MaterialRole::kBaseA).Count() : -1;
  });
  const std::vector<std::string> low = {"LOW"};
  EXPECT_EQ(RunSession(s, low), 0);
  // A single entry shows that there was just one graphics wait, and 199 is the last row of the
  // 200-line mode that LOW chose.
  EXPECT_EQ(maxY, std::vector<int>{199});
  EXPECT_EQ(tableCount, 1);
  EXPECT_GT(pc.TextWaits(), 0);
  ASSERT_TRUE(s.graphics.has_value());
  EXPECT_EQ(s.graphics->GraphBackPalette(), 1);
  EXPECT_FALSE(s.exitCleanupRegistered);  // CloseGraphics at the normal end
  EXPECT_FALSE(pc.Graphics().Initialised());
}

TEST_F(StartupTest, GraphicsThatCannotStartEndWithOneAndExitCleanupClosesTheFiles) {
  // Without an adapter the run fails only after the databases are open, so it is ExitCleanup that
  // has to release them; the checks below open both again while the session still exists.
  ScriptedPc pc(kTextModeCo80, InstalledAdapter::kNone);
  QueueLeaving(pc);
  Session s(pc);
  EXPECT_EQ(RunSession(s, {}), 1);
  EXPECT_EQ(pc.Lines().Output(),
            "Initializing: done.\n" + kEnglishLine + "\nGraphics error: No graphics adapter found\n");
  EXPECT_EQ(WorkFolder::Get("DILUMIX.DFT"), kConfig);
  EXPECT_FALSE(s.exitCleanupRegistered);  // it ran
  EXPECT_TRUE(OpenLockedReadWrite("BASEMAT.DB", false).file.has_value());
  EXPECT_TRUE(OpenLockedReadWrite("FILLER.DB", false).file.has_value());
}

// Registration comes before the databases: a missing font ends the run before any database
// question.
TEST_F(StartupTest, FontThatCannotBeRegisteredEndsBeforeTheDatabases) {
  // If the run got as far as the databases, the missing file would bring up the creation question,
  // and the exact output below would not match.
  std::filesystem::remove("FILLER.DB");
  ScriptedPc pc(kTextModeCo80, InstalledAdapter::kVga, "/nonexistent-font-folder");
  QueueLeaving(pc);
  EXPECT_EQ(RunDilumix(pc, {}), 1);
  EXPECT_EQ(pc.Lines().Output(), "Initializing: done.\n" + kEnglishLine + "\nTriplexFont:Font file not found\n");
  EXPECT_FALSE(WorkFolder::Exists("FILLER.DB"));
}

// The working-folder rule, each case from a current folder of its own holding `home`, `xdg`
// and `named` as HOME, XDG_DATA_HOME and DILUMIX_HOME would name them.
TEST(WorkingFolderRule, FolderByEnvironmentAndCurrentFolder) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool dilumixHome, xdgDataHome, dftInCurrent, perUserWithoutDatabases;
    const char* locale;
    const char* expected;  // relative to the current folder; "." the current one
    bool created;
    const char* textFile;  // DILUMIX.DFT's language file in a folder made now
  };
  // The cases fix the order of choice: DILUMIX_HOME, then a DILUMIX.DFT in the current folder,
  // then XDG_DATA_HOME, then .local/share under HOME. HOME is set in every case, so the XDG cases
  // also show that it comes second to XDG_DATA_HOME.
  const Case cases[] = {
      {"DILUMIX_HOME wins over DILUMIX.DFT here", true, true, true, false, "", "named", false, ""},
      {"DILUMIX.DFT in the current folder", false, true, true, false, "", ".", false, ""},
      {"neither: the per-user folder, made", false, false, false, false, "en_GB.UTF-8", "home/.local/share/dilumix",
       true, "ENGLISH.TXT"},
      {"a German locale names DEUTSCH.TXT", false, false, false, false, "de_AT.UTF-8", "home/.local/share/dilumix",
       true, "DEUTSCH.TXT"},
      {"XDG_DATA_HOME set", false, true, false, false, "C", "xdg/dilumix", true, "ENGLISH.TXT"},
      {"the per-user folder without databases is the user's", false, true, false, true, "", "xdg/dilumix", false, ""},
  };
  const fs::path shipped = testing_support::SourceTree() / "data";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkFolder folder;
    const fs::path here = fs::current_path();
    fs::create_directories(here / "home");
    fs::create_directories(here / "named");
    if (c.dftInCurrent) WorkFolder::Put("DILUMIX.DFT", kConfig);
    if (c.perUserWithoutDatabases) {
      fs::create_directories(here / "xdg/dilumix");
      WorkFolder::Put("xdg/dilumix/DILUMIX.DFT", kConfig);
    }
    WorkingFolderSettings settings;
    settings.home = (here / "home").string();
    if (c.xdgDataHome) settings.xdgDataHome = (here / "xdg").string();
    if (c.dilumixHome) settings.dilumixHome = (here / "named").string();
    settings.locale = c.locale;

    ScriptedPc pc;
    ASSERT_TRUE(EnterWorkingFolder(pc.Console(), {}, settings, shipped.string()));
    // The current path is reported in resolved form, so the expected one is resolved too;
    // otherwise "." would leave a trailing dot in it.
    const fs::path expected = fs::weakly_canonical(here / c.expected);
    EXPECT_EQ(fs::current_path(), expected);
    const std::string message = c.created ? CreatedFolderMessage("dilumix", expected.string()) + "\n" : "";
    EXPECT_EQ(pc.Lines().Output(), message);
    if (c.created) {
      EXPECT_EQ(ParseConfiguration(WorkFolder::Get("DILUMIX.DFT")).textFileName, c.textFile);
      EXPECT_EQ(WorkFolder::Get("ENGLISH.TXT"), testing_support::ReadFileBytes(shipped / "ENGLISH.TXT"));
      EXPECT_EQ(WorkFolder::Get("DEUTSCH.TXT"), testing_support::ReadFileBytes(shipped / "DEUTSCH.TXT"));
      for (const char* database : {"BASEMAT.DB", "FILLER.DB"}) {
        // The databases put into a new folder must have content and consist of whole records.
        const std::size_t size = WorkFolder::Get(database).size();
        EXPECT_GT(size, 0u) << database;
        EXPECT_EQ(size % kMaterialRecordSize, 0u) << database;
      }
      // Nothing beside the new folder is left from its making.
      EXPECT_EQ(std::distance(fs::directory_iterator(expected.parent_path()), fs::directory_iterator()), 1);
    } else {
      EXPECT_FALSE(fs::exists(here / "home/.local")) << "a per-user folder made when another was the working one";
      // Naming a folder in XDG_DATA_HOME must not create it when another is chosen; it exists only
      // where the case made it itself.
      EXPECT_EQ(fs::exists(here / "xdg"), c.perUserWithoutDatabases);
      // An existing per-user folder is taken as it is: databases missing from it are not filled in
      // from the shipped ones.
      EXPECT_EQ(WorkFolder::Exists("BASEMAT.DB"), false);
    }
    // EnterWorkingFolder may have moved to a subfolder; go back before the scratch folder ends and
    // the next case starts.
    fs::current_path(here);
  }
}

TEST(WorkingFolderRule, ANamedFolderThatIsNoneOrShippedFilesMissingAreRefused) {
  WorkFolder folder;
  const std::string here = std::filesystem::current_path().string();
  WorkingFolderSettings named;
  named.dilumixHome = here + "/missing";
  WorkingFolderSettings perUser;
  perUser.home = here;
  // Three refusals: a DILUMIX_HOME that doesn't exist, then a per-user folder to be made with no
  // shipped folder given, and with one that isn't there. The current folder must stay as it was,
  // and no partly made per-user folder may remain.
  for (const auto& [settings, shipped] : {std::pair{named, std::string()}, std::pair{perUser, std::string()},
                                          std::pair{perUser, here + "/no-such-data"}}) {
    ScriptedPc pc;
    EXPECT_FALSE(EnterWorkingFolder(pc.Console(), {}, settings, shipped));
    EXPECT_EQ(std::filesystem::current_path(), here);
    EXPECT_FALSE(std::filesystem::exists(here + "/.local/share/dilumix"));
  }
}

}  // namespace
}  // namespace dlx
