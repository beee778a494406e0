/*
 * Checks the phase field, zones, hexagon and ferrite readings at chosen points of the three
 * diagrams, then the texts made from such results. The point tests walk tables of cases and trace
 * the coordinates, so a failure names its point. The text tests use the language text from
 * WeldTestText, and some pass a fresh classification straight into ZoneText or PhaseText, which
 * ties the two halves together.
 */
#include "core/weld/classification.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diagrams/classic_tables.h"
#include "core/weld/classification_text.h"
#include "core/weld/quad_geometry.h"
#include "testing/test_texts.h"

namespace dlx {
namespace {

using testing_support::WeldTestText;

struct ClassicCase {
  double x, y;
  int field;
  ZoneSet zones;
  bool hexagon;
  int ferriteBand;
};

TEST(ClassicClassification, PointsOfTheDiagram) {
  // Several points sit on or just past an edge: (40, 30) still has field 7 while (40.0001, 30) has
  // none, so the outer edge belongs to the diagram.
  const std::vector<ClassicCase> cases = {
      {5, 10, 2, {true, true, false, false}, false, 0},
      {30, 20, 7, {false, false, true, false}, false, 2},
      {20, 10, 7, {false, false, false, false}, true, 3},
      {41, 10, 0, {false, false, false, false}, false, 0},
      {1, 15, 2, {true, true, false, false}, false, 0},   // zones 1 and 2 overlap here
      {20, 9, 6, {false, false, false, false}, true, 3},  // hexagon quad 2, no zone
      {22.5, 12, 7, {false, false, true, false}, false, 3},
      {0.5, 5, 1, {false, false, false, false}, false, 0},  // the triangle, bounded by y = 7.5
      {0, 7.6, 2, {false, false, false, false}, false, 0},
      {0, 25.5, 3, {false, true, false, false}, false, 0},  // corner shared by quads 4 and 5
      {0, 19.3, 2, {true, true, false, false}, false, 0},   // corner shared by quads 2 and 4
      {40, 30, 7, {false, false, true, false}, false, 0},
      {40.0001, 30, 0, {false, false, true, false}, false, 0},
      {20, 30.0001, 0, {false, false, false, false}, false, 0},
  };
  for (const ClassicCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(ClassicPhaseField(c.x, c.y), c.field);
    // Outside the diagram only the field is compared. The row (40.0001, 30) can therefore list
    // zone 3 without the test claiming it.
    if (c.field == 0) continue;
    EXPECT_EQ(ClassicZones(c.x, c.y), c.zones);
    EXPECT_EQ(InClassicHexagon(c.x, c.y), c.hexagon);
    EXPECT_EQ(ClassicFerritePercent(c.x, c.y).band, c.ferriteBand);
  }
}

TEST(ClassicClassification, SharedCornerIsInBothQuadsAndGoesToTheFirst) {
  // Indices 3 and 4 are quads 4 and 5 of the table above. The corner counts as inside for both, so
  // the order of ClassicPhaseQuads decides its field.
  EXPECT_TRUE(InsideQuad(ClassicPhaseQuads[3].quad, 0, 25.5));
  EXPECT_TRUE(InsideQuad(ClassicPhaseQuads[4].quad, 0, 25.5));
  EXPECT_EQ(ClassicPhaseField(0, 25.5), ClassicPhaseQuads[3].field);
}

// Zone 4's first quad has a right edge that rises from P1 to P2: the zone is the sliver
// below it, not the wedge above it.
TEST(ClassicClassification, ZoneFourIsTheHatchedSliver) {
  EXPECT_TRUE(ClassicZones(30, 7.1)[3]);  // between (19, 3.5)-(40, 10) and (23, 5.5)-(40, 10)
  EXPECT_TRUE(ClassicZones(22.5, 5.25)[3]);
  // At x = 33 the upper line stands at 5.5 + 10 * 4.5 / 17, about 8.15, well under 9.0. At x = 25
  // it is about 6.03, so 6.15 is just above it.
  EXPECT_FALSE(ClassicZones(33, 9.0)[3]);  // above the zone's upper boundary
  EXPECT_FALSE(ClassicZones(25, 6.15)[3]);
}

TEST(ClassicFerritePercent, IsoLinesGiveTheBandValues) {
  const FerriteReading onLow = ClassicFerritePercent(34.5, 30);  // band 1 corner on the 0 % line
  EXPECT_EQ(onLow.band, 1);
  EXPECT_NEAR(onLow.percent, 0, 1e-12);
  const FerriteReading onHigh = ClassicFerritePercent(37.5, 30);  // on the 5 % line
  EXPECT_EQ(onHigh.band, 1);
  EXPECT_NEAR(onHigh.percent, 5, 1e-12);
  const FerriteReading inside = ClassicFerritePercent(30, 20);
  EXPECT_GT(inside.percent, 5);
  EXPECT_LT(inside.percent, 10);
  EXPECT_EQ(ClassicFerritePercent(5, 10).percent, 0);
}

TEST(DeLongFerrite, BandsPercentAndFerriteNumber) {
  struct Case {
    double x, y;
    int band;
    double fnLow, fnHigh, percentLow, percentHigh;
  };
  // Equal low and high bounds pin a single value. The point (23.8, 21) reads FN 0 just as the
  // points with band 0 do, so only the band number tells them apart.
  const std::vector<Case> cases = {
      {25, 16.3, 9, 16, 18, 0, 0},                                                            // band 9: no per cent
      {24, 15.7, 8, 14, 16, 12.3, 13.8}, {21, 16, 2, 2, 4, 2, 4}, {23.8, 21, 1, 0, 0, 0, 0},  // on the FN 0 line
      {17, 20, 0, 0, 0, 0, 0},           {20, 10, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    const FerriteReading r = DeLongFerrite(c.x, c.y);
    EXPECT_EQ(r.band, c.band);
    EXPECT_GE(r.fn, c.fnLow - 1e-12);
    EXPECT_LE(r.fn, c.fnHigh + 1e-12);
    EXPECT_GE(r.percent, c.percentLow - 1e-12);
    EXPECT_LE(r.percent, c.percentHigh + 1e-12);
  }
  EXPECT_GT(DeLongFerrite(25, 16.3).fn, 16);
}

TEST(Wrc1992FerriteNumber, BandsIncludingBelowTheLowerFrameEdge) {
  struct Case {
    double x, y;
    int band;
  };
  for (const Case& c : std::vector<Case>{{19.2, 8, 3}, {20, 10, 2}, {19.0, 9.5, 2}, {16.9, 11, 0}, {30, 16, 0}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    const FerriteReading r = Wrc1992FerriteNumber(c.x, c.y);
    EXPECT_EQ(r.band, c.band);
    if (c.band == 0) {
      EXPECT_EQ(r.fn, 0);
    } else {
      // Each band is ten FN wide, so band 3 at (19.2, 8) has to read between 20 and 30.
      EXPECT_GT(r.fn, 10.0 * (c.band - 1));
      EXPECT_LT(r.fn, 10.0 * c.band);
    }
  }
}

TEST(ClassificationText, ZoneNamesInZoneOrderWithSeparator) {
  const LangText text = WeldTestText();
  EXPECT_EQ(ZoneText(ClassicZones(5, 10), text), "Zone1 + Zone2");
  EXPECT_EQ(ZoneText(ClassicZones(30, 20), text), "Zone3");
  EXPECT_EQ(ZoneText(ClassicZones(20, 10), text), "");
  EXPECT_EQ(ZoneText({true, true, true, true}, text), "Zone1 + Zone2 + Zone3 + Zone4");
}

TEST(ClassificationText, LongNamesAreCutToEightyCharacters) {
  LangText text = WeldTestText();
  text.SetSlot(10, std::string(50, 'a'));
  text.SetSlot(11, std::string(50, 'b'));
  const std::string zones = ZoneText({true, true, false, false}, text);
  // The two names and the separator come to 50 + 3 + 50 characters, so the second name loses 23 of
  // its own to end at 80.
  EXPECT_EQ(zones, std::string(50, 'a') + " + " + std::string(27, 'b'));
  text.SetSlot(8, std::string(78, 'x'));
  // 78 characters leave room for two more, the start of " with "; the number and the ending then
  // add nothing.
  EXPECT_EQ(PhaseText(7, {2, 7.25}, text), std::string(78, 'x') + " w");
}

TEST(ClassificationText, FerritePerCentOnlyInFieldsSixAndSeven) {
  const LangText text = WeldTestText();
  struct Case {
    int field;
    FerriteReading ferrite;
    std::string expected;
  };
  // Fields 5 and 8 stay bare despite band 6, and field 7 does with band 0: both field and band
  // must allow the per cent. A reading of 0.04 is still shown, as 0.0.
  const std::vector<Case> cases = {
      {7, {.band = 2, .percent = 7.25}, "Field7 with 7.3 % ferrite"},  // an exact tie rounds away from zero
      {6, {.band = 1, .percent = 0.04}, "Field6 with 0.0 % ferrite"},
      {6, {.band = 6, .percent = 99.96}, "Field6 with 100.0 % ferrite"},
      {7, {.band = 0, .percent = 0}, "Field7"},
      {5, {.band = 6, .percent = 90}, "Field5"},
      {8, {.band = 6, .percent = 95}, "Field8"},
      {1, {}, "Field1"},
  };
  for (const Case& c : cases) EXPECT_EQ(PhaseText(c.field, c.ferrite, text), c.expected);
  EXPECT_THAT(PhaseText(7, ClassicFerritePercent(30, 20), text),
              testing::MatchesRegex("Field7 with [5-9]\\.[0-9] % ferrite"));
  EXPECT_EQ(PhaseText(2, ClassicFerritePercent(5, 10), text), "Field2");
}

}  // namespace
}  // namespace dlx
