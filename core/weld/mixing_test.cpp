/*
 * The tests check the mixture on plain points, on whole compositions and on a diagram's
 * equivalents. Expected values are written as direct weighted sums, which makes them independent
 * of the step-by-step way the code reaches them.
 */
#include "core/weld/mixing.h"

#include <gtest/gtest.h>

#include <vector>

namespace dlx {
namespace {

// At 0.5 and 0.3, P.x is 10 + 10 * 0.5 = 15 and W.x is 25 - 10 * 0.3 = 22. At share 2, P.x runs
// past B to 10 + 10 * 2 = 30, and dilution 1 makes W equal to P.
TEST(MixDiagramPoints, EndsOfTheRatios) {
  const DiagramPoint A{10, 4}, B{20, 12}, F{25, 14};
  struct Case {
    double shareB, dilution;
    DiagramPoint P, W;
  };
  const std::vector<Case> cases = {
      {0, 0, A, F},
      {1, 0, B, F},
      {0, 1, A, A},
      {1, 1, B, B},
      {0.5, 0.3, {15, 8}, {22, 12.2}},  // W = 0.7 F + 0.15 A + 0.15 B
      {2, 1, {30, 20}, {30, 20}},       // ratios outside 0 to 1 extrapolate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shareB << " " << c.dilution);
    const MixedPoints m = MixDiagramPoints(A, B, F, c.shareB, c.dilution);
    EXPECT_DOUBLE_EQ(m.P.x, c.P.x);
    EXPECT_DOUBLE_EQ(m.P.y, c.P.y);
    EXPECT_DOUBLE_EQ(m.W.x, c.W.x);
    EXPECT_DOUBLE_EQ(m.W.y, c.W.y);
  }
}

TEST(MixDiagramPoints, EqualBaseMaterialsGiveTheirPointWhateverTheShare) {
  const DiagramPoint A{18.3, 11.7};
  // Exact equality is fair here: the difference is 0, so no share, not even 3.0, can move the
  // point.
  for (const double t : {0.0, 0.37, 1.0, 3.0}) EXPECT_EQ(MixDiagramPoints(A, A, {}, t, 1).P, A);
}

TEST(MixComposition, MixesAllTenValuesAlikeAndStoresThemAsReal48) {
  Composition A, B, F;
  for (std::size_t i = 0; i < kElementCount; ++i) {
    A.values[i] = Real48::FromDouble(1.0 + static_cast<double>(i));
    B.values[i] = Real48::FromDouble(3.0 + static_cast<double>(i));
    F.values[i] = Real48::FromDouble(10.0 * static_cast<double>(i));
  }
  // Nitrogen is set after the loop, which would otherwise overwrite it. Its expected value is 0.7
  // * 100 + 0.15 * 4000 = 670.
  A.Set(Element::kN, 1000);
  B.Set(Element::kN, 3000);
  F.Set(Element::kN, 100);
  const Composition W = MixComposition(A, B, F, 0.5, 0.3);
  for (std::size_t i = 0; i < kElementCount; ++i) {
    SCOPED_TRACE(i);
    const double expected = 0.7 * F.values[i].ToDouble() + 0.15 * (A.values[i].ToDouble() + B.values[i].ToDouble());
    EXPECT_NEAR(W.values[i].ToDouble(), expected, 1e-9);
    // A value already held as Real48 must survive the trip through double unchanged.
    EXPECT_EQ(W.values[i], Real48::FromDouble(W.values[i].ToDouble()));
  }
  EXPECT_NEAR(W.Get(Element::kN), 670, 1e-9);
  EXPECT_NEAR(W.Get(Element::kSpare), 0.7 * 90 + 0.15 * 22, 1e-9);
}

TEST(MakeJointPoints, MixedPointsOfTheDiagramsEquivalents) {
  Composition A, B, F;
  A.Set(Element::kCr, 18);
  A.Set(Element::kNi, 8);
  B.Set(Element::kCr, 0.1);
  B.Set(Element::kMn, 1);
  F.Set(Element::kCr, 23);
  F.Set(Element::kNi, 12);
  F.Set(Element::kN, 1000);
  const JointPoints j = MakeJointPoints(DiagramKind::kDeLong, ToContents(A), ToContents(B), ToContents(F), 0.5, 0.3);
  EXPECT_EQ(j.A, (DiagramPoint{18, 8}));
  // The 1 of manganese counts half towards the nickel equivalent. In F, 1000 of nitrogen adds 3 to
  // the 12 of nickel, giving 15.
  EXPECT_NEAR(j.B.y, 0.5, 1e-12);
  EXPECT_NEAR(j.F.y, 15, 1e-12);
  EXPECT_NEAR(j.P.x, 9.05, 1e-12);
  EXPECT_NEAR(j.W.x, 0.7 * 23 + 0.3 * 9.05, 1e-12);
  EXPECT_NEAR(j.W.y, 0.7 * 15 + 0.3 * 4.25, 1e-12);
}

}  // namespace
}  // namespace dlx
