/*
 * Drives MaterialList with queued key scripts on a scripted PC and checks the screen, the slot and
 * flag it hands back, and the database file it leaves. SetUp paints a main screen and copies its
 * memory for the comparison after the list has closed. While the list waits for a key, a hook
 * records what it shows; Run empties these recordings and then calls the list, so keys have to be
 * queued before Run. Tests that need other details put their own hook in place of the recording
 * one.
 */
#include "screens/materials/material_list.h"

#include <gtest/gtest.h>

#include "screens/kit/cursor.h"
#include "screens/materials/material_editor.h"
#include "testing/key_script.h"
#include "testing/material_screen_fixture.h"

namespace dlx {
namespace {

class MaterialListTest : public MaterialScreenTest {
 protected:
  // The base SetUp comes first because it opens the databases. The copy of the screen memory is
  // taken after the status line and the cursor are set, so it is the exact picture the list has to
  // bring back.
  void SetUp() override {
    MaterialScreenTest::SetUp();
    // A main screen to come back to.
    ClearPage(kit_);
    WriteAt(kit_, 2, 1, "main form");
    ShowStatus(kit_, "main status");
    pc_.Screen().SetTextAttr(kit_.Attributes().FieldAttr);
    kit_.SetStartCursorShape(0x0607);
    ShowCursor(kit_);
    mainScreen_ = pc_.Screen().Memory();
    // The hook sees the screen before the key is taken: entry 0 shows the list as opened, and
    // entry i shows the effect of the first i keys.
    pc_.SetKeyWaitHook([this](const TextScreen& s) {
      states_.push_back(State(s));
      statuses_.push_back(Status());
      shapes_.push_back(pc_.CursorShape());
    });
  }

  // Keys by name, blank-separated; "Down*21" repeats. Single characters are typed.
  void Keys(std::string_view script) { testing_support::QueueKeyScript(pc_, script); }
  // Empties the recordings so that they belong to this call alone. slot_ and picked_ are not
  // reset, so a test that calls this in a loop must not pick anything on the way.
  void Run(MaterialRole role = MaterialRole::kBaseA) {
    states_.clear();
    statuses_.clear();
    shapes_.clear();
    MaterialList(kit_, text_, Databases(), role, slot_, picked_);
  }
  // "top/row": the number of the record on the first list row (names M<number>) and the
  // row of the cursor line, the one row drawn in PanelAttr.
  static std::string State(const TextScreen& s) {
    int cursorRow = 0;
    for (int row = 3; row <= 24; ++row) {
      // Screen row 3 is list row 1, hence row - 2. Without a cursor line the result stays 0 and
      // with more than one it becomes -1, values that no expected state contains.
      if (s.AttrAt(1, row) == 0x3E) cursorRow = cursorRow == 0 ? row - 2 : -1;
    }
    // The text of the row ends with a line break. It keeps the search for a non-blank character
    // from failing on a blank row and is dropped afterwards, so a right-aligned M22 becomes "22".
    std::string top = ScreenText(s, 3, 3, 1, 11);
    top = top.substr(top.find_first_not_of(' '));
    top.pop_back();
    if (top.starts_with("M")) top.erase(0, 1);
    return top + "/" + std::to_string(cursorRow);
  }
  // Compares the drawing state as well as the picture: a caller goes on writing with the text
  // attribute and window it had before, and a wrong one would show only in its next output.
  void ExpectMainScreenBack() {
    EXPECT_EQ(pc_.Screen().Memory(), mainScreen_);
    EXPECT_EQ(kit_.LastStatus(), "main status");
    EXPECT_EQ(pc_.Screen().TextAttr(), kit_.Attributes().FieldAttr);
    EXPECT_EQ(pc_.CursorShape(), 0x0607);
    EXPECT_EQ(kit_.WindowKind(), 1);
    EXPECT_EQ(pc_.Screen().Window().top, 1);
    EXPECT_EQ(pc_.Screen().Window().bottom, 25);
  }

