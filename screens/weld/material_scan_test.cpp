/*
 * Runs the material scan against an in-memory text screen and checks its rows, colours and cursor,
 * the picked name and what it gives back on return. A test fills the databases, installs the
 * key-wait hook, queues its keys and then calls the scan, which runs to its end within that one
 * call. The hook copies the screen whenever a key is awaited, so the course of the scan is read
 * afterwards: entry 0 is the empty search prompt, and the effect of a key shows in the entry after
 * the one that waited for it.
 */
#include "screens/weld/material_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/weld/classification.h"
#include "screens/kit/cursor.h"
#include "testing/weld_screen_fixture.h"

namespace dlx {
namespace {

using namespace testing_support;

// Points of the classic diagram and what the scan lists for them with the English text.
constexpr double kHexagonAndZone3[] = {22, 8};  // the hexagon wins over the zone
constexpr double kZones1And2[] = {5, 10};       // martensite, two zones
constexpr double kNoZone[] = {0, 0};            // ferrite + pearlite, in no zone
constexpr double kOutside[] = {41, 10};         // in no phase field

// The parameter is a reference to an array of exactly two values, so a point of another length
// does not compile.
Composition AtPoint(const double (&p)[2]) { return At(p[0], p[1]); }

// Names M01, M02, ... in the martensite field with two zones.
std::vector<MaterialRecord> Numbered(int count) {
  // The listing is in name order. The zero in M01 to M09 makes that the numeric order too; without
  // it M10 would come before M2.
  std::vector<MaterialRecord> records;
  for (int i = 1; i <= count; ++i) {
    records.push_back(Record((i < 10 ? "M0" : "M") + std::to_string(i), AtPoint(kZones1And2)));
  }
  return records;
}

class ScanTest : public WeldScreenTest {
 protected:
  // The three members have different names, so a test can tell which slot was renamed and which
  // two appear in the status line.
  ScanTest() {
    setup_.baseA = {"BASE-A", At(18, 8)};
    setup_.baseB = {"BASE-B", At(18, 10)};
    setup_.filler = {"FILL-F", At(23, 12)};
    DrawForm();
  }

  // The ratios that put the weld point on the replaced member, so a candidate's own
  // composition places its line.
  void WeldPointOn(MaterialRole role) {
    // For base B, share 1 and dilution 1 leave neither base A nor filler in the weld metal; for
    // the filler, dilution 0 leaves no base metal. With base A replaced, share 0 and dilution 1
    // leave A alone.
    setup_.shareB = role == MaterialRole::kBaseB ? 1.0 : 0.0;
    setup_.dilution = role == MaterialRole::kFiller ? 0.0 : 1.0;
  }

  // Does not reset `picked_` or `waits_`; a test that scans more than once has to do so itself.
  void Scan(MaterialRole role = MaterialRole::kBaseA) {
    WeldPointOn(role);
    ScanMaterials(kit_, text_, *databases_, setup_, role, picked_);
  }

  // Every screen as it stood when a key was waited for, and where the cursor was.
  void RecordScreens() {
    // Runs before the awaited key is taken, so an entry shows the result of the keys before it.
    // Calling this again replaces the hook: the tests that do so in a loop still get one entry per
    // wait.
    pc_.SetKeyWaitHook([this](const TextScreen& s) {
      waits_.push_back({ScreenText(s), AttrGrid(s, kAttrLegend), s.CursorColumn(), s.CursorRow()});
    });
  }
  // Rows are numbered from 1 and both ends are included, with the line break kept after each row.
  // `bottom` must not pass the last row, because a failed find plus 1 wraps to position 0.
  struct Wait {
    std::string text, attrs;
    int cursorColumn, cursorRow;
    std::string Rows(int top, int bottom) const { return Lines(text, top, bottom); }
    std::string AttrRows(int top, int bottom) const { return Lines(attrs, top, bottom); }
    static std::string Lines(const std::string& all, int top, int bottom) {
      std::size_t from = 0;
      // For rows 3 to 4 this passes two line breaks to reach the start of row 3; the second loop
      // passes two more and ends behind row 4.
      for (int i = 1; i < top; ++i) from = all.find('\n', from) + 1;
      std::size_t to = from;
      for (int i = top; i <= bottom; ++i) to = all.find('\n', to) + 1;
      return all.substr(from, to - from);
    }
  };

