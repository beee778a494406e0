/*
 * Checks how language files are parsed, completed with built-in English and loaded by name. Most
 * tests build their file with LangFile, where slot n holds "text n", so a slot filled from the
 * wrong line shows by its number. The parsing tests work on bytes in memory; the LangTextLoad
 * tests write files into a scratch folder, queue typed names on a scripted console and mostly
 * compare the whole dialogue. Two tests read the shipped English and German files and so also fail
 * when those drift from the code.
 */
#include "core/text/lang_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/text/lang_text_builtin.h"
#include "core/text/text_lines.h"
#include "testing/scratch_folder.h"
#include "testing/source_tree.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTag = "TAG_xxxxxxxx ";  // 13 characters

// The span only borrows the characters. Passing a temporary string works because it lives until
// the end of the full expression, and the parsed LangText holds its own copies.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A file whose slot n holds "text n", with `overrides` put in as whole slot lines.
std::string LangFile(std::string_view version, const std::map<int, std::string>& overrides = {}) {
  std::string file = std::string(version) + "\r\n";
  for (int n = 1; n <= kTextSlotCount; ++n) {
    // An override replaces the whole line, tag included, so a case can also give a line shorter
    // than the tag.
    const auto it = overrides.find(n);
    file += (it != overrides.end() ? it->second : std::string(kTag) + "\"text " + std::to_string(n) + "\"") + "\r\n";
  }
  return file;
}

struct SlotCase {
  std::string name;
  std::string line;
  std::string text;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in place of the raw
// bytes of the struct.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class SlotLines : public testing::TestWithParam<SlotCase> {};

TEST_P(SlotLines, GiveTheirText) {
  const auto text = ParseLangText(AsBytes(LangFile("#(@)V2", {{7, GetParam().line}})));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Slot(7), GetParam().text);
}

// Exactly the slot limit. In the case QuoteBeyond93 the opening quote and 79 letters a fill the 80
// characters taken, so removing the quote leaves 79, and bc with the closing quote is lost.
const std::string k80(80, 'x');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Quotes, SlotLines, testing::Values(
    SlotCase{"Quoted",          std::string(kTag) + "\"Austenite\"",      "Austenite"},
    SlotCase{"Unquoted",        std::string(kTag) + "Austenite",          "Austenite"},
    SlotCase{"BlankBefore",     std::string(kTag) + " \"Austenite\"",     " Austenite"},
    SlotCase{"BlanksInside",    std::string(kTag) + "\" A + F \"  ",      " A + F   "},
    SlotCase{"ThirdQuoteStays", std::string(kTag) + "\"5\" wide\"",       "5 wide\""},
    SlotCase{"ShortLine",       "TAG_xxxxxxxx",                           ""},
    SlotCase{"ExactlyTheTag",   std::string(kTag),                        ""},
    SlotCase{"CutAt80",         std::string(kTag) + k80 + "yyyy",         k80},
    SlotCase{"QuoteBeyond93",   std::string(kTag) + "\"" + std::string(79, 'a') + "bc\"", std::string(79, 'a')}),
    [](const testing::TestParamInfo<SlotCase>& c) { return c.param.name; });
// clang-format on

TEST(LangTextVersion, MustBeginWithTheMagicWithinThirteenCharacters) {
  // The first 13 characters here are "#(@)V2.3.1 En"; they only have to begin with the magic, so
  // what follows it is free.
  EXPECT_TRUE(ParseLangText(AsBytes(LangFile("#(@)V2.3.1 English, comment"))));
  EXPECT_TRUE(ParseLangText(AsBytes(LangFile("#(@)V2"))));
  // One blank in front is enough to refuse the file, since the magic must stand at the very start.
  EXPECT_FALSE(ParseLangText(AsBytes(LangFile(" #(@)V2"))));
  EXPECT_FALSE(ParseLangText(AsBytes(LangFile("#(@)V1.0"))));
  EXPECT_FALSE(ParseLangText(AsBytes(LangFile("#(@)V"))));
  EXPECT_FALSE(ParseLangText(AsBytes(std::string())));
  // The literal is split after \x7F because the E that follows is a hex digit and would join the
  // escape.
  EXPECT_FALSE(
      ParseLangText(AsBytes(std::string("\x7F"
                                        "ELF\x02\x01\x01",
                                        7))));
}

