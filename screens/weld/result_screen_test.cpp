/*
 * Runs the result screen and the layer loop against a simulated PC: each test queues its keys
 * first, calls the screen, which returns only once the keys have led out of it, and then checks
 * what was left behind. What stood on the screen in between can be seen only through the key wait
 * hook, because leaving puts the form back. The loop ends only on Esc or an offered F3, so a queue
 * that has run empty must count as Esc, and many tests rely on that instead of typing one. Counts
 * of waits therefore include that last one. The fixtures for storing and for layers build on the
 * first one, sharing its joint, its two small databases and its form.
 */
#include "screens/weld/result_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/number_text.h"
#include "core/weld/classification.h"
#include "core/weld/evaluate_joint.h"
#include "core/weld/mixing.h"
#include "screens/kit/cursor.h"
#include "screens/materials/material_editor.h"
#include "testing/test_compositions.h"
#include "testing/weld_screen_fixture.h"

namespace dlx {
namespace {

using namespace testing_support;

// The visible state a screen must leave as it found it.
struct LeftBehind {
  // Characters and attributes together, so a wrong colour counts as a difference even where the
  // text is the same.
  TextScreenMemory memory;
  // The kit's own record of the status text, kept apart from the picture of it in the memory;
  // restoring the picture alone would leave this one wrong.
  std::string lastStatus;
  std::uint8_t attr;
  std::uint16_t cursorShape;
  int windowKind;
};

// The screens are compared as text first, because a difference there is readable in the failure
// message, and then as whole memory, which also catches attributes.
void ExpectLeftAsFound(const LeftBehind& now, const LeftBehind& before) {
  EXPECT_EQ(ScreenText(TextScreenFrom(now.memory)), ScreenText(TextScreenFrom(before.memory)));
  EXPECT_EQ(now.memory, before.memory);
  EXPECT_EQ(now.lastStatus, before.lastStatus);
  EXPECT_EQ(now.attr, before.attr);
  EXPECT_EQ(now.cursorShape, before.cursorShape);
  EXPECT_EQ(now.windowKind, before.windowKind);
}

// The joint is two unlike base materials under different names, so no further layer is offered
// unless a test makes the names equal. The base and filler databases start with one record each,
// so a newly stored weld metal is expected as record 1 of the base table.
class ResultScreenTest : public WeldScreenTest {
 protected:
  ResultScreenTest() {
    // The eighth figure is nitrogen in ppm. It reaches the pitting table as a percentage: 500 ppm
    // is 0.05 %, giving 18.2 + 16 x 0.05 = 19.00 and 18.2 + 27 x 0.05 = 19.55 for this steel.
    setup_.baseA = {"1.4301", Analysis(0.04, 0.5, 1.4, 18.2, 8.6, 0, 0, 500, 0.3)};
    setup_.baseB = {"S235JR", Analysis(0.17, 0.2, 1.2, 0.1, 0.1, 0, 0, 80, 0.2)};
    setup_.filler = {"1.4332", Analysis(0.02, 0.8, 1.5, 23.5, 12.5, 0.1, 0, 700, 0.1)};
    Databases({Record("OLD", At(18, 8))}, {Record("FILLER", At(20, 10))});
    DrawForm();
  }

  // All three members at one point of the classic diagram, so that the weld point is there.
  void AllAt(double chromium, double nickel) {
    // With all three compositions equal, mixing them in any shares gives the same composition
    // again, so neither the share of B nor the dilution moves the weld point.
    setup_.baseA.composition = setup_.baseB.composition = setup_.filler.composition = At(chromium, nickel);
  }

  // Keys and hooks must be in place before this call, as it returns only when the screen is left.
  // The evaluation goes into the member first, so a test can still examine it afterwards.
  bool Show(int layer = 0) {
    result_ = EvaluateJoint(setup_);
    return ShowWeldResult(kit_, text_, *databases_, layer, setup_, result_, actions_);
  }

  // Every screen as it stood when a key was waited for.
  void RecordScreens() {
    // Copies the memory at each wait, the first copy being the freshly drawn screen before any key
    // has acted. Setting another hook later in a test replaces this one.
    pc_.SetKeyWaitHook([this](const TextScreen& s) { screens_.push_back(s.Memory()); });
  }
  // Rows and columns count from 1 and both ends are included. A wait that did not happen makes
  // at() throw, so the test fails instead of reading past the list.
  std::string Shown(std::size_t wait, int top, int bottom, int left = 1, int right = kScreenColumns) {
    return ScreenText(TextScreenFrom(screens_.at(wait)), top, bottom, left, right);
  }

  // Returns copies, so a state taken before a call is not changed by what the call draws.
  LeftBehind State() const {
    return {pc_.Screen().Memory(), kit_.LastStatus(), pc_.Screen().TextAttr(), pc_.CursorShape(), kit_.WindowKind()};
  }

