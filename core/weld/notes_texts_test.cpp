/*
 * Pins the wording and layout of the notes on a weld. The joint tests follow the real path:
 * EvaluateJoint gives the result, NotesOf draws the notes from it, and NotesTextOf turns them into
 * lines. Its `fieldLines` hold indices into `lines`, so the tests find the preheat block through
 * them. The standing test skips the evaluation and fills a WeldNotes by hand.
 */
#include "core/weld/notes_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/weld/evaluate_joint.h"
#include "testing/test_compositions.h"
#include "testing/test_texts.h"

namespace dlx {
namespace {

using testing_support::Analysis;
using testing_support::EnglishText;

TEST(NotesTexts, FieldLinesPutTheValueInOrInsteadOfTheBrackets) {
  struct Case {
    std::string_view label;
    FieldStyle style;
    std::string_view line;
  };
  // The value is padded to the width between the brackets, as "20.0" in six columns gives "[20.0
  // ]", and widens a gap that is too narrow. With no closing bracket, or nothing between the two,
  // the label has no field and the value follows it after a space.
  const std::vector<Case> cases = {
      {"Plate thickness d [      ] mm", FieldStyle::kBracketed, "Plate thickness d [20.0  ] mm"},
      {"Plate thickness d [      ] mm", FieldStyle::kPlain, "Plate thickness d 20.0 mm"},
      {"d [  ] mm", FieldStyle::kBracketed, "d [20.0] mm"},
      {"d [     ] mm", FieldStyle::kBracketed, "d [20.0 ] mm"},
      {"Thickness", FieldStyle::kBracketed, "Thickness 20.0"},
      {"Thickness [", FieldStyle::kPlain, "Thickness [ 20.0"},
      {"[]", FieldStyle::kPlain, "[] 20.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldLine(c.label, "20.0", c.style), c.line) << c.label;
}

// Two unalloyed steels, the first beyond the method's carbon and manganese, a plate of
// 100 mm beyond its thickness; an 18 8 filler.
TEST(NotesTexts, PreheatLinesNameWhatLiesOutsideTheMethod) {
  const Composition a = Analysis(0.35, 0.3, 2.0, 0, 0, 0, 0, 0);
  // CET 0.18 + 1.45 / 10 + 0.4 / 20 + 0.2 / 40 = 0.35, within 0.2 to 0.5, so this steel is outside
  // by the plate alone.
  const Composition b = Analysis(0.18, 0.4, 1.4, 0.1, 0.2, 0.05, 0, 0, 0.3);
  const Composition f = Analysis(0.02, 0.4, 1.5, 18.2, 10.1, 0, 0, 600);
  const WeldResult r = EvaluateJoint({{"HARD", a}, {"S355", b}, {"F", f}, 0.5, 0.3});
  const PreheatConditions conditions{.thicknessMm = 100.0, .heatInputKjPerMm = 1.0, .hydrogenMlPer100g = 5.0};
  const NotesText t =
      NotesTextOf(NotesOf(r, conditions), {"HARD", "S355"}, conditions, EnglishText(), FieldStyle::kPlain);
  // Fatal, because the indices read below would not exist with fewer field lines.
  ASSERT_EQ(t.fieldLines.size(), 3u);
  EXPECT_EQ(t.lines[t.fieldLines[0]], "  Plate thickness d 100.0 mm");
  // The rows of the two base materials come directly after the last field line, side A first.
  const std::string& hard = t.lines[t.fieldLines[2] + 1];
  // CET 0.35 + 0.2 = 0.55
  EXPECT_EQ(hard.substr(0, 19), "  HARD             ");
  EXPECT_NE(hard.find("  outside the method: CET, d, C, Mn"), std::string::npos) << hard;
  const std::string& s355 = t.lines[t.fieldLines[2] + 2];
  EXPECT_NE(s355.find("  outside the method: d"), std::string::npos) << s355;
  EXPECT_EQ(s355.find("CET"), std::string::npos) << s355;
  for (const std::string& line : t.lines) EXPECT_LE(line.size(), kNotesLineLength) << line;
}

TEST(NotesTexts, WithoutConditionsThereAreNoPreheatLines) {
  const Composition c = Analysis(0.02, 0.4, 1.5, 18.2, 10.1, 0, 0, 600);
  const WeldResult r = EvaluateJoint({{"A", c}, {"A", c}, {"F", c}, 0.5, 0.3});
  const NotesText t = NotesTextOf(NotesOf(r, std::nullopt), {"A", "A"}, {}, EnglishText(), FieldStyle::kPlain);
  EXPECT_TRUE(t.fieldLines.empty());
  EXPECT_EQ(t.lines.back(), "  V and B are not in the records and count as 0.");
}

TEST(NotesTexts, EachStandingOfAWeldPointHasItsWords) {
  struct Case {
    DiagramStanding standing;
    std::string_view words;
  };
  // The two readings beside the lines appear only with `inWindow` true, since StandingIn looks for
  // them only inside the window.
  const std::vector<Case> cases = {
      {{.inWindow = true, .reading = Reading::kValue}, "inside the diagram"},
      {{.inWindow = false, .reading = Reading::kValue}, "outside the diagram: the reading is extrapolated"},
      {{.inWindow = true, .reading = Reading::kFullyAustenitic}, "fully austenitic, 0 FN"},
      {{.inWindow = true, .reading = Reading::kBeyondHighestLine}, "beyond the highest FN line: no reading"},
      {{.inWindow = true, .reading = Reading::kNone}, "no reading"},
      {{.inWindow = false, .reading = Reading::kNone}, "outside the diagram: no reading"},
  };
  for (const Case& c : cases) {
    WeldNotes notes;
    notes.standing[DiagramKind::kDeLong] = c.standing;
    const NotesText t = NotesTextOf(notes, {"A", "B"}, {}, EnglishText(), FieldStyle::kPlain);
    // Guards the access to `lines[2]`, the DeLong row.
    ASSERT_GE(t.lines.size(), 4u);
    EXPECT_EQ(t.lines[2], "  DeLong      " + std::string(c.words)) << c.words;
  }
}

}  // namespace
}  // namespace dlx