// Missing lines are no error. Slots 2 to 311 have no built-in text to fall back on, so they are
// empty.
TEST(LangTextFile, EndingEarlyLeavesTheRestEmpty) {
  const auto text = ParseLangText(AsBytes("#(@)V2\r\n" + std::string(kTag) + "\"one\"\r\n"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Slot(1), "one");
  EXPECT_EQ(text->Slot(2), "");
  EXPECT_EQ(text->Slot(311), "");
}

// A file that cannot be opened gives an empty string, which the parser refuses, so the callers'
// ASSERT_TRUE catches it.
std::string ShippedBytes(std::string_view name) {
  std::ifstream in(testing_support::ShippedData(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The file as it was before the slots after the 311: its version line and 311 slot lines.
std::string UpToTheOriginalSlots(const std::string& file) {
  std::size_t end = 0;
  // Runs 312 times, once for the version line and once for each of the 311 slots, and each time
  // steps past the two characters of CR LF. The file must have that many CR LF line ends: a failed
  // find gives npos, and adding 2 wraps round to 1.
  for (int line = 0; line <= kTextSlotCount; ++line) end = file.find("\r\n", end) + 2;
  return file.substr(0, end);
}

// The English file carries the same words as the table, so the text alone would not show where a
// slot came from; OwnSlot does.
void ExpectBuiltInAfterTheOriginalSlots(const LangText& text, const char* what) {
  for (int n = kTextSlotCount + 1; n <= kLastTextSlot; ++n) {
    EXPECT_EQ(text.Slot(n), BuiltInSlotText(n)) << what << ", slot " << n;
    EXPECT_FALSE(text.OwnSlot(n)) << what << ", slot " << n;
  }
}

TEST(LangTextFile, AFileWithoutTheNewSlotsKeepsItsOwnAndGetsTheBuiltInEnglish) {
  for (const char* name : {"ENGLISH.TXT", "DEUTSCH.TXT"}) {
    const std::string shipped = ShippedBytes(name);
    const auto whole = ParseLangText(AsBytes(shipped));
    const auto old = ParseLangText(AsBytes(UpToTheOriginalSlots(shipped)));
    ASSERT_TRUE(whole && old) << name;
    for (int n = 1; n <= kTextSlotCount; ++n) EXPECT_EQ(old->Slot(n), whole->Slot(n)) << name << ", slot " << n;
    ExpectBuiltInAfterTheOriginalSlots(*old, name);
  }
  // Three more ways to have no line for the later slots: all 311 earlier lines present, none of
  // them present, and the constructor alone without any parsing.
  ExpectBuiltInAfterTheOriginalSlots(*ParseLangText(AsBytes(LangFile("#(@)V2"))), "made-up file");
  ExpectBuiltInAfterTheOriginalSlots(*ParseLangText(AsBytes("#(@)V2\r\n")), "no slot line");
  ExpectBuiltInAfterTheOriginalSlots(LangText(), "no file");
}

// Ties the shipped English file to the built-in table, so a text changed in one must be changed in
// the other. The German file only has to carry a non-empty line of its own for each slot.
TEST(LangTextFile, TheShippedFilesCarryEveryNewSlotAndEnglishIsTheBuiltIn) {
  const auto english = ParseLangText(AsBytes(ShippedBytes("ENGLISH.TXT")));
  const auto german = ParseLangText(AsBytes(ShippedBytes("DEUTSCH.TXT")));
  ASSERT_TRUE(english && german);
  for (int n = kTextSlotCount + 1; n <= kLastTextSlot; ++n) {
    EXPECT_FALSE(BuiltInSlotText(n).empty()) << n;
    EXPECT_EQ(english->Slot(n), BuiltInSlotText(n)) << n;
    EXPECT_TRUE(english->OwnSlot(n) && german->OwnSlot(n)) << n;
    EXPECT_FALSE(german->Slot(n).empty()) << n;
  }
}

TEST(LangTextFile, NewSlotLinesAreReadAsFarAsTheyGoAndAnOverlongOneEndsThemQuietly) {
  // LangFile stops after slot 311, so the two lines added here fall to slots 312 and 313, one
  // quoted and one not.
  const std::string two = LangFile("#(@)V2") + std::string(kTag) + "\"eins\"\r\n" + std::string(kTag) + "zwei\r\n";
  const auto text = ParseLangText(AsBytes(two));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Slot(312), "eins");
  EXPECT_EQ(text->Slot(313), "zwei");
  EXPECT_TRUE(text->OwnSlot(313));
  EXPECT_EQ(text->Slot(314), BuiltInSlotText(314));
  EXPECT_FALSE(text->OwnSlot(314));

  // The overlong line stands in the place of slot 314. The line after it must not move up into 314
  // or be taken for 315, so both keep the built-in English.
  const std::string overlong = two + std::string(kMaxTextLineLength + 1, 'x') + "\r\n" + std::string(kTag) + "drei\r\n";
  const auto cut = ParseLangText(AsBytes(overlong));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->Slot(313), "zwei");
  EXPECT_EQ(cut->Slot(314), BuiltInSlotText(314));
  EXPECT_EQ(cut->Slot(315), BuiltInSlotText(315));
}

TEST(LangTextFile, LinuxLineEndsAndCtrlZRead) {
  std::string file = LangFile("#(@)V2");
  std::string lf;
  for (char c : file) {
    // Dropping each CR leaves lone LF line ends, as a Linux editor would save them.
    if (c != '\r') lf += c;
  }
  EXPECT_EQ(ParseLangText(AsBytes(lf))->Slot(311), "text 311");
  // The 1Ah follows the text of slot 1 on the same line and ends the file there, so the line for
  // slot 2 is not read.
  const std::string cut = "#(@)V2\r\n" + std::string(kTag) + "\"one\"\x1A\r\n" + std::string(kTag) + "\"two\"\r\n";
  EXPECT_EQ(ParseLangText(AsBytes(cut))->Slot(2), "");
}

TEST(LangTextFile, DerivedListsComeFromTheirSlots) {
  // The file has N in slot 283 and Cu in 284, but the labels are shown with Cu first: index 7
  // comes from slot 284 and index 8 from 283.
  const auto text = ParseLangText(AsBytes(LangFile("#(@)V2", {{283, std::string(kTag) + "\"N [ppm]\""},
                                                              {284, std::string(kTag) + "\"Cu\""},
                                                              {285, std::string(kTag) + "\"Cr-equivalent\""}})));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->PhaseFieldNames()[0], "text 2");
  EXPECT_EQ(text->PhaseFieldNames()[7], "text 9");
  EXPECT_EQ(text->ZoneNames()[3], "text 13");
  EXPECT_EQ(text->ElementLabels()[7], "Cu");
  EXPECT_EQ(text->ElementLabels()[8], "N [ppm]");
  // The label is cut to 8 characters, while the slot it was copied from keeps its full text.
  EXPECT_EQ(text->ElementLabels()[9], "Cr-equiv");
  EXPECT_EQ(text->Slot(285), "Cr-equivalent");
  EXPECT_EQ(text->BaseDbName(), "text 24");
  EXPECT_EQ(text->FillerDbName(), "text 25");
}

TEST(LangTextFile, YesNoKeysThatCannotBeTypedFallBackToYN) {
  struct Case {
    std::string slot;
    std::string keys;
  };
  // The first three are kept whole, also beyond two characters; 8Eh and 84h lie in the accented
  // range 80h to 9Ah. The others fall back because they are shorter than two characters or have a
  // digit, blank, control byte or graphic character among the first two; B0h and B1h lie just past
  // the letters.
  const Case cases[] = {{"YyNn", "YyNn"},
                        {"JN", "JN"},
                        {"\x8E\x84Nn", "\x8E\x84Nn"},
                        {"", "YN"},
                        {std::string(4, '\0'), "YN"},
                        {"Y", "YN"},
                        {"1 Yn", "YN"},
                        {" YN", "YN"},
                        {"Y\x01", "YN"},
                        {"\xB0\xB1", "YN"}};
  for (const Case& c : cases) {
    const auto text = ParseLangText(AsBytes(LangFile("#(@)V2", {{143, std::string(kTag) + c.slot}})));
    ASSERT_TRUE(text);
    // PrintToString makes control bytes in the slot readable in the failure message.
    EXPECT_EQ(text->YesNoKeys(), c.keys) << testing::PrintToString(c.slot);
  }
}

class LangTextLoad : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    std::string path = (folder_ / name).string();
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // file before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Must stay declared before folder_, which is initialised from it; members are initialised in
  // the order of declaration.
  testing_support::ScratchFolder scratch_{"dlx_lang"};
  const fs::path folder_ = scratch_.Path();
};

