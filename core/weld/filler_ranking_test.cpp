/*
 * The tests rank small sets of fillers whose weld points are fixed by chromium and nickel, and
 * compare order, verdicts and values with known readings. With dilution 0 the base materials drop
 * out of the weld metal, so each expected value belongs to one filler alone.
 */
#include "core/weld/filler_ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/weld/evaluate_joint.h"
#include "testing/test_compositions.h"
#include "testing/test_texts.h"

namespace dlx {
namespace {

using testing_support::At;

// Weld points by (Cr, Ni) alone; with no dilution the weld metal is the filler.
struct Filler {
  const char* name;
  double cr;
  double ni;
};
// clang-format off
const Filler kFillers[] = {
    {"zone-2", 18, 12},     // WRC FN 3.4, in hatched zone 2
    {"fn-18", 20, 10},      // FN 18.0, in the hexagon
    {"outside", 50, 40},    // beyond the classic diagram
    {"fn-8.7", 18, 10},     // FN 8.71, hexagon; classic 5.0 %
    {"no-wrc", 22, 6},      // hexagon, beyond the WRC-1992 bands; classic 76 %
    {"fn-9.3", 20, 12},     // FN 9.32; DeLong FN 9.71; classic 5.2 %
    {"fn-9.8", 22, 14},     // FN 9.83; DeLong FN 12.05; classic 5.3 %
    {"zone-3", 24, 14},     // FN 19.0, in zone 3
};
// clang-format on

struct Case {
  const char* what;
  DiagramKind kind;
  FerriteRange target;
  std::vector<std::string> order;
};

// One list is ranked under different diagrams and targets, so a change in order comes from the
// ferrite value read and the range. For 3 to 8 in WRC, fn-8.7 lies 0.71 away and fn-18 lies 10
// away, while zone-2 at FN 3.4 has distance 0 and still follows them because it is not good. The
// outside and no-wrc fillers tie without a value and keep their input order.
TEST(FillerRanking, GoodFillersByDistanceThenTheRestWithTheirReasons) {
  WeldSetup setup;
  setup.baseA = {"A", At(18, 10)};
  setup.baseB = setup.baseA;
  setup.dilution = 0.0;
  std::vector<Composition> fillers;
  for (const Filler& f : kFillers) fillers.push_back(At(f.cr, f.ni));
  const Case cases[] = {
      {"WRC 3..8: nearest first; zone ones by distance, no value last",
       DiagramKind::kWrc1992,
       {3, 8},
       {"fn-8.7", "fn-9.3", "fn-9.8", "fn-18", "zone-2", "zone-3", "outside", "no-wrc"}},
      {"WRC 8..10: three inside the range tie and keep the database order",
       DiagramKind::kWrc1992,
       {8, 10},
       {"fn-8.7", "fn-9.3", "fn-9.8", "fn-18", "zone-2", "zone-3", "outside", "no-wrc"}},
      {"WRC 17..19: the high one first",
       DiagramKind::kWrc1992,
       {17, 19},
       {"fn-18", "fn-9.8", "fn-9.3", "fn-8.7", "zone-3", "zone-2", "outside", "no-wrc"}},
      {"DeLong: only two have a DeLong FN, the rest keep the database order",
       DiagramKind::kDeLong,
       {3, 8},
       {"fn-9.3", "fn-9.8", "zone-2", "fn-18", "outside", "fn-8.7", "no-wrc", "zone-3"}},
      {"classic per cent 60..100",
       DiagramKind::kClassic,
       {60, 100},
       {"no-wrc", "fn-18", "fn-9.8", "fn-9.3", "fn-8.7", "zone-3", "zone-2", "outside"}},
  };
  for (const Case& c : cases) {
    const std::vector<RankedFiller> ranked =
        RankFillers(setup, fillers, testing_support::EnglishText(), c.kind, c.target);
    std::vector<std::string> order;
    // The index leads back to the name, since the ranked entry carries none.
    for (const RankedFiller& f : ranked) order.push_back(kFillers[f.index].name);
    EXPECT_EQ(order, c.order) << c.what;
  }
}

TEST(FillerRanking, VerdictsAndValues) {
  WeldSetup setup;
  setup.baseA = {"A", At(18, 10)};
  setup.baseB = setup.baseA;
  setup.dilution = 0.0;
  // These are listed in the order they should rank, so ranked[i] belongs to fillers[i] in the
  // checks below.
  const std::vector<Composition> fillers = {At(18, 10), At(18, 12), At(50, 40), At(22, 6)};
  const std::vector<RankedFiller> ranked =
      RankFillers(setup, fillers, testing_support::EnglishText(), DiagramKind::kWrc1992, {3, 8});
  // An assertion that stops the test here, because the lines below index four entries.
  ASSERT_EQ(ranked.size(), 4u);
  EXPECT_EQ(ranked[0].verdict, RankVerdict::kGood);
  ASSERT_TRUE(ranked[0].ferrite.has_value());
  EXPECT_NEAR(*ranked[0].ferrite, 8.71, 0.01);
  // FN 8.71 against an upper limit of 8 leaves 0.71.
  EXPECT_NEAR(ranked[0].distance, 0.71, 0.01);
  EXPECT_EQ(ranked[1].verdict, RankVerdict::kInZone);
  EXPECT_FALSE(ranked[1].texts.zoneText.empty());
  EXPECT_EQ(ranked[2].verdict, RankVerdict::kOutsideClassic);
  // The ferrite value is not even looked up for a point outside the classic diagram.
  EXPECT_FALSE(ranked[2].ferrite.has_value());
  EXPECT_EQ(ranked[3].verdict, RankVerdict::kNoFerriteValue);
  // The ranking is the one evaluation with the filler in its place.
  WeldSetup single = setup;
  single.filler.composition = fillers[1];
  // Whole results are compared, so the joint reused for one filler after another must carry
  // nothing over from the filler before.
  EXPECT_EQ(ranked[1].result, EvaluateJoint(single));
}

}  // namespace
}  // namespace dlx