  // Share and dilution keep their defaults, which the expected weld metal shows to be half of each
  // base at 30 % dilution. For nitrogen that is 0.7 x 700 + 0.3 x (500 + 80) / 2 = 577 ppm.
  WeldSetup setup_;
  WeldResult result_;
  // All actions start out empty, so F1, F4 and F10 do nothing, and the key help does not name F4,
  // until a test plugs one in.
  ResultScreenActions actions_;
  std::vector<TextScreenMemory> screens_;
};

// Compares rows 5 to 25 character by character and colour by colour. Row 5 is included because a
// layer title would be written there: for layer 0 the form's own line must still show through.
TEST_F(ResultScreenTest, ThreePanelsOverTheForm) {
  std::string screen, attrs;
  std::uint16_t cursor = 0;
  // Text, colours and cursor have to be taken here: by the time the call returns, the form is back
  // and the cursor is shown again.
  pc_.SetKeyWaitHook([&](const TextScreen& s) {
    screen = ScreenText(s, 5, 25);
    attrs = AttrGrid(s, kAttrLegend, 5, 25);
    cursor = pc_.CursorShape();
  });
  EXPECT_FALSE(Show());
  EXPECT_EQ(screen,
            "  THE MAIN FORM                                                                 \n"
            " ┌ Schaeffler ─────────────────────────┐┌ DeLong ─────────────────────────────┐ \n"
            " │ Microstructure:                     ││ Ferrite number (FN): 5.0            │ \n"
            " │ Austenite + ferrite (5.5 %)         ││                                     │ \n"
            " │                                     ││ Ferrite content:     5.0 %          │ \n"
            " │ Risk zones:                         │├ Pitting resistance ─────────────────┤ \n"
            " │ none (favourable)                   ││        Material   PRE 16N   PRE 27N │ \n"
            " │                                     ││          1.4301     19.00     19.55 │ \n"
            " ├ WRC-1992 ───────────────────────────┤│          S235JR      0.23      0.32 │ \n"
            " │ Ferrite number (FN): 5.1            ││          1.4332     24.95     25.80 │ \n"
            " │                                     ││      Weld metal     20.35     21.04 │ \n"
            " └─────────────────────────────────────┘└─────────────────────────────────────┘ \n"
            " ┌ Weld metal in % by mass, N in ppm ─────────────────────────────────────────┐ \n"
            " │                                                                            │ \n"
            " │      C    Si    Mn    Cr    Ni    Mo    Nb    Cu N ppm  Cr-eq  Ni-eq       │ \n"
            " │  0.046  0.66  1.44 19.20 10.06  0.07  0.00  0.14   577  20.26  12.14       │ \n"
            " │                                                         20.26  13.87       │ \n"
            " │                                                         19.27  12.84       │ \n"
            " └────────────────────────────────────────────────────────────────────────────┘ \n"
            "                                                                                \n"
            "F1: diagrams  F2: store weld metal  F10: print  Esc: back                       \n");
  // Titles, dividers and values in the panel title colour; labels and headings in the panel colour.
  EXPECT_EQ(attrs,
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTPPPPPPPPPPPPPPPTTTTTTTTTTTTTTTTTTTTTTTTPPPPPPPPPPPPPPPPPPPPPTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTPPPPPPPPPPPPPPPPPPPPPTTTTTTTTTTTTTTTTN\n"
            "NTTPPPPPPPPPPPTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTPPPPPPPPPPPPPPPTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTPPPPPPPPPPPPPPPTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTPPPPPPPPPPPPPPPPPPPPPTTTTTTTTTTTTTTTTTTPPPPPPPPPPPPPPPTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTPPPPPPPPPPPPPPPTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n"
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS\n");
  EXPECT_EQ(cursor, kHiddenCursorShape);
  // The panel cuts and splits its texts, so the unsplit text is checked at its source as well.
  EXPECT_EQ(ResultTextsOf(result_, text_).phaseText, "Austenite + ferrite (5.5 %)");
}

// No key is queued, so the screen is drawn and left at once. Window kind, attribute and cursor
// shape are first set to values that would give away a screen that resets them to its own.
TEST_F(ResultScreenTest, LeavingGivesTheFormBackAsItWas) {
  SetWindowKind(kit_, 4);  // a kind the screen does not use itself
  pc_.Screen().SetTextAttr(kit_.Attributes().NormalAttr);
  pc_.SetCursorShape(0x0E0F);
  // Hiding the cursor loses its current shape and showing it again uses the start shape, so both
  // are set alike for the comparison to hold.
  kit_.SetStartCursorShape(0x0E0F);
  LeftBehind before = State();
  EXPECT_FALSE(Show());
  EXPECT_EQ(pc_.KeysLeft(), 0u);
  // The field colour is made current on leaving, whatever was current on entry.
  before.attr = kit_.Attributes().FieldAttr;
  ExpectLeftAsFound(State(), before);
  EXPECT_EQ(Text(25, 25, 1, 12), "form status \n");
}

TEST_F(ResultScreenTest, KeysWithoutAnActionLeaveTheScreenAsItIs) {
  RecordScreens();
  // F3 (base names differ), F1 and F10 (no action plugged in), F5, F9, F8, PgDn, arrows, Enter, letters.
  for (const std::uint8_t scan :
       {scan::kF3, scan::kF1, scan::kF10, scan::kF5, scan::kF9, scan::kF8, scan::kPgDn, scan::kUp, scan::kDown}) {
    Press(scan);
  }
  Type("\rx \x15");  // Ctrl-U is Esc
  EXPECT_FALSE(Show());
  EXPECT_EQ(pc_.KeysLeft(), 0u);
  // Nine scan keys and the four typed characters make 13 waits. The last one is answered by
  // Ctrl-U, which leaves, so a key that left the screen early would show up as a smaller count.
  ASSERT_EQ(screens_.size(), 13u);
  for (std::size_t i = 1; i < screens_.size(); ++i) EXPECT_EQ(screens_[i], screens_[0]) << "after key " << i;
  // Slot 247 is the key help without a further layer and without notes, filled with blanks to the
  // 80 columns of the line.
  EXPECT_EQ(Shown(0, 25, 25), text_.Slot(247) + std::string(80 - text_.Slot(247).size(), ' ') + "\n");
}

// The action wrecks the screen, attribute and cursor as a change to graphics would, so the second
// wait matches the first only if the panels were saved before the action and restored after it.
// They are saved apart from the form, which must survive for the final return.
TEST_F(ResultScreenTest, F1RunsTheDiagramScreensAndBringsTheResultBack) {
  std::vector<JointPoints> shown;
  actions_.showDiagrams = [&](const WeldSetup& s, const WeldResult& r) {
    shown.push_back(r.Points(DiagramKind::kClassic));
    EXPECT_EQ(s.baseA.name, "1.4301");
    EXPECT_EQ(ResultTextsOf(r, text_).phaseText, "Austenite + ferrite (5.5 %)");
    pc_.Screen().SetTextAttr(0x07);  // stands for graphics mode
    pc_.Screen().ClrScr();
    pc_.SetCursorShape(kUnderlineCursorShape);
  };
  RecordScreens();
  Press(scan::kF1);
  EXPECT_FALSE(Show());
  ASSERT_EQ(shown.size(), 1u);
  // The expected points are worked out from the setup itself, not taken from the result, so this
  // also proves that the action received the evaluation of this very joint.
  const JointPoints expected =
      MakeJointPoints(DiagramKind::kClassic, ToContents(setup_.baseA.composition), ToContents(setup_.baseB.composition),
                      ToContents(setup_.filler.composition), setup_.shareB, setup_.dilution);
  EXPECT_EQ(shown[0].W.x, expected.W.x);
  EXPECT_EQ(shown[0].W.y, expected.W.y);
  EXPECT_EQ(shown[0].A.x, expected.A.x);
  ASSERT_EQ(screens_.size(), 2u);
  EXPECT_EQ(screens_[1], screens_[0]);
}

// Pressing the key twice shows that printing neither leaves the screen nor uses up the action. The
// three waits are the two F10 keys and the Esc that ends it.
TEST_F(ResultScreenTest, F10PrintsTheJointShownAndKeepsTheScreen) {
  int printed = 0;
  actions_.printReport = [&](const WeldSetup& s, const WeldResult& r, const ResultTexts& t) {
    ++printed;
    EXPECT_EQ(s.filler.name, "1.4332");
    EXPECT_EQ(r.joint.filler, s.filler.composition);
    EXPECT_EQ(t.zoneText, "none (favourable)");
  };
  RecordScreens();
  Press(scan::kF10);
  Press(scan::kF10);
  EXPECT_FALSE(Show());
  EXPECT_EQ(printed, 2);
  ASSERT_EQ(screens_.size(), 3u);
  EXPECT_EQ(screens_[2], screens_[0]);
}

// The text may have at most 80 characters; with a longer one the unsigned subtraction would wrap
// round to a huge count.
std::string StatusRow(std::string_view text) { return std::string(text) + std::string(80 - text.size(), ' ') + "\n"; }

TEST_F(ResultScreenTest, F4OpensTheNotesOfTheJointShownAndItsKeyHelpSaysSo) {
  std::vector<std::string> opened;
  actions_.showNotes = [&](const WeldSetup& s, const WeldResult& r) {
    opened.push_back(s.filler.name);
    EXPECT_EQ(r, result_);
  };
  RecordScreens();
  Press(scan::kF4);
  EXPECT_FALSE(Show());
  EXPECT_EQ(opened, (std::vector<std::string>{"1.4332"}));
  ASSERT_EQ(screens_.size(), 2u);
  EXPECT_EQ(screens_[1], screens_[0]);
  EXPECT_EQ(Shown(0, 25, 25), StatusRow("F1: diagrams  F2: store weld metal  F4: notes  F10: print  Esc: back"));

  // Equal names are what makes F3 available, so the same screen now needs the help line that names
  // both F3 and F4. The hook is still set, hence only the list of screens is emptied.
  setup_.baseB = setup_.baseA;  // further layers offered
  screens_.clear();
  EXPECT_FALSE(Show());
  EXPECT_EQ(Shown(0, 25, 25), StatusRow("F1: diagrams  F2: store  F3: next layer  F4: notes  F10: print  Esc: back"));
}

TEST_F(ResultScreenTest, ALanguageFileWithoutTheNotesKeyHelpKeepsItsOwn) {
  // Copies only the numbered slots up to kTextSlotCount. The assertion below makes sure that slot
  // 343 is really absent from the copy; otherwise the fallback would not be reached and the test
  // would prove nothing.
  LangText old;
  for (int n = 1; n <= kTextSlotCount; ++n) old.SetSlot(n, text_.Slot(n));  // an original file's slots
  ASSERT_FALSE(old.OwnSlot(343));
  int opened = 0;
  actions_.showNotes = [&](const WeldSetup&, const WeldResult&) { ++opened; };
  RecordScreens();
  Press(scan::kF4);
  result_ = EvaluateJoint(setup_);
  // Called directly because Show() would pass the full texts. F4 must still open the notes, while
  // the status line falls back to slot 247, which does not mention it.
  EXPECT_FALSE(ShowWeldResult(kit_, old, *databases_, 0, setup_, result_, actions_));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Shown(0, 25, 25), text_.Slot(247) + std::string(80 - text_.Slot(247).size(), ' ') + "\n");
}

// Empties the name of one member at a time. The check for names comes before anything is drawn or
// set, so even the attribute and the cursor must be untouched, unlike for a weld point outside the
// diagram.
TEST_F(ResultScreenTest, AMemberWithoutMaterialShowsNothing) {
  for (MaterialSlot WeldSetup::*member : {&WeldSetup::baseA, &WeldSetup::baseB, &WeldSetup::filler}) {
    WeldSetup setup = setup_;
    (setup.*member).name.clear();
    const LeftBehind before = State();
    Type("x");
    EXPECT_FALSE(ShowWeldResult(kit_, text_, *databases_, 0, setup, EvaluateJoint(setup), actions_));
    EXPECT_EQ(pc_.KeysLeft(), 1u);  // no key read
    ExpectLeftAsFound(State(), before);
    // Takes the unread key out of the queue; without this the next round would find two keys left
    // instead of one.
    ReadKeyCode(pc_);
  }
}

// The screen draws nothing here but still makes the field colour current and shows the cursor. The
// normal colour and a hidden cursor are set beforehand so that both changes can be seen.
TEST_F(ResultScreenTest, AWeldPointOutsideTheClassicDiagramShowsNothing) {
  AllAt(41, 10);
  pc_.Screen().SetTextAttr(kit_.Attributes().NormalAttr);
  HideCursor(kit_);
  const TextScreenMemory before = pc_.Screen().Memory();
  Type("x");
  EXPECT_FALSE(Show());
  EXPECT_EQ(pc_.KeysLeft(), 1u);
  EXPECT_EQ(pc_.Screen().Memory(), before);
  EXPECT_EQ(pc_.Screen().TextAttr(), kit_.Attributes().FieldAttr);
  EXPECT_EQ(pc_.CursorShape(), kit_.StartCursorShape());
  EXPECT_EQ(kit_.LastStatus(), "form status");
  EXPECT_TRUE(result_.Outside());
  // An evaluation outside the diagram yields texts that are all empty, yet it still carries the
  // joint it was made from, as the next check shows.
  EXPECT_EQ(ResultTextsOf(result_, text_), ResultTexts{});
  EXPECT_EQ(result_.joint.filler, setup_.filler.composition);
}

// A text of `length` characters that shows where it was split.
std::string Numbered(std::size_t length) {
  // The letters repeat after 26, so the character at index 32, the first of the second row, is a g
  // (32 - 26 = 6).
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST_F(ResultScreenTest, PhaseAndZoneTextsSplitAfter32Characters) {
  struct Case {
    std::size_t length;
    std::string row1, row2;  // columns 3 to 40 of the two rows
  };
  // The text area of the left panel runs from column 4 to 39, which is 36 columns; the captured
  // rows add the blank in column 3 and the frame in column 40.
  const std::string blank(36, ' ');
  // At 31 characters the text stays on one row. At 32 it is already split, but the remainder is
  // empty, so it looks the same; 33 is the first length that shows a second row. Of 80 characters,
  // 48 are left for the second row and 36 of them fit.
  const Case cases[] = {
      {31, Numbered(31) + "     ", blank},
      {32, Numbered(32) + "    ", blank},
      {33, Numbered(32) + "    ", std::string("g").append(35, ' ')},  // not "g" + string: GCC 12 bug 105329
      // What would cross the frame is cut at the panel's edge.
      {80, Numbered(32) + "    ", Numbered(80).substr(32, 36)},
  };
  for (const Case& c : cases) {
    std::string rows;
    // Rows 8 and 9 hold the phase text, row 10 the label of the zones, rows 11 and 12 the zone
    // text. One capture thus serves both halves of the loop, each reading its own part.
    pc_.SetKeyWaitHook([&](const TextScreen& s) { rows = ScreenText(s, 8, 12, 3, 40); });
    // Field 2, zones 1 and 2: the phase text is the field's name alone.
    text_.SetSlot(3, Numbered(c.length));
    AllAt(5, 10);
    Show();
    // Takes everything up to the second line break, the two phase rows. The counterpart for the
    // zones starts after the third line break, which skips the label.
    EXPECT_EQ(rows.substr(0, rows.find('\n', rows.find('\n') + 1) + 1), " " + c.row1 + "│\n " + c.row2 + "│\n")
        << c.length;
    // In the central hexagon the zone text is text slot 226.
    text_.SetSlot(226, Numbered(c.length));
    AllAt(20, 10);
    Show();
    EXPECT_EQ(rows.substr(rows.find('\n', rows.find('\n', rows.find('\n') + 1) + 1) + 1),
              " " + c.row1 + "│\n " + c.row2 + "│\n")
        << c.length;
  }
}

TEST_F(ResultScreenTest, DeLongValuesBesideTheirLabels) {
  struct Case {
    double chromium, nickel;
    std::string fnRow, percentRow;  // columns 43 to 78 of rows 7 and 9
  };
  // The reading is computed here so that the expected row need not repeat its digits. The bounds
  // 16 and 18 guarantee a number four characters wide at one decimal, which the 11 blanks after it
  // rely on to fill the 36 columns.
  const FerriteReading band9 = DeLongFerrite(25, 16.3);
  ASSERT_EQ(band9.band, 9);
  ASSERT_GT(band9.fn, 16);
  ASSERT_LT(band9.fn, 18);
  const Case cases[] = {
      {25, 16.3, "Ferrite number (FN): " + FormatFixed(band9.fn, {.decimals = 1}) + "           ",
       "Ferrite content:     > 13.8 %       "},
      // Outside every DeLong band while the classic results stand.
      {5, 10, "Ferrite number (FN): out of range   ", "Ferrite content:     out of range   "},
  };
  for (const Case& c : cases) {
    std::string fn, percent, phase;
    pc_.SetKeyWaitHook([&](const TextScreen& s) {
      fn = ScreenText(s, 7, 7, 43, 78);
      percent = ScreenText(s, 9, 9, 43, 78);
      // Columns 4 to 20 hold the start of the phase text. It must not be blank, which shows that
      // leaving the DeLong bands does not suppress the results of the classic diagram.
      phase = ScreenText(s, 8, 8, 4, 20);
    });
    AllAt(c.chromium, c.nickel);
    Show();
    EXPECT_EQ(fn, c.fnRow + "\n") << c.chromium;
    EXPECT_EQ(percent, c.percentRow + "\n") << c.chromium;
    EXPECT_NE(phase, std::string(17, ' ') + "\n") << c.chromium;
  }
}

TEST_F(ResultScreenTest, NamesInThePittingTable) {
  // Only the name of base A changes and its composition stays, so the indices behind the name must
  // remain 19.00 and 19.55 in the same columns, however long the name is.
  struct Case {
    std::string name;
    std::string shown;  // columns 42 to 58 of row 12
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNO", " ABCDEFGHIJKLMNO "},
      {"304L", "            304L "},
      // A joint name of 80 characters from DILUMIX.DFT keeps to the 15 columns.
      {std::string(70, 'X') + "0123456789", " XXXXXXXXXXXXXXX "},
      // Control bytes and national letters of a database name show as their glyphs.
      {"\x01\x02\x1B\x07\x84\x9A", "          ☺☻←•äÜ "},
  };
  for (const Case& c : cases) {
    std::string row;
    pc_.SetKeyWaitHook([&](const TextScreen& s) { row = ScreenText(s, 12, 12, 42, 79); });
    setup_.baseA.name = c.name;
    Show();
    EXPECT_EQ(row, c.shown + "    19.00     19.55 │\n") << c.name;
  }
}

class StoreWeldMetalTest : public ResultScreenTest {
 protected:
  // The weld metal of the joint on the screen, as the base table must then hold it.
  Composition StoredWeldMetal() const { return TextToComposition(CompositionToText(result_.weldComposition)); }
};

// The name is typed in small letters and stored in capitals. The waits are F2, the seven typed
// keys and the closing Esc, nine in all, so index 1 is the field just opened, 7 the finished name
// and 8 the result screen again.
TEST_F(StoreWeldMetalTest, EnterStoresTheWeldMetalAsABaseMaterial) {
  const std::string fillerBefore = FileBytes(FillerPath());
  std::vector<std::string> statusLines;
  std::vector<int> cursorColumns;
  pc_.SetKeyWaitHook([&](const TextScreen& s) {
    statusLines.push_back(ScreenText(s, 25, 25));
    cursorColumns.push_back(s.CursorColumn());
  });
  Press(scan::kF2);
  Type("weld 1\r");
  EXPECT_FALSE(Show());
  MaterialTable& base = databases_->Base();
  ASSERT_EQ(base.Count(), 2u);
  EXPECT_EQ(base.Record(1).name.Str(), "WELD 1");
  EXPECT_EQ(base.Record(1).composition, StoredWeldMetal());
  // The file is nothing but records of a fixed size, so its length gives their number. The filler
  // file must keep every byte, as the weld metal goes to the base table only.
  EXPECT_EQ(FileBytes(BasePath()).size(), 2 * kMaterialRecordSize);
  EXPECT_EQ(FileBytes(FillerPath()), fillerBefore);
  EXPECT_EQ(databases_->Filler().Count(), 1u);

  // The field starts right after the prompt's "[", empty, in the status colour.
  ASSERT_EQ(statusLines.size(), 9u);
  EXPECT_EQ(statusLines[1], "Store weld metal as base material, name: [               ]  Esc: cancel         \n");
  // The prompt up to and including its bracket is 42 characters long, which puts the field in
  // column 43.
  EXPECT_EQ(cursorColumns[1], 43);
  EXPECT_EQ(statusLines[7], "Store weld metal as base material, name: [WELD 1         ]  Esc: cancel         \n");
  // Afterwards the result screen's status line is back.
  EXPECT_EQ(statusLines[8].substr(0, text_.Slot(247).size()), text_.Slot(247));
}

TEST_F(StoreWeldMetalTest, EscStoresNothing) {
  const std::string baseBefore = FileBytes(BasePath());
  std::uint8_t attrAfter = 0;
  // The hook overwrites the value at each wait, so what remains belongs to the last one, after the
  // name field was given up.
  pc_.SetKeyWaitHook([&](const TextScreen& s) { attrAfter = s.TextAttr(); });
  Press(scan::kF2);
  Type("ABC\x1B");
  EXPECT_FALSE(Show());
  EXPECT_EQ(databases_->Base().Count(), 1u);
  EXPECT_EQ(FileBytes(BasePath()), baseBefore);
  // Back on the result screen the attribute of the panels is current again, not the status colour.
  EXPECT_EQ(attrAfter, kit_.Attributes().PanelTitleAttr);
}

// Only Enter and Esc end the question. Any other key that ends the editing, such as F1 or Up,
// reopens the field with the text so far, and must not reach the result screen's own keys.
TEST_F(StoreWeldMetalTest, OtherEndingKeysOpenTheFieldAgainWithItsText) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> scansAfterAB;
    const char* typedAfter;
    const char* stored;
  };
  // Every opening replaces the text with the first character typed, as the first opening did.
  const Case cases[] = {
      {"F1 then type", {scan::kF1}, "C\r", "C"},
      {"F1 then a cursor key", {scan::kF1, scan::kRight}, "C\r", "ABC"},
      {"Up and Down", {scan::kUp, scan::kDown}, "\r", "AB"},
  };
  for (const Case& c : cases) {
    Press(scan::kF2);
    Type("AB");
    for (const std::uint8_t scan : c.scansAfterAB) Press(scan);
    Type(c.typedAfter);
    Show();
    // Each case stores a name not used before, so its record is appended and the last one in the
    // table is the one to check.
    EXPECT_EQ(databases_->Base().Record(databases_->Base().Count() - 1u).name.Str(), c.stored) << c.name;
  }
}

// The six characters of this prompt put the field in column 7. The three waits are F2, Enter in
// the field and the closing Esc.
TEST_F(StoreWeldMetalTest, APromptWithoutBracketHasTheFieldRightBehindIt) {
  text_.SetSlot(231, "Name: ");
  std::vector<int> columns;
  pc_.SetKeyWaitHook([&](const TextScreen& s) { columns.push_back(s.CursorColumn()); });
  Press(scan::kF2);
  Type("\r");
  Show();
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[1], 7);
  // An empty name is stored like any other.
  ASSERT_EQ(databases_->Base().Count(), 2u);
  EXPECT_EQ(databases_->Base().Record(1).name.Str(), "");
}