TEST_F(LangTextLoad, FirstAttemptShowsOneLine) {
  std::string name = Write("ENGLISH.TXT", LangFile("#(@)V2"));
  ScriptedLineConsole console;
  const LangText text = LoadLangText(console, name);
  EXPECT_EQ(console.Output(), "Initializing: done.\n");
  EXPECT_EQ(text.Slot(143), "text 143");
}

TEST_F(LangTextLoad, RetriesWithTypedNamesUntilAFileLoads) {
  const std::string good = Write("GOOD.TXT", LangFile("#(@)V2"));
  const std::string bad = Write("BAD.TXT", LangFile("#(@)V1"));
  std::string name = (folder_ / "MISSING.TXT").string();
  ScriptedLineConsole console;
  console.QueueLine(bad);
  console.QueueLine("");                // an empty name is no file: asked again, no hang
  console.QueueLine(folder_.string());  // a folder is no file either
  console.QueueLine(good);
  LoadLangText(console, name);
  const std::string ask = "Please input filename for Text: ";
  // LoadLangText does not write the typed names itself, so those in the expected text are the
  // console's echo. "Retry " ends without a line break, which is why the next "Initializing: "
  // follows on the same line.
  EXPECT_EQ(console.Output(), "Initializing: Error: no such Text-File.\n" + ask + bad + "\n" +
                                  "Retry Initializing: Error: bad magic number.\n" + ask + "\n" +
                                  "Retry Initializing: Error: no such Text-File.\n" + ask + folder_.string() + "\n" +
                                  "Retry Initializing: Error: no such Text-File.\n" + ask + good + "\n" +
                                  "Retry Initializing: done.\n");
  // The caller's string ends up holding the name that worked, not the one it started with.
  EXPECT_EQ(name, good);
}

