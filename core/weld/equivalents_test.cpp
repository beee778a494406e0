#include "core/weld/equivalents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dlx {
namespace {

Composition With(const std::vector<std::pair<Element, double>>& contents) {
  Composition c;
  for (const auto& [e, v] : contents) c.Set(e, v);
  return c;
}

struct Values {
  double classicCr, classicNi, deLongCr, deLongNi, wrcCr, wrcNi, pren16, pren27;
};

Values All(const Composition& c) {
  return {ClassicCrEq(c), ClassicNiEq(c), DeLongCrEq(c),      DeLongNiEq(c),
          Wrc1992CrEq(c), Wrc1992NiEq(c), PittingIndex16N(c), PittingIndex27N(c)};
}

void ExpectNear(const Values& got, const Values& want) {
  constexpr double kEps = 1e-10;  // Real48 holds about 12 significant digits
  EXPECT_NEAR(got.classicCr, want.classicCr, kEps);
  EXPECT_NEAR(got.classicNi, want.classicNi, kEps);
  EXPECT_NEAR(got.deLongCr, want.deLongCr, kEps);
  EXPECT_NEAR(got.deLongNi, want.deLongNi, kEps);
  EXPECT_NEAR(got.wrcCr, want.wrcCr, kEps);
  EXPECT_NEAR(got.wrcNi, want.wrcNi, kEps);
  EXPECT_NEAR(got.pren16, want.pren16, kEps);
  EXPECT_NEAR(got.pren27, want.pren27, kEps);
}

TEST(Equivalents, EachElementCountsOnlyWhereItsFormulasUseIt) {
  struct Case {
    std::string name;
    Composition composition;
    Values expected;
  };
  const std::vector<Case> cases = {
      {"all zero", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"N 1000 ppm", With({{Element::N, 1000}}), {0, 0, 0, 3, 0, 2, 1.6, 2.7}},
      {"Si 1", With({{Element::Si, 1}}), {1.5, 0, 1.5, 0, 0, 0, 0, 0}},
      {"Mn 2", With({{Element::Mn, 2}}), {0, 1, 0, 1, 0, 0, 0, 0}},
      {"Cu 4", With({{Element::Cu, 4}}), {0, 0, 0, 0, 0, 1, 0, 0}},
      {"C 0.1", With({{Element::C, 0.1}}), {0, 3, 0, 3, 0, 3.5, 0, 0}},
      {"Nb 1", With({{Element::Nb, 1}}), {0.5, 0, 0.5, 0, 0.7, 0, 0, 0}},
      {"Mo 1", With({{Element::Mo, 1}}), {1, 0, 1, 0, 1, 0, 3.3, 4.1}},
      {"Cr 1 Ni 1", With({{Element::Cr, 1}, {Element::Ni, 1}}), {1, 1, 1, 1, 1, 1, 1, 1}},
      {"Spare alone", With({{Element::Spare, 55}}), {0, 0, 0, 0, 0, 0, 0, 0}},
      {"negative Cr", With({{Element::Cr, -2}}), {-2, 0, -2, 0, -2, 0, -2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(All(c.composition), c.expected);
  }
}

TEST(Equivalents, DuplexFillerByHand) {
  // 22Cr 9Ni 3Mo filler: C 0.02, Si 0.5, Mn 1.5, N 1600 ppm, Cu 0.1, Nb 0.
  const Composition c = With({{Element::C, 0.02},
                              {Element::Si, 0.5},
                              {Element::Mn, 1.5},
                              {Element::Cr, 22.5},
                              {Element::Ni, 9},
                              {Element::Mo, 3.2},
                              {Element::N, 1600},
                              {Element::Cu, 0.1}});
  ExpectNear(All(c), {26.45, 10.35, 26.45, 15.15, 25.7, 12.925, 35.62, 39.94});
}

TEST(Equivalents, SpareNeverChangesAResult) {
  Composition c = With({{Element::C, 0.03}, {Element::Cr, 18}, {Element::Ni, 10}, {Element::N, 500}});
  const Values before = All(c);
  c.Set(Element::Spare, 1e6);
  const Values after = All(c);
  EXPECT_EQ(before.classicCr, after.classicCr);
  EXPECT_EQ(before.deLongNi, after.deLongNi);
  EXPECT_EQ(before.wrcNi, after.wrcNi);
  EXPECT_EQ(before.pren27, after.pren27);
}

TEST(Equivalents, PointOfEachDiagramUsesItsOwnPair) {
  const Contents c = ToContents(With({{Element::Si, 1}, {Element::Mn, 2}, {Element::Cr, 18}, {Element::N, 1000}}));
  struct Case {
    DiagramKind kind;
    DiagramPoint expected;
  };
  for (const Case& k : {Case{DiagramKind::Classic, {19.5, 1}}, Case{DiagramKind::DeLong, {19.5, 4}},
                        Case{DiagramKind::Wrc1992, {18, 2}}}) {
    const DiagramPoint p = EquivalentPoint(k.kind, c);
    EXPECT_DOUBLE_EQ(p.x, k.expected.x);
    EXPECT_DOUBLE_EQ(p.y, k.expected.y);
  }
}

}  // namespace
}  // namespace dlx