  std::string Context() const { return "Filler: FILL-F  Base B: BASE-B"; }

  WeldSetup setup_;
  bool picked_ = false;
  std::vector<Wait> waits_;
};

TEST_F(ScanTest, SearchPromptInItsBoxAndEscGivesTheFormBack) {
  Databases(Numbered(3), {});
  // The attribute is set to a known value before the copy of the form is taken, so that the checks
  // at the end can compare both.
  pc_.Screen().SetTextAttr(kit_.Attributes().NormalAttr);
  const TextScreenMemory form = pc_.Screen().Memory();
  RecordScreens();
  Type("ab\x1B");
  Scan();
  // One wait for each of the two letters and one for Esc, so the last entry shows both letters in
  // the field, already in upper case.
  ASSERT_EQ(waits_.size(), 3u);
  // The box starts at column 11 and its text at column 13. The prompt and its bracket take 38
  // columns, 13 to 50, which puts the field at column 51.
  EXPECT_EQ(waits_[2].Rows(8, 10),
            "          ┌─────────────────────────────────────────────────────────┐           \n"
            "          │ Scan names containing (empty = all): [AB             ]  │           \n"
            "          └─────────────────────────────────────────────────────────┘           \n");
  EXPECT_EQ(waits_[2].AttrRows(8, 10),
            "NNNNNNNNNNPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPNNNNNNNNNNN\n"
            "NNNNNNNNNNPPTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTPPPPPPPPPPPPPPPTPPPNNNNNNNNNNN\n"
            "NNNNNNNNNNPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPNNNNNNNNNNN\n");
  // The field starts right after the "[" and starts empty.
  EXPECT_EQ(waits_[0].cursorColumn, 51);
  EXPECT_EQ(waits_[0].cursorRow, 9);
  EXPECT_NE(waits_[0].Rows(9, 9).find("[               ]"), std::string::npos);
  EXPECT_EQ(pc_.Screen().Memory(), form);
  EXPECT_EQ(kit_.LastStatus(), "form status");
  EXPECT_EQ(pc_.Screen().TextAttr(), kit_.Attributes().NormalAttr);
  EXPECT_EQ(pc_.CursorShape(), kit_.StartCursorShape());
  EXPECT_EQ(kit_.WindowKind(), 1);
  EXPECT_FALSE(picked_);
  EXPECT_EQ(setup_.baseA.name, "BASE-A");
}

TEST_F(ScanTest, APromptAsWideAsTheScreenStaysOnIt) {
  // Slot 209 holds the search prompt.
  text_.SetSlot(209, std::string(80, 'p'));
  Databases(Numbered(1), {});
  RecordScreens();
  Type("m0123\x1B");
  Scan();
  // Five characters are typed into a field of four columns. The fifth still causes a wait but is
  // not entered, so the field ends as M012.
  ASSERT_EQ(waits_.size(), 6u);
  // Cut to 74 characters, the box spans columns 1 to 79; the field has the 4 columns left.
  EXPECT_EQ(waits_[5].Rows(9, 9), "│ " + std::string(74, 'p') + "M012\n");
  // Row 5 lies outside the box and must still show the form.
  EXPECT_EQ(waits_[5].Rows(5, 5).substr(0, 15), "  THE MAIN FORM");
}

TEST_F(ScanTest, EmptySearchListsEveryMaterialOfTheMembersDatabase) {
  // The records are given out of name order, and F-ONLY is in the filler database alone, so the
  // expected rows prove both the sorting and the choice of database.
  Databases({Record("C-LOW", AtPoint(kNoZone)), Record("B-ZONES", AtPoint(kZones1And2)),
             Record("A-HEX", AtPoint(kHexagonAndZone3)), Record("D-SIGMA", At(30, 20))},
            {Record("F-ONLY", AtPoint(kZones1And2))});
  // Makes sure that the point lies in the hexagon and in zone 3 (index 2) at once. Otherwise the
  // missing risk zones of A-HEX would not prove that the hexagon wins.
  ASSERT_TRUE(InClassicHexagon(kHexagonAndZone3[0], kHexagonAndZone3[1]));
  ASSERT_TRUE(ClassicZones(kHexagonAndZone3[0], kHexagonAndZone3[1])[2]);
  RecordScreens();
  Type("\r");
  Press(scan::kDown);
  Type("\r");
  Scan();
  ASSERT_EQ(waits_.size(), 3u);
  // A-HEX and D-SIGMA lie in the same phase field and differ in the ferrite share. A-HEX and C-LOW
  // both list no zone, one because of the hexagon and one because its point is in none.
  EXPECT_EQ(waits_[1].Rows(1, 7),
            "Candidates for base material A        Enter: take  Space: next page  Esc: stop  \n"
            "Material        Microstructure (Schaeffler)     Risk zones                      \n"
            "A-HEX           Austenite + ferrite (40.4 %)    none (favourable)               \n"
            "B-ZONES         Martensite                      cold cracking, hot cracking     \n"
            "C-LOW           Ferrite + pearlite              none (favourable)               \n"
            "D-SIGMA         Austenite + ferrite (8.6 %)     sigma phase                     \n"
            "                                                                                \n");
  EXPECT_EQ(waits_[1].Rows(25, 25),
            "Enter: take  Esc: back   Filler: FILL-F  Base B: BASE-B                         \n");
  // Line 1 selected: a highlighted line shows the panel colour, a normal one the panel title colour.
  EXPECT_EQ(waits_[1].AttrRows(1, 7),
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPN\n"
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHN\n"
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n");
  // After Down the first line is no longer selected. A candidate without zones goes from P to H
  // when it loses the selection, one with zones from T to N, so both properties can be read from
  // the colour. Column 80 keeps the normal colour.
  EXPECT_EQ(waits_[2].AttrRows(3, 4),
            "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHN\n"
            "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n");
  EXPECT_TRUE(picked_);
  EXPECT_EQ(setup_.baseA.name, "B-ZONES");
  EXPECT_EQ(setup_.baseA.composition, At(18, 8));  // only the name changes
  EXPECT_EQ(kit_.LastStatus(), "form status");
  EXPECT_EQ(Text(5, 5, 1, 16), "  THE MAIN FORM \n");
}

TEST_F(ScanTest, TheReplacedMemberChoosesDatabaseHeadingAndContext) {
  struct Case {
    MaterialRole role;
    const char* listed;
    const char* heading;
    const char* status;
  };
  // The status line names the two members that stay in place, never the one being replaced.
  const Case cases[] = {
      {MaterialRole::kBaseA, "IN-BASE", "Candidates for base material A",
       "Enter: take  Esc: back   Filler: FILL-F  Base B: BASE-B"},
      {MaterialRole::kBaseB, "IN-BASE", "Candidates for base material B",
       "Enter: take  Esc: back   Filler: FILL-F  Base A: BASE-A"},
      {MaterialRole::kFiller, "IN-FILLER", "Candidates for filler metal   ",
       "Enter: take  Esc: back   Base A: BASE-A  Base B: BASE-B"},
  };
  // Different names in the two databases show which one was read.
  Databases({Record("IN-BASE", AtPoint(kZones1And2))}, {Record("IN-FILLER", AtPoint(kZones1And2))});
  const WeldSetup before = setup_;
  for (const Case& c : cases) {
    // A pick renames a member and sets the flag, so both go back to their starting state before
    // the next role.
    setup_ = before;
    waits_.clear();
    picked_ = false;
    RecordScreens();
    Type("IN\r\r");
    Scan(c.role);
    ASSERT_EQ(waits_.size(), 4u);
    // The filler heading is shorter by three characters; its trailing blanks bring it to the 30
    // characters compared.
    EXPECT_EQ(waits_[3].Rows(1, 1).substr(0, 30), std::string(c.heading).substr(0, 30));
    EXPECT_EQ(waits_[3].Rows(3, 3).substr(0, 16), (std::string(c.listed) + "                ").substr(0, 16));
    EXPECT_EQ(waits_[3].Rows(25, 25).substr(0, 55), c.status);
    EXPECT_TRUE(picked_);
    const WeldSetup& s = setup_;
    const std::vector<std::string> names = {s.baseA.name, s.baseB.name, s.filler.name};
    std::vector<std::string> expected = {"BASE-A", "BASE-B", "FILL-F"};
    // Relies on the roles being numbered from 1 in the order base A, base B, filler, which is also
    // the order of the two name lists.
    expected[static_cast<std::size_t>(c.role) - 1] = c.listed;
    EXPECT_EQ(names, expected);
  }
}

TEST_F(ScanTest, NoCandidateSaysSoAndReturnsAfterAKey) {
  Databases(Numbered(3), {});
  RecordScreens();
  Type("zz\r");
  // This key only dismisses the message. It must be consumed, hence no keys left afterwards.
  Type("q");
  Scan();
  EXPECT_EQ(pc_.KeysLeft(), 0u);
  ASSERT_EQ(waits_.size(), 4u);
  std::string blankRows;
  // Rows 3 to 9 of the list area stay blank, and the 28 characters of the message stand centred in
  // row 10 between 24 and 28 blanks.
  for (int row = 3; row < 10; ++row) blankRows += std::string(80, ' ') + "\n";
  EXPECT_EQ(waits_[3].Rows(3, 10),
            blankRows + std::string(24, ' ') + "No (further) material found." + std::string(28, ' ') + "\n");
  EXPECT_EQ(waits_[3].AttrRows(10, 10), std::string(80, 'N') + "\n");
  EXPECT_EQ(waits_[3].Rows(25, 25), "Any key: back   Filler: FILL-F  Base B: BASE-B" + std::string(34, ' ') + "\n");
  EXPECT_FALSE(picked_);
  EXPECT_EQ(kit_.LastStatus(), "form status");
}

// Fits only candidates at the point with zones 1 and 2. The name fills 16 columns and each of the
// two texts 32, which makes 80.
std::string ListLine(const std::string& name) {
  std::string line = name;
  line.resize(16, ' ');
  line += "Martensite                      cold cracking, hot cracking     \n";
  return line;
}

TEST_F(ScanTest, ExactlyTwentyTwoCandidatesFillOnePageAndThenNothingFurther) {
  Databases(Numbered(22), {});
  RecordScreens();
  // Enter accepts the empty search and the blank asks for the next page.
  Type("\r ");
  Type("q");
  Scan();
  EXPECT_EQ(pc_.KeysLeft(), 0u);
  // The scan waits as soon as 22 lines are filled, before it is known whether another candidate
  // exists. Only the blank makes it look further, find nothing and show the message.
  ASSERT_EQ(waits_.size(), 3u);
  std::string page;
  for (const MaterialRecord& r : Numbered(22)) page += ListLine(r.name.Str());
  EXPECT_EQ(waits_[1].Rows(3, 24), page);
  EXPECT_EQ(waits_[1].AttrRows(3, 4), std::string(79, 'T') + "N\n" + std::string(80, 'N') + "\n");
  // The status line still tells that the scan runs.
  EXPECT_EQ(waits_[1].Rows(25, 25).substr(0, 22), "Scanning - unchanged: ");
  EXPECT_EQ(waits_[2].Rows(10, 10).substr(24, 28), "No (further) material found.");
  // The full page is cleared before the message appears.
  EXPECT_EQ(waits_[2].Rows(3, 3), std::string(80, ' ') + "\n");
  EXPECT_EQ(waits_[2].Rows(25, 25).substr(0, 16), "Any key: back   ");
  EXPECT_FALSE(picked_);
}

TEST_F(ScanTest, TheTwentyThirdCandidateIsSelectedAtOnceOnThePageAfter) {
  Databases(Numbered(23), {});
  RecordScreens();
  Type("\r ");
  Press(scan::kUp);
  Press(scan::kDown);
  Type("\r");
  Scan();
  ASSERT_EQ(waits_.size(), 5u);
  const std::string secondPage = ListLine("M23") + std::string(80, ' ') + "\n";
  // With a single line on the page, Up and Down both wrap back to it, so the three waits look the
  // same.
  for (std::size_t wait = 2; wait < 5; ++wait) {
    EXPECT_EQ(waits_[wait].Rows(3, 4), secondPage) << wait;
    EXPECT_EQ(waits_[wait].AttrRows(3, 3), std::string(79, 'T') + "N\n") << wait;
  }
  // The list ended before the page was full, so the status line now offers take and back instead
  // of the running scan.
  EXPECT_EQ(waits_[2].Rows(25, 25).substr(0, 25), "Enter: take  Esc: back   ");
  EXPECT_TRUE(picked_);
  EXPECT_EQ(setup_.baseA.name, "M23");
}

TEST_F(ScanTest, UpAndDownWrapAroundThePage) {
  Databases(Numbered(22), {});
  RecordScreens();
  Type("\r");
  Press(scan::kUp);    // line 1 -> 22
  Press(scan::kUp);    // 22 -> 21
  Press(scan::kDown);  // 21 -> 22
  Press(scan::kDown);  // 22 -> 1
  Press(scan::kDown);  // 1 -> 2
  Type("\r");
  Scan();
  ASSERT_EQ(waits_.size(), 7u);
  const auto selectedRows = [&](std::size_t wait) {
    std::string rows;
    for (int row = 3; row <= 24; ++row) {
      if (waits_[wait].AttrRows(row, row)[0] == 'T') rows += std::to_string(row - 2) + " ";
    }
    return rows;
  };
  EXPECT_EQ(selectedRows(1), "1 ");
  EXPECT_EQ(selectedRows(2), "22 ");
  EXPECT_EQ(selectedRows(3), "21 ");
  EXPECT_EQ(selectedRows(4), "22 ");
  EXPECT_EQ(selectedRows(5), "1 ");
  EXPECT_EQ(selectedRows(6), "2 ");
  EXPECT_EQ(setup_.baseA.name, "M02");
}

TEST_F(ScanTest, EscOnAFullPageEndsWithoutPickOrEndOfListMessage) {
  Databases(Numbered(23), {});
  pc_.Screen().SetTextAttr(kit_.Attributes().NormalAttr);
  const TextScreenMemory form = pc_.Screen().Memory();
  RecordScreens();
  Type("\r\x1B");
  Type("q");
  Scan();
  // The q stays unread: Esc on the full page returns at once, without looking for the 23rd
  // candidate or showing a message that needs a key.
  EXPECT_EQ(pc_.KeysLeft(), 1u);
  EXPECT_EQ(waits_.size(), 2u);
  EXPECT_FALSE(picked_);
  EXPECT_EQ(setup_.baseA.name, "BASE-A");
  EXPECT_EQ(pc_.Screen().Memory(), form);
  EXPECT_EQ(pc_.Screen().TextAttr(), kit_.Attributes().NormalAttr);
  EXPECT_EQ(pc_.CursorShape(), kit_.StartCursorShape());
}

TEST_F(ScanTest, AWeldPointOutsideTheDiagramStopsTheWholeScan) {
  Databases({Record("M1", AtPoint(kZones1And2)), Record("M2", AtPoint(kOutside)), Record("M3", AtPoint(kZones1And2))},
            {});
  RecordScreens();
  Type("\r");
  Type("\r");  // the one key press; it picks nothing
  Type("q");
  Scan();
  EXPECT_EQ(pc_.KeysLeft(), 1u);
  ASSERT_EQ(waits_.size(), 2u);
  // M1 was listed before the scan reached M2 and stays visible under the message, but it can no
  // longer be taken.
  EXPECT_EQ(waits_[1].Rows(3, 3), ListLine("M1"));
  EXPECT_EQ(waits_[1].Rows(13, 13),
            " Weld point outside the Schaeffler diagram - scan stopped (any key)" + std::string(13, ' ') + "\n");
  EXPECT_EQ(waits_[1].AttrRows(13, 13), "N" + std::string(66, 'F') + std::string(13, 'N') + "\n");
  EXPECT_FALSE(picked_);
  // The table is left where the scan stopped: right after the outside candidate.
  MaterialRecord next;
  ASSERT_TRUE(databases_->Base().NextRecord(next));
  EXPECT_EQ(next.name.Str(), "M3");
}

TEST_F(ScanTest, PhaseAndZoneTextsAreCutTo29Characters) {
  // Slot 3 is the name of the martensite field and slot 78 the text between two zones.
  text_.SetSlot(3, "Martensite of a very long name indeed");  // field 2
  text_.SetSlot(78, " and also ");
  Databases({Record("LONG", AtPoint(kZones1And2))}, {});
  RecordScreens();
  Type("\r");
  Scan();
  ASSERT_EQ(waits_.size(), 2u);
  // Both texts stop after 29 characters, and three blanks fill the rest of the 32 columns.
  EXPECT_EQ(waits_[1].Rows(3, 3), "LONG            Martensite of a very long nam   cold cracking and also hot cr   \n");
}

TEST_F(ScanTest, SearchIsACaseSensitivePartOfTheName) {
  Databases({Record("316L", AtPoint(kZones1And2)), Record("x304l", AtPoint(kZones1And2)),
             Record("1.4301 304", AtPoint(kZones1And2)), Record("304", AtPoint(kZones1And2))},
            {});
  struct Case {
    const char* typed;
    std::vector<std::string> listed;
  };
  // Typed letters become upper case, so "l" finds 316L and not x304l.
  const Case cases[] = {
      {"l\r", {"316L"}}, {"304\r", {"1.4301 304", "304", "x304l"}}, {"\r", {"1.4301 304", "304", "316L", "x304l"}}};
  for (const Case& c : cases) {
    waits_.clear();
    RecordScreens();
    Type(c.typed);
    Scan();
    std::string expected;
    for (const std::string& name : c.listed) expected += ListLine(name);
    // One blank row after the expected names proves that nothing else was listed.
    expected += std::string(80, ' ') + "\n";
    EXPECT_EQ(waits_.back().Rows(3, 3 + static_cast<int>(c.listed.size())), expected) << c.typed;
  }
}

TEST_F(ScanTest, NamesWithControlBytesAreShownAsGlyphsAndPickedAsTheyAre) {
  // The literal is split because a hexadecimal escape takes in all hex digits that follow;
  // unsplit, the last A would become part of the escape before it.
  const std::string name =
      "\x01\x1B\x07\x7F\x84\x9A"
      "A";
  Databases({Record(name, AtPoint(kNoZone))}, {});
  RecordScreens();
  Type("\r\r");
  Scan();
  ASSERT_EQ(waits_.size(), 2u);
  // Bytes such as 1B and 07 must appear as glyphs of one column each, or the columns after the
  // name would shift.
  EXPECT_EQ(waits_[1].Rows(3, 3), "☺←•⌂äÜA         Ferrite + pearlite              none (favourable)               \n");
  EXPECT_EQ(waits_[1].AttrRows(3, 3), std::string(79, 'P') + "N\n");
  EXPECT_TRUE(picked_);
  EXPECT_EQ(setup_.baseA.name, name);
}

}  // namespace
}  // namespace dlx
