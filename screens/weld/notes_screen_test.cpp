/*
 * Checks the notes screen for a joint of stainless and unalloyed steel: the complete screen in two
 * languages, the editing of the three conditions, printing, and the state left behind. Keys are
 * queued before the screen is shown, and the call returns once they run out, so the tests need not
 * queue an Esc. The fixture evaluates its setup once, while the conditions change with the typed
 * values. Screens are recorded at each wait for a key and printed lines through the print action.
 */
#include "screens/weld/notes_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/weld/evaluate_joint.h"
#include "testing/source_tree.h"
#include "testing/test_compositions.h"
#include "testing/weld_screen_fixture.h"

namespace dlx {
namespace {

using namespace testing_support;

LangText ShippedText(std::string_view name) {
  std::ifstream in(ShippedData(name), std::ios::binary);
  // The empty braces stand for the end-of-stream iterator, so the whole file is read. Binary mode
  // keeps its bytes unchanged.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::optional<LangText> text = ParseLangText(bytes);
  EXPECT_TRUE(text.has_value()) << name;
  // A file that cannot be parsed fails the check above but does not stop the test here; it goes on
  // with an empty text.
  return text.value_or(LangText());
}

// Stainless steel to unalloyed steel with a 23 12 filler, as on the result screen.
class NotesScreenTest : public WeldScreenTest {
 protected:
  NotesScreenTest() {
    setup_.baseA = {"1.4301", Analysis(0.04, 0.5, 1.4, 18.2, 8.6, 0, 0, 500, 0.3)};
    // Carbon comes first, then silicon, manganese, chromium and nickel; copper is last. For this
    // steel CE (IIW) is 0.17 + 1.2 / 6 + 0.1 / 5 + (0.1 + 0.2) / 15 = 0.41, the figure expected on
    // the screens below.
    setup_.baseB = {"S235JR", Analysis(0.17, 0.2, 1.2, 0.1, 0.1, 0, 0, 80, 0.2)};
    setup_.filler = {"1.4332", Analysis(0.02, 0.8, 1.5, 23.5, 12.5, 0.1, 0, 700, 0.1)};
    // Must follow the three members: the notes take their figures from this result and only the
    // names from the setup.
    result_ = EvaluateJoint(setup_);
    DrawForm();
  }

  void Show(const LangText& text) {
    // Collects each print as one entry, so a test can also check how often printing took place.
    ShowWeldNotes(kit_, text, setup_, result_, conditions_,
                  [this](const std::vector<std::string>& lines) { printed_.push_back(lines); });
  }
  // The screen at every wait for a key.
  void RecordScreens() {
    pc_.SetKeyWaitHook([this](const TextScreen& s) { screens_.push_back(ScreenText(s)); });
  }

