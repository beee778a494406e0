#include "core/weld/evaluate_joint.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/number_text.h"
#include "testing/test_compositions.h"
#include "core/weld/classification.h"
#include "core/weld/mixing.h"
#include "testing/test_texts.h"

namespace dlx {
namespace {

using testing_support::At;
using testing_support::WeldTestText;

class EvaluateJointTest : public testing::Test {
 protected:
  // All three members at one point, so the weld point is that point in every diagram.
  JointEvaluation EvaluateAt(double chromium, double nickel) {
    const Composition c = At(chromium, nickel);
    setup_.baseA = {"A", c};
    setup_.baseB = {"B", c};
    setup_.filler = {"F", c};
    return EvaluateJoint(setup_, text_, result_);
  }

  LangText text_ = WeldTestText();
  WeldSetup setup_;
  WeldResult result_;
};

TEST_F(EvaluateJointTest, WeldPointInTheHexagonAndOutsideTheDeLongBands) {
  const JointEvaluation e = EvaluateAt(20, 10);
  EXPECT_EQ(e.phaseField, 7);
  EXPECT_TRUE(e.inHexagon);
  EXPECT_EQ(result_.zoneText, "no zone");
  EXPECT_EQ(result_.phaseText, "Field7 with " + FormatFixed(e.classicFerrite.percent, {.decimals = 1}) + " % ferrite");
  EXPECT_EQ(e.deLong.band, 0);
  EXPECT_EQ(result_.deLongFnText, "---");
  EXPECT_EQ(result_.deLongPercentText, "---");
  EXPECT_EQ(e.wrc.band, 2);
  EXPECT_EQ(result_.wrcFnText, FormatFixed(e.wrc.fn, {.decimals = 1}));
}

TEST_F(EvaluateJointTest, DeLongBandNineShowsTheEndOfThePerCentScale) {
  const JointEvaluation e = EvaluateAt(25, 16.3);
  ASSERT_EQ(e.deLong.band, 9);
  EXPECT_EQ(result_.deLongPercentText, "> 13.8 %");
  EXPECT_EQ(result_.deLongFnText, FormatFixed(e.deLong.fn, {.decimals = 1}));
  EXPECT_GT(e.deLong.fn, 16);
  EXPECT_LT(e.deLong.fn, 18);
}

TEST_F(EvaluateJointTest, DeLongBandWithPerCent) {
  const JointEvaluation e = EvaluateAt(21, 16);
  ASSERT_EQ(e.deLong.band, 2);
  EXPECT_EQ(result_.deLongPercentText, FormatFixed(e.deLong.percent, {.decimals = 1}) + " %");
  EXPECT_EQ(result_.deLongFnText, FormatFixed(e.deLong.fn, {.decimals = 1}));
}

TEST_F(EvaluateJointTest, ZonesNamedWhenOutsideTheHexagon) {
  const JointEvaluation e = EvaluateAt(5, 10);
  EXPECT_EQ(e.phaseField, 2);
  EXPECT_EQ(result_.phaseText, "Field2");
  EXPECT_EQ(result_.zoneText, "Zone1 + Zone2");
  EXPECT_EQ(result_.wrcFnText, "---");
}

TEST_F(EvaluateJointTest, NoZoneOutsideTheHexagonGivesTheNoZoneText) {
  // Between zone 2's right edge and the hexagon's upper left side.
  const JointEvaluation e = EvaluateAt(19.25, 12);
  ASSERT_NE(e.phaseField, 0);
  ASSERT_FALSE(e.inHexagon);
  ASSERT_EQ(e.zones, (ZoneSet{false, false, false, false}));
  EXPECT_EQ(result_.zoneText, "no zone");
}

TEST_F(EvaluateJointTest, OutsideKeepsEverythingButTheJointAndTheTwoTexts) {
  EvaluateAt(20, 10);
  const WeldResult before = result_;
  const JointEvaluation e = EvaluateAt(45, 10);
  EXPECT_TRUE(e.Outside());
  EXPECT_EQ(e.classicPoints.W, (DiagramPoint{45, 10}));
  EXPECT_EQ(result_.joint.baseA, At(45, 10));
  EXPECT_EQ(result_.phaseText, "");
  EXPECT_EQ(result_.zoneText, "");
  EXPECT_EQ(result_.deLongFnText, before.deLongFnText);
  EXPECT_EQ(result_.wrcFnText, before.wrcFnText);
  EXPECT_EQ(result_.weldComposition, before.weldComposition);
  EXPECT_EQ(result_.deLongPoints.W, before.deLongPoints.W);
}

TEST_F(EvaluateJointTest, JointOfThreeMaterials) {
  Composition a;  // austenitic stainless
  a.Set(Element::C, 0.02);
  a.Set(Element::Si, 0.4);
  a.Set(Element::Mn, 1.5);
  a.Set(Element::Cr, 18.2);
  a.Set(Element::Ni, 10.1);
  a.Set(Element::N, 600);
  Composition b;  // unalloyed steel
  b.Set(Element::C, 0.15);
  b.Set(Element::Si, 0.3);
  b.Set(Element::Mn, 1.2);
  Composition f;  // 23 12 filler
  f.Set(Element::C, 0.02);
  f.Set(Element::Si, 0.8);
  f.Set(Element::Mn, 1.6);
  f.Set(Element::Cr, 23.5);
  f.Set(Element::Ni, 12.8);
  f.Set(Element::N, 800);
  setup_ = {{"A", a}, {"B", b}, {"F", f}, 0.5, 0.3};
  const JointEvaluation e = EvaluateJoint(setup_, text_, result_);

  const JointPoints classic = e.classicPoints;
  EXPECT_NEAR(classic.W.x, 0.7 * ClassicCrEq(f) + 0.15 * (ClassicCrEq(a) + ClassicCrEq(b)), 1e-12);
  EXPECT_NEAR(classic.W.y, 0.7 * ClassicNiEq(f) + 0.15 * (ClassicNiEq(a) + ClassicNiEq(b)), 1e-12);
  EXPECT_EQ(e.phaseField, ClassicPhaseField(classic.W.x, classic.W.y));
  EXPECT_NE(e.phaseField, 0);
  EXPECT_EQ(result_.weldComposition, MixComposition(a, b, f, 0.5, 0.3));
  EXPECT_NEAR(result_.deLongPoints.W.y, 0.7 * DeLongNiEq(f) + 0.15 * (DeLongNiEq(a) + DeLongNiEq(b)), 1e-12);
  EXPECT_NEAR(result_.wrcPoints.W.x, 0.7 * Wrc1992CrEq(f) + 0.15 * (Wrc1992CrEq(a) + Wrc1992CrEq(b)), 1e-12);
  EXPECT_EQ(result_.wrcPoints.A.y, Wrc1992NiEq(a));
  EXPECT_EQ(result_.joint.shareB, 0.5);
  EXPECT_EQ(result_.joint.filler, f);
  EXPECT_EQ(e.deLong.band, DeLongFerrite(result_.deLongPoints.W.x, result_.deLongPoints.W.y).band);
}

}  // namespace
}  // namespace dlx
