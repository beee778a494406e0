#include "core/weld/evaluate_joint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/test_compositions.h"

namespace dlx {
namespace {

using testing_support::Analysis;
using testing_support::At;

// The expected values below were worked out by hand from the equivalents, the two mixing
// stages and the band interpolation (perpendicular distances to the two iso-lines of the
// band's quadrilateral), in double precision from the decimal contents; the compositions
// are held as Real48, which moves them by less than this.
constexpr double kClose = 1e-9;

void ExpectPoint(const DiagramPoint& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, kClose) << what;
  EXPECT_NEAR(p.y, y, kClose) << what;
}

WeldResult Evaluate(const Composition& a, const Composition& b, const Composition& f, double shareB, double dilution) {
  return EvaluateJoint({{"A", a}, {"B", b}, {"F", f}, shareB, dilution});
}

// Austenitic stainless A, unalloyed steel B, a 23 12 filler; half and half, 30 % dilution,
// so every weld value is 0.7 F + 0.15 A + 0.15 B.
TEST(EvaluateJoint, StainlessToUnalloyedSteelWithAnOverAlloyedFiller) {
  const Composition a = Analysis(0.02, 0.4, 1.5, 18.2, 10.1, 0, 0, 600);
  const Composition b = Analysis(0.15, 0.3, 1.2, 0, 0, 0, 0, 0);
  const Composition f = Analysis(0.02, 0.8, 1.6, 23.5, 12.8, 0, 0, 800);
  const WeldResult r = Evaluate(a, b, f, 0.5, 0.3);

  // Classic: Cr-eq A 18.2 + 1.5 * 0.4; Ni-eq A 10.1 + 30 * 0.02 + 0.5 * 1.5, and so on.
  ExpectPoint(r.Points(DiagramKind::kClassic).A, 18.8, 11.45, "classic A");
  ExpectPoint(r.Points(DiagramKind::kClassic).B, 0.45, 5.1, "classic B");
  ExpectPoint(r.Points(DiagramKind::kClassic).P, 9.625, 8.275, "classic P");
  ExpectPoint(r.Points(DiagramKind::kClassic).F, 24.7, 14.2, "classic F");
  ExpectPoint(r.Points(DiagramKind::kClassic).W, 20.1775, 12.4225, "classic W");
  // DeLong adds 0.003 N to the nickel equivalent: 1.8 for A, 2.4 for F.
  ExpectPoint(r.Points(DiagramKind::kDeLong).A, 18.8, 13.25, "DeLong A");
  ExpectPoint(r.Points(DiagramKind::kDeLong).W, 20.1775, 14.3725, "DeLong W");
  // WRC-1992: Cr + Mo + 0.7 Nb; Ni + 35 C + 0.002 N + 0.25 Cu.
  ExpectPoint(r.Points(DiagramKind::kWrc1992).A, 18.2, 12.0, "WRC A");
  ExpectPoint(r.Points(DiagramKind::kWrc1992).B, 0.0, 5.25, "WRC B");
  ExpectPoint(r.Points(DiagramKind::kWrc1992).P, 9.1, 8.625, "WRC P");
  ExpectPoint(r.Points(DiagramKind::kWrc1992).W, 19.18, 13.1575, "WRC W");

  // W lies between the iso-lines 0 % and 5 %, 1.0736 from the first and 0.1257 from the
  // second, and inside the hexagon's first quadrilateral.
  EXPECT_EQ(r.phaseField, 7);
  EXPECT_FALSE(r.Outside());
  EXPECT_EQ(r.Ferrite(DiagramKind::kClassic).band, 1);
  EXPECT_NEAR(r.Ferrite(DiagramKind::kClassic).percent, 4.475947437688, kClose);
  EXPECT_TRUE(r.inHexagon);
  EXPECT_EQ(r.zones, (ZoneSet{false, false, false, false}));
  EXPECT_EQ(r.Ferrite(DiagramKind::kDeLong).band, 2);  // FN 2 to 4, per cent 2 to 4
  EXPECT_NEAR(r.Ferrite(DiagramKind::kDeLong).fn, 3.452088232380, kClose);
  EXPECT_NEAR(r.Ferrite(DiagramKind::kDeLong).percent, 3.452088232380, kClose);
  EXPECT_EQ(r.Ferrite(DiagramKind::kWrc1992).band, 1);
  EXPECT_NEAR(r.Ferrite(DiagramKind::kWrc1992).fn, 4.111782315532, kClose);

  const Composition& w = r.weldComposition;
  EXPECT_NEAR(w.Get(Element::kC), 0.0395, kClose);
  EXPECT_NEAR(w.Get(Element::kSi), 0.665, kClose);
  EXPECT_NEAR(w.Get(Element::kMn), 1.525, kClose);
  EXPECT_NEAR(w.Get(Element::kCr), 19.18, kClose);
  EXPECT_NEAR(w.Get(Element::kNi), 10.475, kClose);
  EXPECT_NEAR(w.Get(Element::kN), 650, kClose);
  EXPECT_EQ(w.Get(Element::kMo), 0);
  // Linear formulas: the weld metal's equivalents are the weld points.
  ExpectPoint(r.Equivalents(DiagramKind::kClassic, Member::kWeld), 20.1775, 12.4225, "weld classic");
  ExpectPoint(r.Equivalents(DiagramKind::kDeLong, Member::kWeld), 20.1775, 14.3725, "weld DeLong");
  ExpectPoint(r.Equivalents(DiagramKind::kWrc1992, Member::kWeld), 19.18, 13.1575, "weld WRC");

  // Cr + 3.3 Mo + 0.0016 N and Cr + 4.1 Mo + 0.0027 N.
  const std::vector<std::pair<double, double>> pitting = {{19.16, 19.82}, {0, 0}, {24.78, 25.66}, {20.22, 20.935}};
  for (const Member m : kMembers) {
    const auto i = static_cast<std::size_t>(m);
    EXPECT_NEAR(r.Pitting(m).n16, pitting[i].first, kClose) << i;
    EXPECT_NEAR(r.Pitting(m).n27, pitting[i].second, kClose) << i;
  }

  EXPECT_EQ(r.joint, (EvaluatedJoint{a, b, f, 0.5, 0.3}));
  EXPECT_EQ(r.CompositionOf(Member::kF), f);
  EXPECT_EQ(r.CompositionOf(Member::kWeld), w);
  ExpectPoint(r.Equivalents(DiagramKind::kDeLong, Member::kA), 18.8, 13.25, "DeLong equivalents of A");
  ExpectPoint(r.Equivalents(DiagramKind::kWrc1992, Member::kWeld), 19.18, 13.1575, "WRC equivalents of the weld metal");
}

// Every element in some formula, and ratios other than the defaults: P = 0.6 A + 0.4 B,
// W = 0.65 F + 0.35 P.
TEST(EvaluateJoint, MolybdenumJointWithOtherRatios) {
  const Composition a = Analysis(0.02, 0.5, 1.3, 16.8, 10.5, 2.1, 0, 500, 0.3);
  const Composition b = Analysis(0.18, 0.4, 1.4, 0, 0, 0, 0, 90, 0.2);
  const Composition f = Analysis(0.02, 0.6, 1.2, 22.8, 13.5, 2.6, 0.1, 700, 0.1);
  const WeldResult r = Evaluate(a, b, f, 0.4, 0.35);

  ExpectPoint(r.Points(DiagramKind::kClassic).A, 19.65, 11.75, "classic A");
  ExpectPoint(r.Points(DiagramKind::kClassic).F, 26.35, 14.7, "classic F");
  ExpectPoint(r.Points(DiagramKind::kClassic).P, 12.03, 9.49, "classic P");
  ExpectPoint(r.Points(DiagramKind::kClassic).W, 21.338, 12.8765, "classic W");
  ExpectPoint(r.Points(DiagramKind::kDeLong).B, 0.6, 6.37, "DeLong B");
  ExpectPoint(r.Points(DiagramKind::kDeLong).W, 21.338, 14.5943, "DeLong W");
  ExpectPoint(r.Points(DiagramKind::kWrc1992).F, 25.47, 15.625, "WRC F");
  ExpectPoint(r.Points(DiagramKind::kWrc1992).W, 20.5245, 13.6482, "WRC W");

  EXPECT_EQ(r.phaseField, 7);
  EXPECT_EQ(r.Ferrite(DiagramKind::kClassic).band, 2);  // 5 to 10 %
  EXPECT_NEAR(r.Ferrite(DiagramKind::kClassic).percent, 6.397887171551, kClose);
  EXPECT_TRUE(r.inHexagon);
  EXPECT_EQ(r.Ferrite(DiagramKind::kDeLong).band, 4);  // FN 6 to 8, per cent 6 to 7.6
  EXPECT_NEAR(r.Ferrite(DiagramKind::kDeLong).fn, 7.258970782103, kClose);
  EXPECT_NEAR(r.Ferrite(DiagramKind::kDeLong).percent, 7.007176625683, kClose);
  EXPECT_EQ(r.Ferrite(DiagramKind::kWrc1992).band, 1);
  EXPECT_NEAR(r.Ferrite(DiagramKind::kWrc1992).fn, 6.737923144432, kClose);

  const Composition& w = r.weldComposition;
  EXPECT_NEAR(w.Get(Element::kC), 0.0424, kClose);
  EXPECT_NEAR(w.Get(Element::kMo), 2.131, kClose);
  EXPECT_NEAR(w.Get(Element::kNb), 0.065, kClose);
  EXPECT_NEAR(w.Get(Element::kN), 572.6, kClose);
  EXPECT_NEAR(w.Get(Element::kCu), 0.156, kClose);
  ExpectPoint(r.Equivalents(DiagramKind::kDeLong, Member::kWeld), 21.338, 14.5943, "weld DeLong");
  EXPECT_NEAR(r.Pitting(Member::kB).n27, 0.243, kClose);
  EXPECT_NEAR(r.Pitting(Member::kWeld).n16, 26.29646, kClose);
  EXPECT_NEAR(r.Pitting(Member::kWeld).n27, 28.63112, kClose);
}

// All three members at one point, so that the weld point is that point in every diagram.
TEST(EvaluateJoint, WeldPointsAcrossTheDiagrams) {
  struct Case {
    double cr, ni;
    int field;
    int classicBand;
    double classicPercent;
    bool hexagon;
    ZoneSet zones;
    int deLongBand;
    double deLongFn, deLongPercent;
    int wrcBand;
    double wrcFn;
  };
  const std::vector<Case> cases = {
      // In the hexagon; below the DeLong window's iso-lines.
      {20, 10, 7, 3, 11.390457684931, true, {false, false, false, false}, 0, 0, 0, 2, 18.000975623137},
      // DeLong band 9: a ferrite number and no per cent.
      {25, 16.3, 7, 2, 6.753565755546, false, {false, false, true, false}, 9, 17.035352382805, 0, 2, 13.742021470995},
      {21, 16, 4, 0, 0, false, {false, true, false, false}, 2, 2.284821617323, 2.284821617323, 1, 2.761302483385},
      // Below the WRC-1992 window's left edge x = 17.
      {5, 10, 2, 0, 0, false, {true, true, false, false}, 0, 0, 0, 0, 0},
      // Between zone 2's right edge and the hexagon's upper left side: in no zone.
      {19.25,
       12,
       7,
       1,
       2.867697746883,
       false,
       {false, false, false, false},
       4,
       6.377751478252,
       6.302201182602,
       1,
       7.166146740638},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.cr << ", " << c.ni << ")");
    const Composition at = At(c.cr, c.ni);
    const WeldResult r = Evaluate(at, at, at, 0.5, 0.3);
    EXPECT_EQ(r.phaseField, c.field);
    EXPECT_EQ(r.Ferrite(DiagramKind::kClassic).band, c.classicBand);
    EXPECT_NEAR(r.Ferrite(DiagramKind::kClassic).percent, c.classicPercent, kClose);
    EXPECT_EQ(r.inHexagon, c.hexagon);
    EXPECT_EQ(r.zones, c.zones);
    EXPECT_EQ(r.Ferrite(DiagramKind::kDeLong).band, c.deLongBand);
    EXPECT_NEAR(r.Ferrite(DiagramKind::kDeLong).fn, c.deLongFn, kClose);
    EXPECT_NEAR(r.Ferrite(DiagramKind::kDeLong).percent, c.deLongPercent, kClose);
    EXPECT_EQ(r.Ferrite(DiagramKind::kWrc1992).band, c.wrcBand);
    EXPECT_NEAR(r.Ferrite(DiagramKind::kWrc1992).fn, c.wrcFn, kClose);
  }
}