TEST_F(StoreWeldMetalTest, AnExistingNameIsOverwrittenOnlyAfterYes) {
  // The refusal has to come first: both rounds share one table, and once Y has replaced the
  // composition of OLD, the check after n could no longer hold.
  for (const char* answer : {"n", "Y"}) {
    std::string question;
    pc_.SetKeyWaitHook([&](const TextScreen& s) {
      // Keeps the first status line that asks the question and ignores the prompts and key help
      // seen at other waits.
      if (question.empty() && ScreenText(s, 25, 25).starts_with("Material OLD")) question = ScreenText(s, 25, 25);
    });
    Press(scan::kF2);
    Type("old\r");
    Type(answer);
    Show();
    EXPECT_EQ(question.substr(0, 49), "Material OLD already exists. Overwrite it? (Y/N) ") << answer;
    // Overwriting replaces the record in place, so the count stays at one for either answer.
    ASSERT_EQ(databases_->Base().Count(), 1u);
    EXPECT_EQ(databases_->Base().Record(0).composition == StoredWeldMetal(), *answer == 'Y') << answer;
  }
}

// A prompt of 80 characters would put the field beyond the line. It is held at column 80 with a
// width of 80 - 80 + 1 = 1, so of the three letters typed only X is kept. A scroll would have
// moved the top frame out of row 6.
TEST_F(StoreWeldMetalTest, APromptFillingTheStatusLineDoesNotScrollTheScreen) {
  text_.SetSlot(231, std::string(80, 'p'));
  std::string panelsTop;
  pc_.SetKeyWaitHook([&](const TextScreen& s) { panelsTop = ScreenText(s, 6, 6, 1, 13); });
  Press(scan::kF2);
  Type("xyz\r");
  Show();
  EXPECT_EQ(panelsTop, " ┌ Schaeffler\n");
  // The field keeps to the last column of the line.
  ASSERT_EQ(databases_->Base().Count(), 2u);
  EXPECT_EQ(databases_->Base().Record(1).name.Str(), "X");
}

