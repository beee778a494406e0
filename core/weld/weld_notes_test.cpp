#include "core/weld/weld_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diagrams/wrc_tables.h"
#include "core/weld/evaluate_joint.h"
#include "core/weld/quad_geometry.h"
#include "testing/test_compositions.h"

namespace dlx {
namespace {

using testing_support::Analysis;
using testing_support::At;

// A joint of one material throughout: its weld point is (Cr, Ni) in every diagram.
WeldResult WeldAt(double cr, double ni) {
  const Composition c = At(cr, ni);
  return EvaluateJoint({{"A", c}, {"A", c}, {"F", c}, 0.5, 0.3});
}

const char* Name(Reading r) {
  switch (r) {
    case Reading::kValue: return "value";
    case Reading::kFullyAustenitic: return "fully austenitic";
    case Reading::kBeyondHighestLine: return "beyond the highest line";
    case Reading::kNone: break;
  }
  return "none";
}

struct StandingCase {
  DiagramKind kind;
  double x;
  double y;
  bool inWindow;
  Reading reading;
  const char* what;
};

// Each window edge from both sides; the readings beside the lines from the line tables:
// DeLong's 0 FN line (18, 12.8)-(23.8, 21) and its boundary line (16, 14.5)-(21.5, 10), the
// 18 FN line (20.7, 10.6)-(27, 18.5); WRC-1992's 0 FN line (17, 12.1)-(21.5, 18) and 100 FN
// line (24.9, 9)-(30.7, 11.7).
TEST(WeldNotes, StandingOnEachSideOfEveryWindowEdge) {
  using enum DiagramKind;
  const std::vector<StandingCase> cases = {
      {kClassic, 0.0, 0.0, true, Reading::kValue, "classic lower left corner"},
      {kClassic, 40.0, 30.0, true, Reading::kValue, "classic upper right corner"},
      {kClassic, -0.01, 10.0, false, Reading::kNone, "classic left of the window"},
      {kClassic, 40.01, 10.0, false, Reading::kNone, "classic right of the window"},
      {kClassic, 20.0, 30.01, false, Reading::kNone, "classic above the window"},
      {kDeLong, 20.0, 14.0, true, Reading::kValue, "DeLong in band 5"},
      {kDeLong, 16.0, 15.0, true, Reading::kFullyAustenitic, "DeLong on the left edge, above both lines"},
      {kDeLong, 15.99, 15.0, false, Reading::kNone, "DeLong left of the window"},
      {kDeLong, 20.0, 21.0, true, Reading::kFullyAustenitic, "DeLong on the top edge"},
      {kDeLong, 20.0, 21.01, false, Reading::kNone, "DeLong above the window"},
      {kDeLong, 27.0, 12.0, true, Reading::kBeyondHighestLine, "DeLong on the right edge, below 18 FN"},
      {kDeLong, 27.01, 12.0, false, Reading::kNone, "DeLong right of the window"},
      {kDeLong, 25.0, 10.0, true, Reading::kBeyondHighestLine, "DeLong on the bottom edge"},
      {kDeLong, 25.0, 9.99, false, Reading::kNone, "DeLong below the window"},
      {kDeLong, 16.5, 11.0, true, Reading::kNone, "DeLong above 0 FN but below the boundary: A + M"},
      {kWrc1992, 20.0, 12.0, true, Reading::kValue, "WRC-1992 in a band"},
      {kWrc1992, 19.2, 9.0, true, Reading::kValue, "WRC-1992 on the bottom edge in a band"},
      {kWrc1992, 19.2, 8.0, false, Reading::kValue, "WRC-1992 below the chart, extrapolated"},
      {kWrc1992, 17.0, 14.0, true, Reading::kFullyAustenitic, "WRC-1992 on the left edge above 0 FN"},
      {kWrc1992, 16.99, 14.0, false, Reading::kNone, "WRC-1992 left of the window"},
      {kWrc1992, 20.0, 18.0, true, Reading::kFullyAustenitic, "WRC-1992 on the top edge"},
      {kWrc1992, 20.0, 18.01, false, Reading::kNone, "WRC-1992 above the window"},
      {kWrc1992, 31.0, 10.0, true, Reading::kBeyondHighestLine, "WRC-1992 on the right edge below 100 FN"},
      {kWrc1992, 31.01, 10.0, false, Reading::kNone, "WRC-1992 right of the window"},
      {kWrc1992, 28.0, 9.0, true, Reading::kBeyondHighestLine, "WRC-1992 on the bottom edge below 100 FN"},
      {kWrc1992, 28.0, 8.99, false, Reading::kNone, "WRC-1992 below the window past 100 FN"},
      {kWrc1992, 25.0, 17.5, true, Reading::kNone, "WRC-1992 between the lines above the bands' ends"},
  };
  for (const StandingCase& c : cases) {
    const DiagramStanding s = StandingIn(c.kind, WeldAt(c.x, c.y));
    EXPECT_EQ(s.inWindow, c.inWindow) << c.what;
    EXPECT_EQ(s.reading, c.reading) << c.what << ": " << Name(s.reading);
  }
}

TEST(WeldNotes, OnlyAValueOutsideTheWindowIsExtrapolated) {
  EXPECT_TRUE(StandingIn(DiagramKind::kWrc1992, WeldAt(19.2, 8.0)).Extrapolated());
  EXPECT_FALSE(StandingIn(DiagramKind::kWrc1992, WeldAt(19.2, 9.0)).Extrapolated());
  EXPECT_FALSE(StandingIn(DiagramKind::kWrc1992, WeldAt(16.99, 14.0)).Extrapolated());
}

const char* Name(SolidificationMode m) {
  switch (m) {
    case SolidificationMode::kA: return "A";
    case SolidificationMode::kAF: return "AF";
    case SolidificationMode::kFA: return "FA";
    case SolidificationMode::kF: return "F";
    case SolidificationMode::kNone: break;
  }
  return "none";
}

struct ModeCase {
  double x;
  double y;
  SolidificationMode mode;
};

// At Cr-eq 20 the three thick lines lie at Ni-eq 15.9412 (A/AF), 14.16 (AF/FA) and
// 11.3667 (FA/F); at 24 the second lies at 17.307 and the third at 13.922.
TEST(WeldNotes, SolidificationModeOnEachSideOfEveryLine) {
  using enum SolidificationMode;
  const std::vector<ModeCase> cases = {
      {20.0, 16.0, kA},     {20.0, 15.9, kAF},   {20.0, 14.2, kAF},   {20.0, 14.1, kFA},    {20.0, 11.4, kFA},
      {20.0, 11.3, kF},     {24.0, 17.4, kAF},   {24.0, 17.2, kFA},   {24.0, 14.0, kFA},    {24.0, 13.8, kF},
      {17.0, 12.25, kA},    {17.0, 12.0, kAF},   {17.0, 9.5, kFA},    {17.0, 9.4, kF},      {31.0, 9.0, kF},
      {16.99, 12.0, kNone}, {31.01, 9.0, kNone}, {20.0, 8.99, kNone}, {20.0, 18.01, kNone},
  };
  for (const ModeCase& c : cases) {
    EXPECT_EQ(SolidificationModeAt({c.x, c.y}), c.mode)
        << "(" << c.x << ", " << c.y << "): " << Name(SolidificationModeAt({c.x, c.y}));
  }
}

TEST(WeldNotes, APointOnAModeLineCountsToTheMoreAusteniticMode) {
  using enum SolidificationMode;
  const std::vector<std::pair<std::size_t, SolidificationMode>> lines = {{0, kA}, {1, kAF}, {2, kFA}};
  for (const auto& [line, mode] : lines) {
    const DiagramSegment& s = WrcLinePoints[line];
    EXPECT_EQ(SolidificationModeAt({20.0, LineYAtX(s.from, s.to, 20.0)}), mode) << "line " << line + 1;
  }
}

struct ContentsCase {
  Composition composition;
  double martensiteStartC;
  CarbonEquivalents carbon;
  const char* what;
};

// By hand from the formulas, contents in per cent, N in ppm / 10000.
TEST(WeldNotes, MartensiteStartAndCarbonEquivalentsWorkedByHand) {
  const std::vector<ContentsCase> cases = {
      // 1302 - 42 * 18 - 61 * 8 - 33 * 1 - 28 * 0.5 - 1667 * (0.05 + 0.05)
      {Analysis(0.05, 0.5, 1.0, 18.0, 8.0, 0, 0, 500),
       -155.7,
       // 0.05 + 1/6 + 18/5 + 8/15; 0.05 + 1/10 + 18/20 + 8/40; 0.05 + 0.5/30 + 19/20 + 8/60
       {4.35, 1.25, 1.15},
       "18 8 stainless"},
      // 1302 - 42 * 13 - 33 * 0.5 - 28 * 0.4 - 1667 * 0.2
      {Analysis(0.2, 0.4, 0.5, 13.0, 0, 0, 0, 0),
       394.9,
       {0.2 + 0.5 / 6 + 13.0 / 5, 0.2 + 0.05 + 0.65, 0.2 + 0.4 / 30 + 13.5 / 20},
       "13 % chromium steel"},
      // CE 0.18 + 1.4/6 + 0.15/5 + 0.5/15; CET 0.18 + 1.45/10 + 0.4/20 + 0.2/40;
      // Pcm 0.18 + 0.4/30 + 1.8/20 + 0.2/60 + 0.05/15
      {Analysis(0.18, 0.4, 1.4, 0.1, 0.2, 0.05, 0, 0, 0.3),
       1302 - 4.2 - 12.2 - 46.2 - 11.2 - 300.06,
       {0.476666666667, 0.35, 0.29},
       "structural steel"},
  };
  for (const ContentsCase& c : cases) {
    const Contents contents = ToContents(c.composition);
    EXPECT_NEAR(MartensiteStartC(contents), c.martensiteStartC, 1e-6) << c.what;
    const CarbonEquivalents ce = CarbonEquivalentsOf(contents);
    EXPECT_NEAR(ce.ceIiw, c.carbon.ceIiw, 1e-6) << c.what;
    EXPECT_NEAR(ce.cet, c.carbon.cet, 1e-6) << c.what;
    EXPECT_NEAR(ce.pcm, c.carbon.pcm, 1e-6) << c.what;
  }
}

struct PreheatCase {
  double cet;
  PreheatConditions conditions;
  double temperatureC;
};

// By hand, tanh(1) = 0.761594156, 1^0.35 = 1, tanh(0) = 0:
// 697 * 0.3 + 160 * 0.761594156 + 62 + (15.9 - 32) * 1 - 328 = 48.855065;
// 697 * 0.4 + 121.855065 + 62 + (21.2 - 32) * 2 - 328 = 113.055065;
// 697 * 0.25 + 0 + 62 + 0 - 328 = -91.75.
TEST(WeldNotes, PreheatWorkedByHand) {
  const std::vector<PreheatCase> cases = {
      {0.3, {35.0, 1.0, 1.0}, 48.855065},
      {0.4, {35.0, 2.0, 1.0}, 113.055065},
      {0.25, {0.0, 0.0, 1.0}, -91.75},
  };
  for (const PreheatCase& c : cases) {
    EXPECT_NEAR(PreheatTemperatureC(c.cet, c.conditions), c.temperatureC, 1e-6) << "CET " << c.cet;
  }
}

Preheat PreheatFor(const Composition& base, const PreheatConditions& conditions) {
  const Contents c = ToContents(base);
  return PreheatOf(c, EquivalentPoint(DiagramKind::kClassic, c), conditions);
}

const Composition kStructuralSteel = Analysis(0.18, 0.4, 1.4, 0.1, 0.2, 0.05, 0, 0, 0.3);

TEST(WeldNotes, PreheatRangesAreFlaggedOnEachSideOfTheirLimits) {
  struct Case {
    PreheatConditions conditions;
    PreheatOutside outside;
    const char* what;
  };
  const std::vector<Case> cases = {
      {{10.0, 0.5, 1.0}, {}, "every lower limit"},
      {{90.0, 4.0, 20.0}, {}, "every upper limit"},
      {{9.99, 1.0, 5.0}, {.thickness = true}, "thinner than 10 mm"},
      {{90.01, 1.0, 5.0}, {.thickness = true}, "thicker than 90 mm"},
      {{20.0, 0.49, 5.0}, {.heatInput = true}, "heat input below 0.5"},
      {{20.0, 4.01, 5.0}, {.heatInput = true}, "heat input above 4.0"},
      {{20.0, 1.0, 0.99}, {.hydrogen = true}, "hydrogen below 1"},
      {{20.0, 1.0, 20.01}, {.hydrogen = true}, "hydrogen above 20"},
  };
  for (const Case& c : cases) {
    const Preheat p = PreheatFor(kStructuralSteel, c.conditions);
    EXPECT_EQ(p.basis, PreheatBasis::kFerritic) << c.what;
    EXPECT_EQ(p.outside, c.outside) << c.what;
    EXPECT_NEAR(p.temperatureC, PreheatTemperatureC(0.35, c.conditions), 1e-9) << c.what;
  }
}

TEST(WeldNotes, PreheatNamesTheElementAndTheCetOutsideTheMethod) {
  struct Case {
    Composition base;
    std::vector<Element> elements;
    bool cet;
    const char* what;
  };
  const std::vector<Case> cases = {
      {Analysis(0.05, 0.8, 0.5, 1.5, 2.5, 0.75, 0.06, 0, 0.7), {}, false, "every element at its limit"},
      {Analysis(0.04, 0.3, 1.8, 0, 0, 0, 0, 0), {Element::kC}, false, "C below 0.05, CET 0.22"},
      {Analysis(0.33, 0.3, 1.4, 0, 0, 0, 0, 0), {Element::kC}, false, "C above 0.32, CET 0.47"},
      {Analysis(0.15, 0.3, 0.4, 0, 0, 0, 0, 0), {Element::kMn}, true, "Mn below 0.5, CET 0.15 + 0.04"},
      {Analysis(0.15, 0.9, 1.0, 1.6, 0, 0, 0.07, 0),
       {Element::kSi, Element::kCr, Element::kNb},
       false,
       "Si, Cr and Nb above"},
      {Analysis(0.1, 0.3, 1.0, 0, 2.6, 0.8, 0, 0, 0.8),
       {Element::kNi, Element::kMo, Element::kCu},
       false,
       "Ni, Mo and Cu above"},
  };
  for (const Case& c : cases) {
    const Preheat p = PreheatFor(c.base, {});
    ASSERT_EQ(p.basis, PreheatBasis::kFerritic) << c.what;
    PreheatOutside expected;
    for (const Element e : c.elements) expected.elements[static_cast<std::size_t>(e)] = true;
    expected.cet = c.cet;
    EXPECT_EQ(p.outside, expected) << c.what;
    EXPECT_EQ(p.outside.Any(), c.cet || !c.elements.empty()) << c.what;
  }
}

TEST(WeldNotes, AusteniticAndNickelBaseMaterialsGetNoPreheatFigure) {
  EXPECT_EQ(PreheatFor(Analysis(0.02, 0.4, 1.5, 18.2, 10.1, 0, 0, 600), {}).basis, PreheatBasis::kAustenitic);
  EXPECT_EQ(PreheatFor(Analysis(0.03, 0.2, 3.0, 20.0, 72.0, 0, 2.5, 0), {}).basis, PreheatBasis::kOutsideDiagram);
  // A 13 % chromium steel is martensitic: it gets a figure, flagged for its chromium.
  const Preheat martensitic = PreheatFor(Analysis(0.2, 0.4, 0.5, 13.0, 0, 0, 0, 0), {});
  EXPECT_EQ(martensitic.basis, PreheatBasis::kFerritic);
  EXPECT_TRUE(martensitic.outside.elements[static_cast<std::size_t>(Element::kCr)]);
}

// Unalloyed steel to itself with a nickel-base filler: the weld point lies above the classic
// diagram, where the weld metal is not stored; its notes come from the mixture, 0.7 F + 0.3 A:
// C 0.075, Si 0.12, Mn 2.52, Cr 14, Ni 50.4, Nb 1.75.
TEST(WeldNotes, AWeldPointOutsideTheClassicDiagramStillGetsItsNotes) {
  const Composition steel = Analysis(0.18, 0.4, 1.4, 0, 0, 0, 0, 0);
  const Composition nickel = Analysis(0.03, 0.0, 3.0, 20.0, 72.0, 0, 2.5, 0);
  const WeldResult r = EvaluateJoint({{"S", steel}, {"S", steel}, {"N", nickel}, 0.5, 0.3});
  ASSERT_TRUE(r.Outside());
  const WeldNotes notes = NotesOf(r, PreheatConditions{});
  EXPECT_EQ(notes.Standing(DiagramKind::kClassic).reading, Reading::kNone);
  EXPECT_FALSE(notes.Standing(DiagramKind::kClassic).inWindow);
  // 1302 - 42 * 14 - 61 * 50.4 - 33 * 2.52 - 28 * 0.12 - 1667 * 0.075
  EXPECT_NEAR(notes.martensiteStartC, -2571.945, 1e-6);
  EXPECT_FALSE(notes.CanFormMartensite());
  // CET 0.075 + 2.52/10 + 14/20 + 50.4/40
  EXPECT_NEAR(notes.carbon[2].cet, 2.287, 1e-9);
  ASSERT_TRUE(notes.preheat.has_value());
  // CET of the steel 0.18 + 0.14 = 0.32
  EXPECT_EQ((*notes.preheat)[0].basis, PreheatBasis::kFerritic);
  EXPECT_NEAR((*notes.preheat)[0].temperatureC, PreheatTemperatureC(0.32, {}), 1e-9);
  EXPECT_FALSE(NotesOf(r, std::nullopt).preheat.has_value());
}

TEST(WeldNotes, MartensiteIsPossibleOnlyAboveRoomTemperature) {
  WeldNotes notes;
  notes.martensiteStartC = kRoomTemperatureC;
  EXPECT_FALSE(notes.CanFormMartensite());
  notes.martensiteStartC = kRoomTemperatureC + 0.1;
  EXPECT_TRUE(notes.CanFormMartensite());
}

}  // namespace
}  // namespace dlx
