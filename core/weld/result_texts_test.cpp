#include "core/weld/result_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/weld/evaluate_joint.h"
#include "testing/test_compositions.h"
#include "testing/test_texts.h"

namespace dlx {
namespace {

using testing_support::Analysis;
using testing_support::At;
using testing_support::WeldTestText;

WeldResult AllAt(double chromium, double nickel) {
  const Composition c = At(chromium, nickel);
  return EvaluateJoint({{"A", c}, {"B", c}, {"F", c}, 0.5, 0.3});
}

// The values rounded are those worked by hand for the evaluation's tests.
TEST(ResultTexts, DescribeTheWeldPointInEachDiagram) {
  struct Expected {
    std::string phase, zone, deLongFn, deLongPercent, wrcFn;
    bool noZone;
  };
  struct Case {
    double cr, ni;
    Expected texts;
  };
  const std::vector<Case> cases = {
      // Classic ferrite 11.39 % in the hexagon; WRC FN 18.001.
      {20, 10, {"Field7 with 11.4 % ferrite", "no zone", "---", "---", "18.0", true}},
      // DeLong band 9 has no per cent: the end of its scale is shown.
      {25, 16.3, {"Field7 with 6.8 % ferrite", "Zone3", "17.0", "> 13.8 %", "13.7", false}},
      // Field 4 names no per cent.
      {21, 16, {"Field4", "Zone2", "2.3", "2.3 %", "2.8", false}},
      {5, 10, {"Field2", "Zone1 + Zone2", "---", "---", "---", false}},
      // Outside the hexagon and in no zone.
      {19.25, 12, {"Field7 with 2.9 % ferrite", "no zone", "6.4", "6.3 %", "7.2", true}},
      // Outside the classic diagram nothing is described.
      {45, 10, {"", "", "", "", "", false}},
  };
  const LangText text = WeldTestText();
  for (const Case& c : cases) {
    const ResultTexts t = ResultTextsOf(AllAt(c.cr, c.ni), text);
    EXPECT_EQ(t.phaseText, c.texts.phase) << c.cr;
    EXPECT_EQ(t.zoneText, c.texts.zone) << c.cr;
    EXPECT_EQ(t.readings[DiagramKind::kDeLong].fnText, c.texts.deLongFn) << c.cr;
    EXPECT_EQ(t.readings[DiagramKind::kDeLong].percentText, c.texts.deLongPercent) << c.cr;
    EXPECT_EQ(t.readings[DiagramKind::kWrc1992].fnText, c.texts.wrcFn) << c.cr;
    EXPECT_EQ(t.readings[DiagramKind::kClassic], ReadingTexts{}) << c.cr;  // its texts are the phase and the zones
    EXPECT_EQ(t.readings[DiagramKind::kWrc1992].percentText, "") << c.cr;
    EXPECT_EQ(t.noZone, c.texts.noZone) << c.cr;
  }
}

TEST(ResultTexts, AZoneWithoutANameCountsAsNoZone) {
  LangText text = WeldTestText();
  text.SetSlot(12, "");  // zone 3
  const ResultTexts t = ResultTextsOf(AllAt(25, 16.3), text);
  EXPECT_EQ(t.zoneText, "no zone");
  EXPECT_TRUE(t.noZone);
}

TEST(ResultTexts, ThePerCentSignKeepsTheTextToEightyCharacters) {
  LangText text = WeldTestText();
  text.SetSlot(243, std::string(80, '%'));
  EXPECT_EQ(ResultTextsOf(AllAt(25, 16.3), text).readings[DiagramKind::kDeLong].percentText,
            "> 13.8" + std::string(74, '%'));
}

TEST(ResultColumns, CompositionTableHeadingsAndRow) {
  LangText text;
  const std::vector<std::pair<int, std::string>> headings = {{276, "C"},  {277, "Si"},    {278, "Mn"},   {279, "Cr"},
                                                             {280, "Ni"}, {281, "Mo"},    {282, "Nb"},   {283, "N ppm"},
                                                             {284, "Cu"}, {285, "Cr-eq"}, {286, "Ni-eq"}};
  for (const auto& [slot, heading] : headings) text.SetSlot(slot, heading);
  EXPECT_EQ(CompositionHeadings(text), "     C    Si    Mn    Cr    Ni    Mo    Nb    Cu N ppm  Cr-eq  Ni-eq");
  // C with 3 decimals, N in ppm without; Cu comes before N; a wider number pushes the rest on.
  EXPECT_EQ(CompositionRow(Analysis(0.081, 0.52, 1.43, 18.2, 10.06, 2.14, 0.4, 1234, 0.31), {21.32, 13.2}),
            " 0.081  0.52  1.43 18.20 10.06  2.14  0.40  0.31  1234  21.32  13.20");
  EXPECT_EQ(CompositionRow(At(123456.789, 0), {0, 0}),
            " 0.000  0.00  0.00123456.79  0.00  0.00  0.00  0.00     0   0.00   0.00");
}

TEST(ResultColumns, EquivalentAndPittingPairs) {
  EXPECT_EQ(EquivalentPair({18, 12.4}), "  18.00  12.40");
  EXPECT_EQ(EquivalentPair({18, 12.4}, "/"), "  18.00/  12.40");
  EXPECT_EQ(PittingPair({20.4, 22.05}), "     20.40     22.05");
  EXPECT_EQ(PittingPair({123455.139, 0}, 18), "         123455.14      0.00");
}

}  // namespace
}  // namespace dlx