TEST_F(StoreWeldMetalTest, AFullTableStoresNothingAndGivesTheStatusLineBack) {
  std::vector<MaterialRecord> full;
  // Appended: a literal + std::string trips GCC 12's false -Wrestrict at -O3 (bug 105329).
  for (int i = 0; i < 800; ++i) full.push_back(Record(std::string("M").append(std::to_string(1000 + i)), At(18, 8)));
  // Replaces the two small databases of the fixture; 800 records fill the table.
  Databases(full, {});
  const std::string before = FileBytes(BasePath());
  std::vector<std::string> status;
  pc_.SetKeyWaitHook([&](const TextScreen& s) { status.push_back(ScreenText(s, 25, 25, 1, 40)); });
  Press(scan::kF2);
  // The x is typed against the refusal message and does not dismiss it, the Esc does, and the
  // second Esc leaves the result screen. If x were enough, the first Esc would already leave and
  // there would be seven waits, not eight.
  Type("NEW\rx\x1B");
  Type("\x1B");
  Show();
  EXPECT_EQ(databases_->Base().Count(), 800u);
  EXPECT_EQ(FileBytes(BasePath()), before);
  ASSERT_EQ(status.size(), 8u);
  EXPECT_EQ(status[5], "Database full (800 materials): material \n");
  EXPECT_EQ(status[7], "F1: diagrams  F2: store weld metal  F10:\n");
}