// dlx_calc lists the points of a joint outside the classic diagram too; the weld metal is
// then shown nowhere and not mixed.
TEST(EvaluateJoint, OutsideTheClassicDiagramThePointsAreStillComputed) {
  const Composition at = At(45, 10);
  const WeldResult r = Evaluate(at, at, at, 0.5, 0.3);
  EXPECT_TRUE(r.Outside());
  EXPECT_EQ(r.phaseField, 0);
  ExpectPoint(r.Points(DiagramKind::kClassic).W, 45, 10, "classic W");
  ExpectPoint(r.Points(DiagramKind::kDeLong).W, 45, 10, "DeLong W");
  ExpectPoint(r.Points(DiagramKind::kWrc1992).P, 45, 10, "WRC P");
  EXPECT_EQ(r.Ferrite(DiagramKind::kDeLong).band, 0);
  EXPECT_EQ(r.Ferrite(DiagramKind::kWrc1992).band, 0);
  EXPECT_NEAR(r.Pitting(Member::kA).n27, 45, kClose);
  EXPECT_EQ(r.weldComposition, Composition{});
  EXPECT_EQ(r.Equivalents(DiagramKind::kWrc1992, Member::kWeld), (DiagramPoint{0, 0}));
  EXPECT_EQ(r.Pitting(Member::kWeld), PittingIndices{});
}

// A ratio far beyond 0 to 1 would mix contents beyond the stored format; outside the
// diagram that must not end the program.
TEST(EvaluateJoint, AnAbsurdRatioOutsideTheDiagramIsNoError) {
  const WeldResult r = Evaluate(At(0, 0), Analysis(0, 0, 0, 10, 10, 0, 0, 1000), At(20, 10), 1e37, 0.3);
  EXPECT_TRUE(r.Outside());
}

}  // namespace
}  // namespace dlx
