/*
 * Plays queued keystrokes into EditMaterialColumn, FindMaterial and EditNumberField and compares
 * the returned key, the column, the screen and the stored tables with expected values. A test
 * seeds a table, queues its keys with Type and Press, and only then makes the call, so the queue
 * must already hold the key that ends it. While the call runs, a hook logs the status line and
 * cursor row at each key wait, which shows afterwards which prompt was open for which key. The
 * slot and column belong to the fixture, so a second call in a test starts from what the first one
 * left.
 */
#include "screens/materials/material_editor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screens/kit/cursor.h"
#include "testing/material_screen_fixture.h"

namespace dlx {
namespace {

// Nb is not given and so counts as 0, which the column shows as "0.00". Spare has a value although
// no field shows it, so that tests can see whether it is carried along.
const MaterialRecord k304L = Material("304L", {{Element::kC, 0.02},
                                               {Element::kSi, 0.5},
                                               {Element::kMn, 1.4},
                                               {Element::kCr, 18.2},
                                               {Element::kNi, 10.1},
                                               {Element::kMo, 0.3},
                                               {Element::kN, 700},
                                               {Element::kCu, 0.4},
                                               {Element::kSpare, 1.25}});

// One index serves both the texts of a column and the values of a composition, because both are in
// Composition order. The screen order differs: there Cu comes before N.
std::size_t Index(Element e) { return static_cast<std::size_t>(e); }

class MaterialColumnTest : public MaterialScreenTest {
 protected:
  // The log gets one entry per key read, not one per change of the status line. Typing four
  // letters and Enter therefore gives five equal entries.
  void SetUp() override {
    MaterialScreenTest::SetUp();
    // Each key wait: the status line and the screen row of the cursor.
    pc_.SetKeyWaitHook([this](const TextScreen& s) {
      statuses_.push_back(Status());
      cursorRows_.push_back(s.CursorRow());
    });
  }
  // Clears both logs first, so they describe this call alone. The column is not reset: texts and
  // name from an earlier Edit are the starting point of the next.
  KeyCode Edit(MaterialRole role = MaterialRole::kBaseA) {
    statuses_.clear();
    cursorRows_.clear();
    return EditMaterialColumn(kit_, text_, Databases(), role, column_, picked_);
  }
  // Calls the lookup without the name field around it, so the name is searched exactly as given,
  // without the change to capitals that typing brings.
  std::optional<Composition> Find(std::string& name, MaterialRole role = MaterialRole::kBaseA) {
    statuses_.clear();
    return FindMaterial(kit_, text_, Databases(), name, role);
  }
  // The questions asked, in order (every distinct status line that is one).
  std::vector<std::string> Questions() const {
    std::vector<std::string> asked;
    for (const std::string& s : statuses_) {
      // Only neighbouring repeats are dropped. A question that waits for several keys counts once,
      // while the same question asked again after a different one would be listed twice.
      if (s.starts_with("Found ") && (asked.empty() || asked.back() != s)) asked.push_back(s);
    }
    return asked;
  }
  // Has to begin with the same "Found " that Questions() filters on, otherwise no expected
  // question could ever match.
  static std::string Found(std::string_view name) {
    return "Found " + std::string(name) + " - take this material? (Y/N)";
  }