class WeldLayersTest : public ResultScreenTest {
 protected:
  // Holds copies, because the layer loop overwrites the same setup for each further layer and
  // references would all end up showing the final state.
  struct JointSeen {
    std::string nameA, nameB, filler;
    Composition compositionA, compositionB, weld;
  };
  // F10 notes the joint of each screen.
  void NoteJoints() {
    actions_.printReport = [this](const WeldSetup& s, const WeldResult& r, const ResultTexts&) {
      joints_.push_back(
          {s.baseA.name, s.baseB.name, s.filler.name, s.baseA.composition, s.baseB.composition, r.weldComposition});
    };
  }
  // Works on the member itself, so the tests can check what the loop leaves in it.
  void Run() { RunWeldLayers(kit_, text_, *databases_, setup_, actions_); }
  std::vector<JointSeen> joints_;
};

// On each screen F10 notes the joint before F3 moves on. Each further layer must have the weld
// metal of the one before as both of its base materials, with the filler unchanged.
TEST_F(WeldLayersTest, F3StacksLayersOntoTheWeldMetalAndPutsTheJointBack) {
  setup_.baseB.name = setup_.baseA.name;
  const WeldSetup before = setup_;
  NoteJoints();
  RecordScreens();
  for (int layer = 0; layer < 2; ++layer) {
    Press(scan::kF10);
    Press(scan::kF3);
  }
  Press(scan::kF10);
  Type("\x1B");
  Run();
  ASSERT_EQ(joints_.size(), 3u);
  EXPECT_EQ(joints_[0].nameA, "1.4301");
  EXPECT_EQ(joints_[0].compositionA, before.baseA.composition);
  for (std::size_t layer = 1; layer < 3; ++layer) {
    // The bases are named after the layer they came from, one less than the layer being welded:
    // the screen titled Layer 2 has bases called Layer 1.
    const std::string name = "Layer " + std::to_string(layer);
    EXPECT_EQ(joints_[layer].nameA, name);
    EXPECT_EQ(joints_[layer].nameB, name);
    EXPECT_EQ(joints_[layer].filler, "1.4332");
    EXPECT_EQ(joints_[layer].compositionA, joints_[layer - 1].weld);
    EXPECT_EQ(joints_[layer].compositionB, joints_[layer - 1].weld);
  }
  // Each layer moves closer to the filler. At 30 % dilution chromium goes from about 19.2 to 0.7 x
  // 23.5 + 0.3 x 19.2 = 22.2 and then to about 23.1.
  EXPECT_NE(joints_[2].weld, joints_[1].weld);

  // Waits: F10 and F3 on each of the first two screens, F10 and Esc on the third.
  ASSERT_EQ(screens_.size(), 6u);
  EXPECT_EQ(Shown(0, 5, 5), "  THE MAIN FORM" + std::string(65, ' ') + "\n");
  // Waits 2 and 4 are the first ones on the second and third screen. The title is centred, its
  // leading blank falling in column 35, so the word starts in column 36.
  EXPECT_EQ(Shown(2, 5, 5, 30, 50), "      Layer 2        \n");
  EXPECT_EQ(Shown(4, 5, 5, 30, 50), "      Layer 3        \n");
  EXPECT_EQ(Shown(4, 12, 13, 42, 58), "         Layer 2 \n         Layer 2 \n");
  // Slot 246 is the key help that names F3; it still applies here because both bases of a further
  // layer carry the same name.
  EXPECT_EQ(Shown(4, 25, 25).substr(0, text_.Slot(246).size()), text_.Slot(246));

  EXPECT_EQ(setup_.baseA.name, before.baseA.name);
  EXPECT_EQ(setup_.baseB.name, before.baseB.name);
  EXPECT_EQ(setup_.baseA.composition, before.baseA.composition);
  EXPECT_EQ(setup_.baseB.composition, before.baseB.composition);
  EXPECT_EQ(setup_.filler.composition, before.filler.composition);
  // The loop puts back only the two base materials, so these checks also require that preparing a
  // layer leaves the filler, the share and the dilution alone.
  EXPECT_EQ(setup_.shareB, before.shareB);
  EXPECT_EQ(setup_.dilution, before.dilution);
}

