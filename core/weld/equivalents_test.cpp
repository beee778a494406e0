/*
 * Checks the eight formulas against values worked out from their coefficients, through the
 * overloads that take a Composition, and the choice of formulas per diagram. With builds a
 * composition from the few elements a case needs, All runs every formula on it, and ExpectNear
 * compares the two sets field by field.
 */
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
  // The order here must match the members of Values, since the braces fill them by position and
  // all are doubles; a swap would compile unnoticed.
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
  // One element at a time isolates its coefficients. N 1000 ppm gives 0 in the classic pair but 3
  // and 2 in the nickel equivalents of the other two; a negative content passes through with its
  // sign.
  const std::vector<Case> cases = {
      {"all zero", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"N 1000 ppm", With({{Element::kN, 1000}}), {0, 0, 0, 3, 0, 2, 1.6, 2.7}},
      {"Si 1", With({{Element::kSi, 1}}), {1.5, 0, 1.5, 0, 0, 0, 0, 0}},
      {"Mn 2", With({{Element::kMn, 2}}), {0, 1, 0, 1, 0, 0, 0, 0}},
      {"Cu 4", With({{Element::kCu, 4}}), {0, 0, 0, 0, 0, 1, 0, 0}},
      {"C 0.1", With({{Element::kC, 0.1}}), {0, 3, 0, 3, 0, 3.5, 0, 0}},
      {"Nb 1", With({{Element::kNb, 1}}), {0.5, 0, 0.5, 0, 0.7, 0, 0, 0}},
      {"Mo 1", With({{Element::kMo, 1}}), {1, 0, 1, 0, 1, 0, 3.3, 4.1}},
      {"Cr 1 Ni 1", With({{Element::kCr, 1}, {Element::kNi, 1}}), {1, 1, 1, 1, 1, 1, 1, 1}},
      {"Spare alone", With({{Element::kSpare, 55}}), {0, 0, 0, 0, 0, 0, 0, 0}},
      {"negative Cr", With({{Element::kCr, -2}}), {-2, 0, -2, 0, -2, 0, -2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(All(c.composition), c.expected);
  }
}

TEST(Equivalents, DuplexFillerByHand) {
  // 22Cr 9Ni 3Mo filler: C 0.02, Si 0.5, Mn 1.5, N 1600 ppm, Cu 0.1, Nb 0.
  const Composition c = With({{Element::kC, 0.02},
                              {Element::kSi, 0.5},
                              {Element::kMn, 1.5},
                              {Element::kCr, 22.5},
                              {Element::kNi, 9},
                              {Element::kMo, 3.2},
                              {Element::kN, 1600},
                              {Element::kCu, 0.1}});
  // DeLong Ni-eq, for example: 30 * 0.02 + 9 + 0.003 * 1600 + 0.5 * 1.5 = 0.6 + 9 + 4.8 + 0.75 =
  // 15.15.
  ExpectNear(All(c), {26.45, 10.35, 26.45, 15.15, 25.7, 12.925, 35.62, 39.94});
}

TEST(Equivalents, SpareNeverChangesAResult) {
  Composition c = With({{Element::kC, 0.03}, {Element::kCr, 18}, {Element::kNi, 10}, {Element::kN, 500}});
  const Values before = All(c);
  c.Set(Element::kSpare, 1e6);
  const Values after = All(c);
  // Exact equality holds because the same sums run on the same inputs; even a tiny share of the
  // million in kSpare would show.
  EXPECT_EQ(before.classicCr, after.classicCr);
  EXPECT_EQ(before.deLongNi, after.deLongNi);
  EXPECT_EQ(before.wrcNi, after.wrcNi);
  EXPECT_EQ(before.pren27, after.pren27);
}

TEST(Equivalents, PointOfEachDiagramUsesItsOwnPair) {
  const Contents c = ToContents(With({{Element::kSi, 1}, {Element::kMn, 2}, {Element::kCr, 18}, {Element::kN, 1000}}));
  struct Case {
    DiagramKind kind;
    DiagramPoint expected;
  };
  // The nickel equivalents differ in all three diagrams: 1 from Mn alone, 1 + 3 with N for DeLong,
  // and 2 from N only for WRC-1992, so a mixed-up row fails.
  for (const Case& k : {Case{DiagramKind::kClassic, {19.5, 1}}, Case{DiagramKind::kDeLong, {19.5, 4}},
                        Case{DiagramKind::kWrc1992, {18, 2}}}) {
    const DiagramPoint p = EquivalentPoint(k.kind, c);
    EXPECT_DOUBLE_EQ(p.x, k.expected.x);
    EXPECT_DOUBLE_EQ(p.y, k.expected.y);
  }
}

}  // namespace
}  // namespace dlx