  // The arrows are single code page 437 characters on the screen; Status() gives them as readable
  // text, as it does for the Ä and ☺ in the last test.
  const std::string kNameKeys = " ↑ ↓: field  Enter: find  F2: list  F3: values  F5: scan  F1: result  Esc: quit";
  const std::string kValueKeys = "Value entry   Enter/Down: next   Up: back   F2: store material   F1: done";
  MaterialSlot slot_;
  // Holds a reference to slot_, so a test that assigns slot_ also changes the name this column
  // shows.
  MaterialColumn column_{slot_};
  bool picked_ = false;
  std::vector<std::string> statuses_;
  std::vector<int> cursorRows_;
};

// Containment works one way: the record's name must contain the name searched, so "304LX" does not
// find 304L. The empty name finds nothing, although every name contains the empty text.
TEST_F(MaterialColumnTest, LookupVisitsTheTableInOrderAndAsksAboutEveryContainingName) {
  // Each record has its own chromium value, so that value alone tells which one was taken.
  Seed(MaterialRole::kBaseA, {Material("1.4301", {{Element::kCr, 18}}), Material("304", {{Element::kCr, 18.1}}),
                              Material("304L", {{Element::kCr, 18.2}})});
  struct Case {
    const char* name;
    const char* answers;
    std::vector<std::string> questions;
    std::optional<double> chromium;  // of the material taken
    const char* nameAfter;
  };
  const Case cases[] = {
      {"304", "", {}, 18.1, "304"},  // 1.4301 does not contain 304
      {"30", "nnn", {Found("1.4301"), Found("304"), Found("304L")}, std::nullopt, "30"},
      {"30", "ny", {Found("1.4301"), Found("304")}, 18.1, "304"},
      {"4L", "y", {Found("304L")}, 18.2, "304L"},
      {"304l", "", {}, std::nullopt, "304l"},  // case-sensitive
      {"", "", {}, std::nullopt, ""},
      {"304LX", "", {}, std::nullopt, "304LX"},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    Type(c.answers);
    const std::optional<Composition> found = Find(name);
    EXPECT_EQ(Questions(), c.questions) << c.name;
    EXPECT_EQ(found.has_value(), c.chromium.has_value()) << c.name;
    if (found && c.chromium) {
      // Compared as Real48 because 18.1 has no exact binary form: the shorter stored number, read
      // back as a double, would not equal the literal. Whole numbers such as 2 survive, so other
      // tests can use Get().
      EXPECT_EQ(found->values[Index(Element::kCr)], Real48::FromDouble(*c.chromium));
    }
    EXPECT_EQ(name, c.nameAfter);
    // An empty queue proves that no answer was left over, which means no expected question was
    // skipped.
    EXPECT_EQ(pc_.KeysLeft(), 0u) << c.name;
  }
}

TEST_F(MaterialColumnTest, AContainingNameBeforeTheExactOneIsOfferedFirst) {
  Seed(MaterialRole::kFiller, {Material("1.4301 304", {{Element::kCr, 1}}), Material("304", {{Element::kCr, 2}})});
  // The same name with another chromium value in the other table: getting 2 and not 3 shows that
  // the filler's own table was searched.
  Seed(MaterialRole::kBaseA, {Material("304", {{Element::kCr, 3}})});
  std::string name = "304";
  Type("n");
  const std::optional<Composition> found = Find(name, MaterialRole::kFiller);
  EXPECT_EQ(Questions(), std::vector<std::string>{Found("1.4301 304")});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Get(Element::kCr), 2.0);
  // A joint name longer than 15 characters is searched by its first 15, and kept.
  Seed(MaterialRole::kBaseB, {Material("ABCDEFGHIJKLMNO", {{Element::kCr, 4}})});
  name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::optional<Composition> cut = Find(name, MaterialRole::kBaseB);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->Get(Element::kCr), 4.0);
  EXPECT_EQ(name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(MaterialColumnTest, AFoundMaterialFillsTheColumnInFieldAttr) {
  Seed(MaterialRole::kBaseA, {Material("304"), k304L});
  slot_.name = "OLD";
  Type("304l\r");  // typed in lower case
  // Seeded for kBaseA and found for kBaseB: both base roles use one table, and the role only moves
  // the column on the screen, here from 15 to 35.
  EXPECT_EQ(Edit(MaterialRole::kBaseB), KeyEnter);
  // Four letters and Enter make five waits, all in the name field. An exact match asks nothing and
  // opens no value entry.
  EXPECT_EQ(statuses_, std::vector<std::string>(5, kNameKeys));
  EXPECT_EQ(slot_.name, "304L");
  EXPECT_EQ(slot_.composition, k304L.composition);  // in full, Spare included
  EXPECT_EQ(column_.texts,
            (CompositionText{"0.020", "0.50", "1.40", "18.20", "10.10", "0.30", "0.00", "700", "0.40", "1.25"}));
  // The area read is wider than the column on every side, so that stray output would show. The
  // equivalents follow from the values: 18.2 + 0.3 + 1.5 x 0.5 = 19.25 for the first chromium
  // figure, and 10.1 + 30 x 0.02 + 0.5 x 1.4 = 11.40 for the first nickel figure.
  EXPECT_EQ(Text(4, 19, 34, 54),
            "                     \n"
            " 304L                \n"
            "                     \n"
            " 0.020               \n"
            " 0.50                \n"
            " 1.40                \n"
            " 18.20               \n"
            " 10.10               \n"
            " 0.30                \n"
            " 0.00                \n"
            " 0.40                \n"
            " 700                 \n"
            "                     \n"
            " 19.25/19.25/18.50   \n"
            " 11.40/13.50/12.30   \n"
            "                     \n");
  EXPECT_EQ(Attrs(4, 19, 34, 54),
            ".....................\n"
            ".FFFFFFFFFFFFFFF.....\n"
            ".....................\n"
            ".FFFFFFFF............\n"
            ".FFFFFFFF............\n"
            ".FFFFFFFF............\n"
            ".FFFFFFFF............\n"
            ".FFFFFFFF............\n"
            ".FFFFFFFF............\n"
            ".FFFFFFFF............\n"
            ".FFFFFFFF............\n"
            ".FFFFFFFF............\n"
            ".....................\n"
            ".FFFFFFFFFFFFFFFFFN..\n"
            ".FFFFFFFFFFFFFFFFFN..\n"
            ".....................\n");
  EXPECT_EQ(Status(), kNameKeys);
  EXPECT_EQ(pc_.Screen().TextAttr(), 0x71);
}

TEST_F(MaterialColumnTest, TheKeyThatEndsTheNameDecidesWhatFollows) {
  Seed(MaterialRole::kBaseA, {k304L});
  struct Case {
    const char* label;
    std::uint8_t scanCode;  // 0: `typed` ends with its own key
    const char* typed;
    KeyCode key;
    const char* nameAfter;
    bool valueEntry;
  };
  const Case cases[] = {
      {"Esc keeps the name", 0, "304L\x1B", KeyEsc, "OLD", false},
      {"Up", scan::kUp, "304L", KeyUp, "304L", false},
      {"Down", scan::kDown, "304L", KeyDown, "304L", false},
      {"F2", scan::kF2, "304L", KeyF2, "304L", false},
      {"F5", scan::kF5, "304L", KeyF5, "304L", false},
      {"F1", scan::kF1, "304L", KeyF1, "304L", false},
      {"F10", scan::kF10, "304L", KeyF10, "304L", false},
      {"F3 opens the values", scan::kF3, "304L", KeyF3, "304L", true},
      {"an empty name is looked up and not found", 0, "\b\b\b\r", KeyEnter, "", true},
  };
  for (const Case& c : cases) {
    // Every case starts from the name OLD and no values. Since 304L is in the table, a lookup by
    // mistake would leave its composition in the slot.
    slot_ = MaterialSlot{"OLD", {}};
    column_.texts = {};
    Type(c.typed);
    if (c.scanCode != 0) Press(c.scanCode);
    // Value entry does not end with Esc, so these cases need F1 as one more key to get out.
    if (c.valueEntry) Press(scan::kF1);
    EXPECT_EQ(Edit(), c.key) << c.label;
    EXPECT_EQ(slot_.name, c.nameAfter) << c.label;
    EXPECT_EQ(slot_.composition, Composition{}) << c.label;  // nothing looked up
    EXPECT_EQ(statuses_.back(), c.valueEntry ? kValueKeys : kNameKeys) << c.label;
    EXPECT_EQ(pc_.KeysLeft(), 0u) << c.label;
  }
}

TEST_F(MaterialColumnTest, ANameIsEditedFromItsFirst15CharactersAndTheFirstKeyReplacesIt) {
  slot_.name = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  Press(scan::kUp);
  EXPECT_EQ(Edit(), KeyUp);
  // Leaving the field is enough to shorten the name: no letter was typed, yet the characters after
  // the 15th are gone.
  EXPECT_EQ(slot_.name, "ABCDEFGHIJKLMNO");
  Type("x");  // the field is full: the first character is ignored
  Press(scan::kDown);
  EXPECT_EQ(Edit(), KeyDown);
  EXPECT_EQ(slot_.name, "ABCDEFGHIJKLMNO");
  slot_.name = "OLD";
  Type("x");
  Press(scan::kDown);
  EXPECT_EQ(Edit(), KeyDown);
  EXPECT_EQ(slot_.name, "X");
  // Reads one column more than the field has, and shows that the letters of OLD after the new X
  // were wiped.
  EXPECT_EQ(Text(5, 5, 15, 30), "X               \n");
}

TEST_F(MaterialColumnTest, APickedNameIsLookedUpWithoutEditing) {
  Seed(MaterialRole::kFiller, {Material("ER308L SI"), Material("ER308L", {{Element::kCr, 20}})});
  slot_.name = "ER308L";
  picked_ = true;
  Type("n");  // to the question about the earlier, containing name
  EXPECT_EQ(Edit(MaterialRole::kFiller), KeyEnter);
  EXPECT_FALSE(picked_);
  // The question is the only wait, so the name field was never opened. KeyEnter is returned
  // although no key ended it, and the lowered flag makes the next call edit normally.
  EXPECT_EQ(statuses_, std::vector<std::string>{Found("ER308L SI")});
  EXPECT_EQ(slot_.composition.Get(Element::kCr), 20.0);
  EXPECT_EQ(Text(5, 5, 55, 70), "ER308L          \n");
  EXPECT_EQ(Text(10, 10, 55, 63), "20.00    \n");
  EXPECT_EQ(pc_.KeysLeft(), 0u);
}

TEST_F(MaterialColumnTest, APickedRecordOfEmptyNameShowsAnEmptyNameAndOpensTheValues) {
  Seed(MaterialRole::kBaseA, {Material("")});
  // Puts old text on the screen, so that the check below fails unless the field is really redrawn
  // for the empty name.
  WriteAt(kit_, 15, 5, "OLD NAME");
  slot_.name = "";
  picked_ = true;
  std::string nameField;
  // Overwritten at each wait, so it keeps the name field as it stood at the last one. It would
  // stay empty, and fail the comparison, if value entry never opened.
  pc_.SetKeyWaitHook([&](const TextScreen&) { nameField = Text(5, 5, 15, 30); });
  Press(scan::kF1);
  EXPECT_EQ(Edit(), KeyEnter);
  EXPECT_EQ(nameField, std::string(16, ' ') + "\n");
  EXPECT_EQ(Attrs(5, 5, 15, 30), std::string(15, 'F') + ".\n");
  EXPECT_EQ(pc_.KeysLeft(), 0u);
}

TEST_F(MaterialColumnTest, ValueFieldsRunCToNbThenCuThenNAndWrapBothWays) {
  Press(scan::kF3);
  for (int i = 0; i < 9; ++i) Type("\r");  // all nine and round to C
  Press(scan::kUp);                        // back to N
  Press(scan::kDown);                      // on to C
  Press(scan::kF10);                       // stays
  Type("\x1B");                            // stays, edited again
  Press(scan::kF5);                        // stays
  Press(scan::kF1);
  // The result is the key that ended the name field, F3, and not the F1 that ended value entry.
  EXPECT_EQ(Edit(), KeyF3);
  // Row 5 is the name, rows 7 to 13 are C to Nb, 14 is Cu and 15 is N. The second 7 and 15 are the
  // wrap forward and back; the last four 7s are the waits for F10, Esc, F5 and F1 on the same
  // field.
  EXPECT_EQ(cursorRows_, (std::vector<int>{5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 7, 15, 7, 7, 7, 7}));
  EXPECT_EQ(std::vector<std::string>(statuses_.begin() + 1, statuses_.end()), std::vector<std::string>(15, kValueKeys));
}

TEST_F(MaterialColumnTest, ValueEntryTakesNumbersRefusesTheRestSilentlyAndKeepsTextsOnEsc) {
  column_.texts[Index(Element::kCr)] = "18";
  // Spare has no field on the screen. The 5 must still reach the composition when value entry
  // rebuilds it from the texts.
  column_.texts[Index(Element::kSpare)] = "5";
  Press(scan::kF3);
  Type("1,5\r");   // C: refused, reopened empty
  Type("1.5\r");   // C
  Type("0.4\r");   // Si
  Type("2e0\r");   // Mn
  Type("99\x1B");  // Cr: Esc keeps 18
  Press(scan::kDown);
  Type("10.5\r");   // Ni
  Type("\b\r");     // Mo: left empty
  Type("\r\r");     // Nb, Cu untouched
  Type(" 1234.6");  // N: leading blanks are allowed
  Press(scan::kF1);
  EXPECT_EQ(Edit(MaterialRole::kBaseB), KeyF3);
  // Texts stay as typed apart from capitals, so 2e0 is kept as "2E0" and the leading blank of N
  // remains. F1 takes over the text of the field it leaves, just as Enter does.
  EXPECT_EQ(column_.texts, (CompositionText{"1.5", "0.4", "2E0", "18", "10.5", "", "", " 1234.6", "", "5"}));
  Composition expected;
  for (const auto& [e, v] : {std::pair{Element::kC, 1.5},
                             {Element::kSi, 0.4},
                             {Element::kMn, 2.0},
                             {Element::kCr, 18.0},
                             {Element::kNi, 10.5},
                             {Element::kN, 1234.6},
                             {Element::kSpare, 5.0}}) {
    expected.Set(e, v);
  }
  EXPECT_EQ(slot_.composition, expected);
  // The refusal: C open again and empty, under the same status line.
  EXPECT_EQ(cursorRows_[1], 7);
  // Entry 0 is F3 in the name field and entries 1 to 4 are the keys 1, comma, 5 and Enter, so
  // entry 5 is the first wait after the refusal.
  EXPECT_EQ(cursorRows_[5], 7);
  EXPECT_EQ(statuses_[5], kValueKeys);
  // Equivalents follow every field.
  EXPECT_EQ(Text(7, 18, 35, 52),
            "1.5               \n"
            "0.4               \n"
            "2E0               \n"
            "18                \n"
            "10.5              \n"
            "                  \n"
            "                  \n"
            "                  \n"
            " 1234.6           \n"
            "                  \n"
            "18.60/18.60/18.00 \n"
            "56.50/60.20/65.47 \n");
}

TEST_F(MaterialColumnTest, TheFieldOnTheScreenIsEmptyWhenARefusedTextReopensIt) {
  std::vector<std::string> fields;
  pc_.SetKeyWaitHook([&](const TextScreen& s) { fields.push_back(ScreenText(s, 9, 9, 10, 19)); });
  std::string field = "7";
  Type("1-\r2\r");
  EXPECT_EQ(EditNumberField(kit_, 11, 9, 5, field), KeyEnter);
  EXPECT_EQ(field, "2");
  // One picture per key, taken before the key acts: the old 7, then 1 in its place, then "1-", the
  // emptied field after the refused Enter, and finally 2.
  EXPECT_EQ(fields,
            (std::vector<std::string>{" 7        \n", " 1        \n", " 1-       \n", "          \n", " 2        \n"}));
  EXPECT_EQ(Attrs(9, 9, 10, 19), ".FFFFF....\n");
  Type("5\x1B");
  EXPECT_EQ(EditNumberField(kit_, 11, 9, 5, field), KeyEsc);
  EXPECT_EQ(field, "2");
}

TEST_F(MaterialColumnTest, ATextLongerThanEightIsCutBeforeEditingAndAfter) {
  std::string ratio = "100.00000";
  Type("\r");
  EXPECT_EQ(EditNumberField(kit_, 40, 20, 10, ratio), KeyEnter);
  EXPECT_EQ(ratio, "100.0000");
  // End comes first so that the digits are appended; otherwise the first key would replace the
  // text. "100.000012" fills the 10 columns and is then cut to 8 characters.
  Press(scan::kEnd);
  Type("12\r");  // the field is 10 wide, the text keeps 8
  EXPECT_EQ(EditNumberField(kit_, 40, 20, 10, ratio), KeyEnter);
  EXPECT_EQ(ratio, "100.0000");
}

TEST_F(MaterialColumnTest, ANameNotFoundStartsValueEntryFromTheTextsShownBefore) {
  Seed(MaterialRole::kBaseA, {k304L});
  Type("304L\r");
  Edit();
  // 304L does not contain 304LN, so the lookup fails without a question and value entry opens at
  // once.
  Type("304LN\r");
  Press(scan::kF1);
  EXPECT_EQ(Edit(), KeyEnter);
  EXPECT_EQ(slot_.name, "304LN");
  EXPECT_EQ(statuses_.back(), kValueKeys);
  EXPECT_EQ(column_.texts[Index(Element::kCr)], "18.20");
  // The composition now holds what the texts show, the unseen Spare included.
  EXPECT_EQ(slot_.composition, TextToComposition(column_.texts));
  EXPECT_EQ(slot_.composition.Get(Element::kSpare), 1.25);
}

TEST_F(MaterialColumnTest, F2InAValueFieldStoresTheColumnAndStaysOnTheField) {
  Seed(MaterialRole::kBaseA, {k304L});
  Type("304L\r");
  Edit();
  Type("VARIANT\r");
  Type("\r\r\r");    // C, Si, Mn
  Type("19");        // Cr
  Press(scan::kF2);  // stored as a new material
  Type("\r");        // had F2 moved on, this would leave Ni
  // Five backspaces, one for each character of "10.10", the text Ni took from 304L.
  Type("\b\b\b\b\b");
  Press(scan::kF2);  // Ni emptied, stored again over the first
  Type("y");
  Press(scan::kF1);
  EXPECT_EQ(Edit(), KeyEnter);
  // One question for two stores: the first finds no VARIANT and writes without asking, the second
  // finds the record just made.
  EXPECT_EQ(std::count(statuses_.begin(), statuses_.end(), "Material VARIANT already exists. Overwrite it? (Y/N)"), 1);
  EXPECT_EQ(pc_.KeysLeft(), 0u);
  ASSERT_EQ(Names(MaterialRole::kBaseA), (std::vector<std::string>{"304L", "VARIANT"}));
  // Read from the file and not from the table in memory, so this also proves that F2 wrote the
  // change out.
  const std::vector<MaterialRecord> file = FileRecords(MaterialRole::kBaseA);
  ASSERT_EQ(file.size(), 2u);
  const Composition& stored = file[1].composition;
  EXPECT_EQ(stored.Get(Element::kCr), 19.0);
  EXPECT_EQ(stored.Get(Element::kNi), 0.0);
  EXPECT_EQ(stored.values[Index(Element::kMo)], Real48::FromDouble(0.3));
  EXPECT_EQ(stored.values[Index(Element::kC)], Real48::FromDouble(0.02));
  EXPECT_EQ(stored.Get(Element::kN), 700.0);
  EXPECT_EQ(stored.Get(Element::kSpare), 1.25);  // carried along unseen
  // Storing leaves the column as it was.
  EXPECT_EQ(slot_.name, "VARIANT");
  EXPECT_EQ(column_.texts[Index(Element::kNi)], "");
}

TEST_F(MaterialColumnTest, EquivalentsLinesLongerThan18CharactersShowFourDashes) {
  struct Case {
    const char* chromium;
    const char* silicon;
    const char* line;
    const char* attrs;
  };
  // An 18-character line takes one column past the field; a shorter line after it gives
  // that column back to the form's background.
  const Case cases[] = {
      {"9", "61", "100.50/100.50/9.00 ", "FFFFFFFFFFFFFFFFFF."},
      {"91", "6", "----               ", "FFFFFFFFFFFFFFFFFN."},  // 100.00/100.00/91.00 is 19
      {"-1", "", "-1.00/-1.00/-1.00  ", "FFFFFFFFFFFFFFFFFN."},
  };
  // The cases share one screen, and their order matters: the first fills the 18th column, the
  // later ones must give it back. Its line comes from 9 + 1.5 x 61 = 100.50, twice, and 9.00,
  // which is exactly 18 characters.
  for (const Case& c : cases) {
    column_.texts = {};
    column_.texts[Index(Element::kCr)] = c.chromium;
    column_.texts[Index(Element::kSi)] = c.silicon;
    Press(scan::kF3);
    Press(scan::kF1);
    Edit(MaterialRole::kFiller);
    EXPECT_EQ(Text(17, 17, 55, 73), std::string(c.line) + "\n") << c.chromium;
    EXPECT_EQ(Attrs(17, 17, 55, 73), std::string(c.attrs) + "\n") << c.chromium;
  }
}

TEST_F(MaterialColumnTest, F2WithAFullTableShowsTheRefusalUntilEscAndGoesOnWithTheSameField) {
  SeedNumbered(MaterialRole::kBaseA, 800);
  const std::vector<std::uint8_t> full = FileBytes(MaterialRole::kBaseA);
  Type("NEW\r");
  Press(scan::kF2);
  // The y and Enter must not dismiss the message, hence three waits under the refusal in the list
  // below. Only Esc goes back to the value field.
  Type("y\r\x1B");
  Press(scan::kF1);
  EXPECT_EQ(Edit(MaterialRole::kBaseB), KeyEnter);
  const std::string refusal = "Database full (800 materials): material not stored.   Esc: continue";
  EXPECT_EQ(statuses_, (std::vector<std::string>{kNameKeys, kNameKeys, kNameKeys, kNameKeys, kValueKeys, refusal,
                                                 refusal, refusal, kValueKeys}));
  // Row 7 is C, the field in which F2 was pressed.
  EXPECT_EQ(cursorRows_.back(), 7);
  EXPECT_EQ(FileBytes(MaterialRole::kBaseA), full);
  EXPECT_EQ(Table(MaterialRole::kBaseA).Count(), 800);
}

TEST_F(MaterialColumnTest, NamesWithControlBytesAndNationalLettersAreShownAsCodePage437) {
  // The literal is split because a hex escape takes in every hex digit that follows: without the
  // break, the b and e of "ber" would become part of \x01.
  Seed(MaterialRole::kBaseA, {Material("\x8E\x01"
                                       "ber",
                                       {{Element::kCr, 5}})});
  Type("\x8E\r");  // a national letter may be typed; a control byte only comes from the file
  Type("y");
  EXPECT_EQ(Edit(), KeyEnter);
  EXPECT_EQ(statuses_.back(), "Found Ä☺ber - take this material? (Y/N)");
  EXPECT_EQ(slot_.name,
            "\x8E\x01"
            "ber");
  EXPECT_EQ(Text(5, 5, 15, 30), "Ä☺ber           \n");
  // The screen cell holds the raw byte 0x01; the smiling face is only how code page 437 draws it.
  EXPECT_EQ(pc_.Screen().CharAt(16, 5), 0x01);
}

}  // namespace
}  // namespace dlx