// F3 is read and ignored, so the F10 after it still notes the original joint, and only that one.
TEST_F(WeldLayersTest, NoFurtherLayerForBaseMaterialsOfDifferentNames) {
  NoteJoints();
  Press(scan::kF3);
  Press(scan::kF10);
  Run();
  ASSERT_EQ(joints_.size(), 1u);
  EXPECT_EQ(joints_[0].nameA, "1.4301");
  EXPECT_EQ(joints_[0].nameB, "S235JR");
}

TEST_F(WeldLayersTest, NamesLongerThanAMaterialNameComeBackWhole) {
  // The name has 80 characters, and its ending differs from the rest, so one cut to 15 characters
  // could not pass for the whole.
  const std::string longName = std::string(65, 'L') + "123456789012345";
  setup_.baseA.name = setup_.baseB.name = longName;
  NoteJoints();
  // Going on to the next layer before noting anything means the single joint recorded is the
  // second one. Its bases have the short layer name, which proves that the long names really were
  // replaced before they came back.
  Press(scan::kF3);
  Press(scan::kF10);
  Run();
  ASSERT_EQ(joints_.size(), 1u);
  EXPECT_EQ(joints_[0].nameA, "Layer 1");
  EXPECT_EQ(setup_.baseA.name, longName);
  EXPECT_EQ(setup_.baseB.name, longName);
}

}  // namespace
}  // namespace dlx