  // Stops at the last visible character, because Status() drops trailing blanks.
  const std::string kListKeys = " ↑ ↓: move   PgUp PgDn Home End: page   Enter: take   F2: delete   Esc: back";
  TextScreenMemory mainScreen_{};
  // No test here stores a material of this name, so OLD still standing in the slot means that
  // nothing was handed back.
  MaterialSlot slot_{"OLD", {}};
  bool picked_ = false;
  // The three lists grow together: the same index in each of them means the same key wait.
  std::vector<std::string> states_;
  std::vector<std::string> statuses_;
  std::vector<std::uint16_t> shapes_;
};

// No key is queued; the single expected cursor shape means that the list waits once and then
// closes without a pick. The values are chosen for the edge cases of a line: a name longer than
// its column, a nitrogen value to round, a negative number and a kSpare value that has no column.
TEST_F(MaterialListTest, LayoutOfTheFirstPage) {
  Seed(MaterialRole::kBaseA, {Material("1.4301", {{Element::kC, 0.04},
                                                  {Element::kSi, 0.4},
                                                  {Element::kMn, 1.4},
                                                  {Element::kCr, 18.2},
                                                  {Element::kNi, 8.6},
                                                  {Element::kN, 500}}),
                              Material("X5CRNIMO17-12-2", {{Element::kC, 0.03},
                                                           {Element::kSi, 0.4},
                                                           {Element::kMn, 1.6},
                                                           {Element::kCr, 17},
                                                           {Element::kNi, 11},
                                                           {Element::kMo, 2.2},
                                                           {Element::kNb, 0.1},
                                                           {Element::kN, 1234.6},
                                                           {Element::kCu, 0.3},
                                                           {Element::kSpare, 99}}),
                              Material("S235", {{Element::kC, 0.17}, {Element::kSi, 0.2}, {Element::kMn, -1.4}})});
  std::string page, attrs;
  pc_.SetKeyWaitHook([&](const TextScreen&) {
    page = Text(1, 6) + Text(25, 25);
    attrs = Attrs(1, 6) + Attrs(24, 25);
    shapes_.push_back(pc_.CursorShape());
  });
  Run();
  // The last two columns can be checked by hand. For 1.4301, Cr-eq is 18.2 + 1.5 * 0.4 = 18.80 and
  // Ni-eq is 8.6 + 30 * 0.04 + 0.5 * 1.4 = 10.50. The second line adds Mo and half of Nb: 17 + 2.2
  // + 0.6 + 0.05 = 19.85. In the third, negative manganese lowers Ni-eq: 5.1 - 0.7 = 4.40.
  EXPECT_EQ(page,
            "   Material     C    Si    Mn    Cr    Ni    Mo    Nb    Cu     N  Cr-eq  Ni-eq \n"
            "                %     %     %     %     %     %     %     %   ppm    Schaeffler \n"
            "     1.4301 0.040  0.40  1.40 18.20  8.60  0.00  0.00  0.00   500  18.80  10.50 \n"
            "X5CRNIMO17- 0.030  0.40  1.60 17.00 11.00  2.20  0.10  0.30  1235  19.85  12.70 \n"
            "       S235 0.170  0.20 -1.40  0.00  0.00  0.00  0.00  0.00     0   0.30   4.40 \n"
            "                                                                                \n"
            " ↑ ↓: move   PgUp PgDn Home End: page   Enter: take   F2: delete   Esc: back    \n");
  // A list line is 11 + 54 + 14 = 79 cells wide, so column 80 keeps the normal attribute even on
  // the cursor line.
  EXPECT_EQ(attrs, std::string(80, 'N') + "\n" + std::string(80, 'N') + "\n" + std::string(11, 'P') +
                       std::string(54, 'T') + std::string(14, 'P') + "N\n" + std::string(11, 'H') +
                       std::string(54, 'N') + std::string(14, 'H') + "N\n" + std::string(11, 'H') +
                       std::string(54, 'N') + std::string(14, 'H') + "N\n" + std::string(80, 'N') + "\n" +
                       std::string(80, 'N') + "\n" + std::string(80, 'S') + "\n");
  EXPECT_EQ(shapes_, std::vector<std::uint16_t>{kHiddenCursorShape});
  EXPECT_FALSE(picked_);
  EXPECT_EQ(slot_.name, "OLD");
  ExpectMainScreenBack();
}

// Reads columns 1 to 12, which takes in the last cell of the name and the first cell of the
// numbers, since the two parts are coloured differently. Five keys give five snapshots; the third
// Down finds no record below and leaves the fourth equal to the third.
TEST_F(MaterialListTest, CursorMovesRedrawOnlyTheTwoRows) {
  SeedNumbered(MaterialRole::kBaseA, 3);
  std::vector<std::string> pages;
  pc_.SetKeyWaitHook([&](const TextScreen&) { pages.push_back(Attrs(3, 6, 1, 12)); });
  Keys("Down Down Down Up Esc");
  Run();
  EXPECT_EQ(pages,
            (std::vector<std::string>{"PPPPPPPPPPPT\nHHHHHHHHHHHN\nHHHHHHHHHHHN\nNNNNNNNNNNNN\n",
                                      "HHHHHHHHHHHN\nPPPPPPPPPPPT\nHHHHHHHHHHHN\nNNNNNNNNNNNN\n",
                                      "HHHHHHHHHHHN\nHHHHHHHHHHHN\nPPPPPPPPPPPT\nNNNNNNNNNNNN\n",
                                      "HHHHHHHHHHHN\nHHHHHHHHHHHN\nPPPPPPPPPPPT\nNNNNNNNNNNNN\n",  // no record below
                                      "HHHHHHHHHHHN\nPPPPPPPPPPPT\nHHHHHHHHHHHN\nNNNNNNNNNNNN\n"}));
}

// A page has 22 rows and PgDn moves the top by 21, so the last record of one page is the first of
// the next: tops 1, 22, 43. End goes to the top that fills the page, 50 - 21 = 29 with 50 records,
// but does not go back from a later top such as 43. PgUp stops at 1. If the new page is shorter,
// the cursor row moves up to its last record: row 10 becomes row 8 on the page of records 43 to
// 50.
TEST_F(MaterialListTest, Paging) {
  struct Case {
    int records;
    const char* keys;
    const char* state;  // top/row before the final Esc
  };
  // clang-format off
  const Case cases[] = {
      {22, "Down*25",                        "1/22"},  // one page: Down stops at record 22
      {22, "Down*21 PgDn End PgUp Home",     "1/22"},  // ... and paging does nothing
      {22, "Down*3 Up*5",                    "1/1"},
      {23, "Down*21 Down",                   "22/1"},  // Down on row 22 pages, cursor on record 22
      {23, "Down*4 PgDn",                    "22/2"},  // row 5 moves up to the last record
      {23, "PgDn Down Down Down",            "22/2"},
      {23, "End",                            "2/1"},
      {23, "PgDn Up",                        "1/22"},  // Up on row 1 pages back to row 22
      {50, "End",                            "29/1"},
      {50, "End PgUp",                       "8/1"},
      {50, "End PgUp Up",                    "1/22"},  // record 22
      {50, "Down*9 PgDn",                    "22/10"},
      {50, "Down*9 PgDn PgDn",               "43/8"},  // the last record, 50
      {50, "PgDn PgDn PgDn End",             "43/1"},  // nothing further
      {50, "PgDn PgDn Down*7 Down",          "43/8"},  // row 22 of the last page is never reached
      {50, "End Down*3 Home",                "1/4"},   // Home moves the page, not the row
      {50, "PgDn Down*2 PgUp",               "1/3"},
      {50, "Down*4 F1 F3 F5 F10 Left Right a Tab", "1/6"},  // Tab is Down
      {50, "Down*21 Down*22 Down*22",        "43/8"},
  };
  // clang-format on
  for (const Case& c : cases) {
    while (Table(MaterialRole::kBaseA).Count() > 0) Table(MaterialRole::kBaseA).RemoveRecord(0);
    // SetUp runs once for all the cases, so the table is emptied first; otherwise the new records
    // would be appended to those of the case before.
    SeedNumbered(MaterialRole::kBaseA, c.records);
    Keys(c.keys);
    // Closes the list, and the wait for this Esc also records the state that the keys of the case
    // have led to.
    Keys("Esc");
    Run();
    ASSERT_FALSE(states_.empty());
    EXPECT_EQ(states_.back(), c.state) << c.records << ": " << c.keys;
    // An empty queue proves that the list stayed open until the Esc and that no earlier key closed
    // it.
    EXPECT_EQ(pc_.KeysLeft(), 0u);
    EXPECT_FALSE(picked_);
    ExpectMainScreenBack();
  }
}

// The base table is filled as well, so a list opened on the wrong table would show M1 to M5. The
// second name has 15 characters and shows 11 of them; the slot must get the stored name and not
// the text on the screen.
TEST_F(MaterialListTest, EnterHandsBackTheWholeNameOfTheRecordUnderTheCursor) {
  Seed(MaterialRole::kFiller, {Material("ER308L"), Material("ER316LSI-ABCDEF"), Material("ER309L")});
  SeedNumbered(MaterialRole::kBaseA, 5);
  std::string shown;
  pc_.SetKeyWaitHook([&](const TextScreen&) { shown = Text(3, 6, 1, 11); });
  Keys("Down Enter");
  Run(MaterialRole::kFiller);
  EXPECT_EQ(shown, "     ER308L\nER316LSI-AB\n     ER309L\n           \n");
  EXPECT_TRUE(picked_);
  EXPECT_EQ(slot_.name, "ER316LSI-ABCDEF");
  EXPECT_EQ(pc_.KeysLeft(), 0u);
  ExpectMainScreenBack();
}

// The queued Enter has to be left over: with no record to show, the list returns before it waits
// for a key.
TEST_F(MaterialListTest, AnEmptyTableOpensNoList) {
  Keys("Enter");
  Run();
  EXPECT_TRUE(states_.empty());
  EXPECT_EQ(pc_.KeysLeft(), 1u);
  EXPECT_FALSE(picked_);
  ExpectMainScreenBack();
}

// Compares both the table and the records read from its file, so a deletion that stayed in memory
// would be noticed. Capital and small answers count alike, and a key that is no answer leaves the
// question standing.
TEST_F(MaterialListTest, DeletingAsksFirstAndMovesTheCursorUpUnlessOnRowOne) {
  struct Case {
    const char* keys;
    std::vector<std::string> names;
    const char* state;
  };
  // Deleting M1 on row 1 leaves the cursor there, now on M2. Deleting M5 on row 5 puts it on row
  // 4, on M4. In the third case x is passed over and n keeps all eight records.
  const Case cases[] = {
      {"F2 y", {"M2", "M3", "M4", "M5", "M6", "M7", "M8"}, "2/1"},         // on the record that followed
      {"Down*4 F2 Y", {"M1", "M2", "M3", "M4", "M6", "M7", "M8"}, "1/4"},  // row 5 to row 4
      {"Down*4 F2 x n", {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"}, "1/5"},
  };
  for (const Case& c : cases) {
    while (Table(MaterialRole::kBaseB).Count() > 0) Table(MaterialRole::kBaseB).RemoveRecord(0);
    SeedNumbered(MaterialRole::kBaseB, 8);
    // Taken after the seeding, as the bytes that a refused deletion must leave as they are.
    const std::vector<std::uint8_t> before = FileBytes(MaterialRole::kBaseB);
    Keys(c.keys);
    Keys("Esc");
    Run(MaterialRole::kBaseB);
    EXPECT_EQ(Names(MaterialRole::kBaseB), c.names) << c.keys;
    std::vector<std::string> inFile;
    for (const MaterialRecord& r : FileRecords(MaterialRole::kBaseB)) inFile.push_back(r.name.Str());
    EXPECT_EQ(inFile, c.names) << c.keys;
    // Eight names remain only in the case that answers no.
    if (c.names.size() == 8) {
      EXPECT_EQ(FileBytes(MaterialRole::kBaseB), before) << "a no changes nothing";
    }
    EXPECT_EQ(states_.back(), c.state) << c.keys;
    EXPECT_EQ(statuses_.back(), kListKeys) << c.keys;
    EXPECT_EQ(shapes_.back(), kHiddenCursorShape);
    ExpectMainScreenBack();
  }
}

// Seven keys are read, so there are seven waits: four for Down, then F2, the answer and Esc. Index
// 5 is the wait for the answer, when the cursor must be visible, and index 6 is the list again.
TEST_F(MaterialListTest, TheQuestionIsAskedOnTheStatusLineWithTheCursorShown) {
  SeedNumbered(MaterialRole::kBaseA, 8);
  Keys("Down*4 F2 n Esc");
  Run();
  ASSERT_EQ(statuses_.size(), 7u);
  EXPECT_EQ(statuses_[5], "Delete material M5 from the database? (Y/N)");
  EXPECT_EQ(shapes_[5], 0x0607);
  EXPECT_EQ(statuses_[6], kListKeys);
  EXPECT_EQ(shapes_[6], kHiddenCursorShape);
}

// With 23 records the second page starts at record 22. After the second deletion its top would lie
// beyond the 21 records left, so the list goes back to top 1 with the cursor on the last record.
TEST_F(MaterialListTest, DeletingTheOnlyRecordOfALaterPageGoesBackAPage) {
  SeedNumbered(MaterialRole::kBaseA, 23);
  Keys("PgDn Down F2 y");  // record 23; the page keeps record 22 on row 1
  Keys("F2 y");            // record 22: the page would be empty
  Keys("Enter");
  Run();
  // The last recorded state is the wait that took Enter, so row 21 and the name M21 have to agree.
  EXPECT_EQ(states_.back(), "1/21");
  EXPECT_TRUE(picked_);
  EXPECT_EQ(slot_.name, "M21");
  EXPECT_EQ(Table(MaterialRole::kBaseA).Count(), 21);
  EXPECT_EQ(FileRecords(MaterialRole::kBaseA).size(), 21u);
}

// The Enter after the answer must stay in the queue. With the table empty, the list closes by
// itself instead of waiting on a page without records.
TEST_F(MaterialListTest, DeletingTheOnlyRecordClosesTheList) {
  Seed(MaterialRole::kBaseA, {Material("ONLY")});
  Keys("F2 y Enter");
  Run();
  EXPECT_EQ(pc_.KeysLeft(), 1u);  // nothing read after the answer
  EXPECT_FALSE(picked_);
  EXPECT_EQ(slot_.name, "OLD");
  EXPECT_EQ(Table(MaterialRole::kBaseA).Count(), 0);
  EXPECT_TRUE(FileBytes(MaterialRole::kBaseA).empty());
  ExpectMainScreenBack();
}

// The name holds bytes that are control codes elsewhere, such as 0x1B, and they must reach the
// screen as characters. Both the picture and the raw cells are compared.
TEST_F(MaterialListTest, NamesAreCodePage437BytesWrittenAsTheyAre) {
  Seed(MaterialRole::kBaseA, {Material("\x01\x84\x94\x1B\x7F\xE1")});
  std::string row;
  std::array<std::uint8_t, 6> bytes{};
  pc_.SetKeyWaitHook([&](const TextScreen& s) {
    row = ScreenText(s, 3, 3, 1, 11);
    // Six characters right-aligned in columns 1 to 11 start at column 6.
    for (int i = 0; i < 6; ++i) bytes[static_cast<std::size_t>(i)] = s.CharAt(6 + i, 3);
  });
  Run();
  EXPECT_EQ(row, "     ☺äö←⌂ß\n");
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 6>{0x01, 0x84, 0x94, 0x1B, 0x7F, 0xE1}));
}

// Numbers are not cut to their column. 12345.68 takes 8 places where the Cr column has 6, and 8
// where the Cr-eq column has 7, so the line grows from 79 to 82 characters and loses its last two
// at column 80.
TEST_F(MaterialListTest, AWideNumberPushesTheLineRightAndIsCutAtColumn80) {
  Seed(MaterialRole::kBaseA, {Material("BIG", {{Element::kCr, 12345.678}}), Material("NEXT", {{Element::kCr, 1}})});
  std::string page, attrs;
  pc_.SetKeyWaitHook([&](const TextScreen&) {
    page = Text(3, 5);
    attrs = Attrs(3, 4);
  });
  Run();
  EXPECT_EQ(page,
            "        BIG 0.000  0.00  0.0012345.68  0.00  0.00  0.00  0.00     012345.68   0.\n"
            "       NEXT 0.000  0.00  0.00  1.00  0.00  0.00  0.00  0.00     0   1.00   0.00 \n"
            "                                                                                \n");
  // The part with the numbers grows by the two extra places of Cr, from 54 to 56 cells. The rest
  // is cut to 13, which makes 80, so the cursor colour reaches the last column here.
  EXPECT_EQ(attrs, std::string(11, 'P') + std::string(56, 'T') + std::string(13, 'P') + "\n" + std::string(11, 'H') +
                       std::string(54, 'N') + std::string(14, 'H') + "N\n");
}

// In colour the cursor line has one attribute for the name and another for the numbers; here all
// 79 cells must have the same one.
TEST_F(MaterialListTest, InMonochromeTheCursorLineStaysInverse) {
  kit_.UseMonochromeAttributes();
  SeedNumbered(MaterialRole::kBaseA, 2);
  std::string attrs;
  // Uses a legend of its own, because kLegend has no letter for 0x0F.
  pc_.SetKeyWaitHook([&](const TextScreen& s) { attrs = AttrGrid(s, {{0x0F, 'n'}, {0x70, 'i'}}, 2, 5); });
  Run();
  EXPECT_EQ(attrs, std::string(80, 'n') + "\n" + std::string(79, 'i') + "n\n" + std::string(80, 'n') + "\n" +
                       std::string(80, 'n') + "\n");
}

// The three names resemble each other, and only the second must be taken. Its molybdenum content
// of 2.1 differs from the 2.0 of the third, so the column text also shows whose composition was
// loaded.
TEST_F(MaterialListTest, ThePickedNameIsFoundByTheColumnWithoutAQuestion) {
  Seed(MaterialRole::kBaseA, {Material("X2CRNIMON17-13"), Material("X2CRNIMO17-12-2", {{Element::kMo, 2.1}}),
                              Material("X2CRNIMO17-12", {{Element::kMo, 2.0}})});
  Keys("Down Enter");
  Run();
  ASSERT_TRUE(picked_);
  MaterialColumn column{slot_};
  pc_.SetKeyWaitHook({});
  // picked_ goes in as true and must come back false, so that one pick is used once.
  EXPECT_EQ(EditMaterialColumn(kit_, text_, Databases(), MaterialRole::kBaseA, column, picked_), KeyEnter);
  EXPECT_EQ(pc_.KeysLeft(), 0u);  // no question, no editing
  EXPECT_FALSE(picked_);
  EXPECT_EQ(slot_.name, "X2CRNIMO17-12-2");
  EXPECT_EQ(column.texts[static_cast<std::size_t>(Element::kMo)], "2.10");
  EXPECT_EQ(Text(5, 5, 15, 30), "X2CRNIMO17-12-2 \n");
}

}  // namespace
}  // namespace dlx