TEST_F(LangTextLoad, AnOverlongLineMakesTheFileBadButWhatFollowsTheSlotsIsNeverRead) {
  const std::string overlong(kMaxTextLineLength + 1, 'x');
  // The magic is right here, but a version line that is too long refuses the file all the same.
  const std::string inVersion = Write("V.TXT", LangFile("#(@)V2 " + overlong));
  const std::string inSlot = Write("S.TXT", LangFile("#(@)V2", {{200, std::string(kTag) + overlong}}));
  // Tag and text together are exactly kMaxTextLineLength, the longest line accepted; the slot then
  // takes only the first 80 characters of the text.
  const std::string longest = Write(
      "L.TXT", LangFile("#(@)V2", {{200, std::string(kTag) + std::string(kMaxTextLineLength - kTag.size(), 'x')}}));
  // The overlong line stands where slot 312 would be. There it only ends the reading, so the file
  // loads with its 311 slots.
  const std::string after = Write("A.TXT", LangFile("#(@)V2") + overlong + "\r\n");
  ScriptedLineConsole console;
  console.QueueLine(inSlot);
  console.QueueLine(longest);
  std::string name = inVersion;
  EXPECT_EQ(LoadLangText(console, name).Slot(200), std::string(80, 'x'));
  const std::string ask = "Please input filename for Text: ";
  EXPECT_EQ(console.Output(), "Initializing: Error: bad magic number.\n" + ask + inSlot + "\n" +
                                  "Retry Initializing: Error: bad magic number.\n" + ask + longest + "\n" +
                                  "Retry Initializing: done.\n");
  name = after;
  EXPECT_EQ(LoadLangText(console, name).Slot(311), "text 311");
}

// Named as the language file: a FIFO or device is refused without waiting on it, a folder
// is no file, and files of any other content have no magic; each time the name is asked again.
TEST_F(LangTextLoad, FilesThatAreNoLanguageFileAreRefusedWithoutWaiting) {
  const std::string good = Write("GOOD.TXT", LangFile("#(@)V2"));
  const std::string fifo = (folder_ / "FIFO.TXT").string();
  // A plain open of a FIFO for reading waits until somebody opens it for writing. Nobody does
  // here, so a loader that waited would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string device = (folder_ / "NULL.TXT").string();
  // Reached through a link, so the check has to judge what the link points to rather than the name
  // in the folder.
  fs::create_symlink("/dev/null", device);
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {fifo, "Error: " + fifo + " is not a regular file."},
      {device, "Error: " + device + " is not a regular file."},
      {folder_.string(), "Error: no such Text-File."},
      {Write("R.DB", std::string(76 * 3 + 1, '\x05')), "Error: bad magic number."},
      {Write("N.DB", "\xFF" + std::string(75, 'A')), "Error: bad magic number."},
      {Write("notes.txt", "Shopping list\r\nmilk\r\n"), "Error: bad magic number."},
  };
  for (const auto& c : cases) {
    ScriptedLineConsole console;
    console.QueueLine(good);
    // A copy, because LoadLangText replaces the name with the one typed, and the original path is
    // still needed for the failure message.
    std::string name = c.path;
    LoadLangText(console, name);
    EXPECT_EQ(console.Output(), "Initializing: " + c.error + "\nPlease input filename for Text: " + good +
                                    "\nRetry Initializing: done.\n")
        << c.path;
  }
  // Refusing the FIFO must leave it in place as it was.
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// No line is queued, so the first prompt throws ConsoleInputEnded. The exception has to pass
// through LoadLangText, whose loop has no other way out while no file loads.
TEST_F(LangTextLoad, EndOfInputAtThePromptEndsTheLoop) {
  std::string name = (folder_ / "MISSING.TXT").string();
  ScriptedLineConsole console;
  EXPECT_THROW(LoadLangText(console, name), ConsoleInputEnded);
}

}  // namespace
}  // namespace dlx