  WeldSetup setup_;
  WeldResult result_;
  // Left at its defaults, which the first screens show as 20.0, 1.0 and 5.0.
  PreheatConditions conditions_;
  std::vector<std::vector<std::string>> printed_;
  std::vector<std::string> screens_;
};

TEST_F(NotesScreenTest, EnglishAt80By25) {
  RecordScreens();
  Show(text_);
  ASSERT_FALSE(screens_.empty());
  // The first recorded screen is the one before any key is read. Its 62 °C for S235JR comes from
  // CET 0.3075 and the default conditions: 697 * 0.3075 + 160 tanh(20 / 35) + 62 * 5^0.35 + (53 *
  // 0.3075 - 32) * 1 - 328 = 62.15.
  EXPECT_EQ(screens_.front(),
            "┌ Notes on the joint ──────────────────────────────────────────────────────────┐\n"
            "│ Where the weld point stands:                                                 │\n"
            "│   Schaeffler  inside the diagram                                             │\n"
            "│   DeLong      inside the diagram                                             │\n"
            "│   WRC-1992    inside the diagram                                             │\n"
            "│ Solidification (WRC-1992): FA, primary ferrite: resists hot cracking         │\n"
            "│ Martensite start Ms: -356 °C, below room temperature: no martensite          │\n"
            "│                                                                              │\n"
            "│ Carbon equivalents          CE (IIW)     CET     Pcm                         │\n"
            "│   1.4301                        4.51    1.32    1.20                         │\n"
            "│   S235JR                        0.41    0.31    0.25                         │\n"
            "│   Weld metal                    4.82    1.41    1.28                         │\n"
            "│   V and B are not in the records and count as 0.                             │\n"
            "│                                                                              │\n"
            "│ Preheat by EN 1011-2, method B:                                              │\n"
            "│   Plate thickness d [20.0  ] mm                                              │\n"
            "│   Heat input Q      [1.0   ] kJ/mm                                           │\n"
            "│   Hydrogen HD       [5.0   ] ml/100 g                                        │\n"
            "│   1.4301           no figure: austenitic, the method is for ferritic steels  │\n"
            "│   S235JR             62 °C                                                   │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "└──────────────────────────────────────────────────────────────────────────────┘\n"
            " ↑ ↓: field  F10: print  Esc: back                                              \n");
}

TEST_F(NotesScreenTest, GermanAt80By25) {
  RecordScreens();
  Show(ShippedText("DEUTSCH.TXT"));
  ASSERT_FALSE(screens_.empty());
  // The longer German labels move the opening bracket from column 23 to column 26, while the rows
  // stay the same. The figures must equal the English ones, since only the text differs.
  EXPECT_EQ(screens_.front(),
            "┌ Hinweise zur Verbindung ─────────────────────────────────────────────────────┐\n"
            "│ Lage des Schweißguts in den Diagrammen:                                      │\n"
            "│   Schaeffler  im Diagramm                                                    │\n"
            "│   DeLong      im Diagramm                                                    │\n"
            "│   WRC-1992    im Diagramm                                                    │\n"
            "│ Erstarrung (WRC-1992): FA, primär ferritisch: heißrissbeständig              │\n"
            "│ Martensitstarttemperatur Ms: -356 °C, unter Raumtemperatur: kein Martensit   │\n"
            "│                                                                              │\n"
            "│ Kohlenstoffäquivalente      CE (IIW)     CET     Pcm                         │\n"
            "│   1.4301                        4.51    1.32    1.20                         │\n"
            "│   S235JR                        0.41    0.31    0.25                         │\n"
            "│   Schweißgut                    4.82    1.41    1.28                         │\n"
            "│   V und B fehlen in den Datensätzen und zählen als 0.                        │\n"
            "│                                                                              │\n"
            "│ Vorwärmtemperatur nach EN 1011-2, Verfahren B:                               │\n"
            "│   Blechdicke d         [20.0  ] mm                                           │\n"
            "│   Wärmeeinbringen Q    [1.0   ] kJ/mm                                        │\n"
            "│   Wasserstoffgehalt HD [5.0   ] ml/100 g                                     │\n"
            "│   1.4301           kein Wert: austenitisch, nur für ferritische Stähle       │\n"
            "│   S235JR             62 °C                                                   │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "└──────────────────────────────────────────────────────────────────────────────┘\n"
            " ↑ ↓: Feld  F10: Drucken  Esc: zurück                                           \n");
}

TEST_F(NotesScreenTest, FieldsTakeNumbersOfZeroOrMoreAndMoveWithEnterUpAndDown) {
  // Thickness 40, Enter; heat input "x" refused and typed again as 2, Enter; Up twice back
  // to the thickness, Up again wraps to hydrogen: -1 refused, 8 taken with Down.
  Type("40\r");
  // After the refusal the field shows 1.0 again and keeps the cursor. Typing replaces the shown
  // value instead of adding to it, so the 2 that follows gives 2.0.
  Type("x\r");
  Type("2\r");
  Press(scan::kUp);
  Press(scan::kUp);
  Press(scan::kUp);
  Type("-1\r");
  Type("8");
  // Down accepts the value just as Enter does and moves on from hydrogen, the last field, to the
  // thickness.
  Press(scan::kDown);
  // Can follow the typing because the keys are only queued so far; none is read before the screen
  // is shown.
  RecordScreens();
  Show(text_);
  // The order is thickness, heat input, hydrogen.
  EXPECT_EQ(conditions_, (PreheatConditions{40.0, 2.0, 8.0}));
  ASSERT_FALSE(screens_.empty());
  // The last screen was recorded after the final Down, so all three accepted values are in it.
  EXPECT_NE(screens_.back().find("Plate thickness d [40.0  ] mm"), std::string::npos) << screens_.back();
  // CET 0.17 + 1.2 / 10 + 0.3 / 20 + 0.1 / 40 = 0.3075;
  // 697 * 0.3075 + 160 tanh(40 / 35) + 62 * 8^0.35 + (53 * 0.3075 - 32) * 2 - 328 = 113.76
  EXPECT_NE(screens_.back().find("S235JR            114 \u00B0C"), std::string::npos) << screens_.back();
}

TEST_F(NotesScreenTest, F10PrintsTheLinesWithTheValuesInPlaceOfTheFields) {
  // No Enter follows: F10 itself has to accept the typed text before it prints.
  Type("9.5");
  Press(scan::kF10);
  Show(text_);
  ASSERT_EQ(printed_.size(), 1u);
  // Printed lines keep the program's own character bytes, in which the degree sign is F8, whereas
  // recorded screens are compared as UTF-8. The last literal is split because the C would
  // otherwise be read as a further hex digit.
  const std::vector<std::string>& lines = printed_.front();
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Notes on the joint");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Where the weld point stands:");
  EXPECT_EQ(lines[16], "  Plate thickness d 9.5 mm");
  EXPECT_EQ(lines[17], "  Heat input Q      1.0 kJ/mm");
  // As above with d = 9.5, Q = 1 and HD = 5: 21.92
  EXPECT_EQ(lines.back(),
            "  S235JR             22 \xF8"
            "C  outside the method: d");
}

TEST_F(NotesScreenTest, LeavesTheScreenAsItFoundIt) {
  // A copy, taken while the form is still on the screen.
  const TextScreenMemory before = pc_.Screen().Memory();
  const std::uint8_t attr = pc_.Screen().TextAttr();
  const std::uint16_t cursor = pc_.CursorShape();
  // Changes a condition, so the notes are drawn a second time before the screen closes.
  Type("30\r");
  Show(text_);
  // The text comparison gives a readable difference when it fails; the memory comparison after it
  // covers the colours as well.
  EXPECT_EQ(ScreenText(TextScreenFrom(pc_.Screen().Memory())), ScreenText(TextScreenFrom(before)));
  EXPECT_EQ(pc_.Screen().Memory(), before);
  EXPECT_EQ(kit_.LastStatus(), "form status");
  EXPECT_EQ(pc_.Screen().TextAttr(), attr);
  EXPECT_EQ(pc_.CursorShape(), cursor);
}

}  // namespace
}  // namespace dlx
