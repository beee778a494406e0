#include "core/weld/quad_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/diagrams/classic_tables.h"
#include "core/diagrams/delong_tables.h"
#include "core/diagrams/diagram_windows.h"
#include "core/diagrams/wrc_tables.h"

namespace dlx {
namespace {

TEST(LineYAtX, SlopedHorizontalAndSinglePointLines) {
  EXPECT_DOUBLE_EQ(LineYAtX({0, 0}, {2, 4}, 1.5), 3);
  EXPECT_DOUBLE_EQ(LineYAtX({0, 0}, {2, 4}, -1), -2);  // the infinite line, not the segment
  EXPECT_EQ(LineYAtX({3, 7.5}, {9, 7.5}, 100), 7.5);
  EXPECT_EQ(LineYAtX({0, 7.5}, {0, 7.5}, 5), 7.5);
  EXPECT_TRUE(std::isnan(LineYAtX({1, 0}, {1, 5}, 1)));
}

TEST(LineXAtY, VerticalAndHorizontalLinesGiveTheFirstAbscissa) {
  EXPECT_DOUBLE_EQ(LineXAtY({0, 0}, {2, 4}, 3), 1.5);
  EXPECT_EQ(LineXAtY({40, 0}, {40, 30}, 12), 40);
  EXPECT_EQ(LineXAtY({24.5, 21}, {23.8, 21}, 5), 24.5);
  EXPECT_EQ(LineXAtY({23.8, 21}, {24.5, 21}, 5), 23.8);
}

TEST(LineYAtXWithDistance, PerpendicularDistance) {
  const OrdinateAndDistance d = LineYAtXWithDistance({0, 0}, {1, 1}, 2, 0);
  EXPECT_DOUBLE_EQ(d.y, 2);
  EXPECT_DOUBLE_EQ(d.distance, std::sqrt(2.0));
  const OrdinateAndDistance h = LineYAtXWithDistance({0, 9}, {5, 9}, 3, 6.5);
  EXPECT_EQ(h.y, 9);
  EXPECT_EQ(h.distance, 2.5);
}

const DiagramQuad kSquare{{{{0, 10}, {10, 10}, {10, 0}, {0, 0}}}};
const DiagramQuad kTriangle{{{{0, 7.5}, {0, 7.5}, {3, 0}, {0, 0}}}};

TEST(InsideQuad, EdgesAndCornersAreInside) {
  struct Case {
    const DiagramQuad* quad;
    double x, y;
    bool inside;
  };
  const std::vector<Case> cases = {
      {&kSquare, 5, 5, true},       {&kSquare, 0, 0, true},       {&kSquare, 10, 10, true},
      {&kSquare, 10, 5, true},      {&kSquare, 5, 0, true},       {&kSquare, 10.001, 5, false},
      {&kSquare, 5, -0.001, false}, {&kSquare, 5, 10.001, false}, {&kSquare, -0.001, 5, false},
      {&kTriangle, 0, 7.5, true},   {&kTriangle, 0.5, 5, true},   {&kTriangle, 0, 7.51, false},
      {&kTriangle, 1.5, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(InsideQuad(*c.quad, c.x, c.y), c.inside);
  }
}

TEST(InsideQuad, AVerticalUpperOrLowerEdgeContainsNoPoint) {
  const DiagramQuad verticalUpper{{{{5, 0}, {5, 10}, {10, 0}, {0, 0}}}};
  const DiagramQuad verticalLower{{{{0, 10}, {10, 10}, {5, 10}, {5, 0}}}};
  for (const DiagramQuad& q : {verticalUpper, verticalLower}) {
    EXPECT_FALSE(InsideQuad(q, 5, 2));
    EXPECT_FALSE(InsideQuad(q, 6, 1));
  }
}

// Zone 4's first quad has a right edge rising from P1 to P2; its mirror image has a left
// edge falling from P3 to P0. Both edges are really parts of the upper boundary.
TEST(InsideQuad, EdgesThatAreReallyUpperEdgesBoundFromAbove) {
  const DiagramQuad& rising = ClassicZoneQuads[8];  // (21.7, 5) (23, 5.5) (40, 10) (19, 3.5)
  const DiagramQuad falling{{{{-23, 5.5}, {-21.7, 5}, {-19, 3.5}, {-40, 10}}}};
  struct Case {
    double x, y;
    bool inside;
  };
  for (const Case& c : std::vector<Case>{{30, 7.1, true}, {22.5, 5.25, true}, {33, 9.0, false}, {25, 6.15, false}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(InsideQuad(rising, c.x, c.y), c.inside);
    EXPECT_EQ(InsideQuad(falling, -c.x, c.y), c.inside);
  }
}

// A horizontal right edge bounds by the vertical line through P2, at every height.
TEST(InsideBand, HorizontalRightEdgeBoundsByItsFirstPoint) {
  const DiagramQuad& band1 = DeLongFnQuads[0];  // right edge (24.5, 21) to (23.8, 21)
  BandDistances d;
  EXPECT_TRUE(InsideBand(band1, 24.2, 21.3, d));  // above the diagram, between the iso-lines
  EXPECT_FALSE(InsideBand(band1, 24.6, 21.5, d));
  EXPECT_TRUE(InsideBand(ClassicFerriteQuads[0], 37.0, 30.4, d));  // classic band 1, X <= 37.5
}

TEST(InsideBand, DistancesToTheUpperAndLowerLines) {
  const DiagramQuad band{{{{0, 10}, {10, 10}, {10, 2}, {0, 2}}}};
  BandDistances d;
  ASSERT_TRUE(InsideBand(band, 4, 8, d));
  EXPECT_EQ(d.dUpper, 2);
  EXPECT_EQ(d.dLower, 6);
  EXPECT_EQ(InterpolateBand({10, 20}, d), 12.5);
}

TEST(InterpolateBand, LowOnTheUpperLineHighOnTheLowerMeanHalfWay) {
  const ValueBand band{4, 6};
  EXPECT_EQ(InterpolateBand(band, {0, 3}), 4);
  EXPECT_EQ(InterpolateBand(band, {3, 0}), 6);
  EXPECT_EQ(InterpolateBand(band, {1.5, 1.5}), 5);
  EXPECT_EQ(InterpolateBand(band, {0, 0}), 4);  // where the two lines meet
}

TEST(InsideWrcBand, LeftEdgeIsTheDiagramEdgeAndNothingBoundsBelow) {
  const DiagramQuad& band2 = WrcFnQuads[1];  // left edge along y = 9 from (19.45, 9) to (17.5, 9)
  BandDistances d;
  EXPECT_FALSE(InsideBand(band2, 19.0, 9.5, d));  // InsideQuad's reading: X >= 19.45
  EXPECT_TRUE(InsideWrcBand(band2, 19.0, 9.5, d));
  EXPECT_TRUE(InsideWrcBand(WrcFnQuads[2], 19.2, 8, d));  // below y = 9
  EXPECT_FALSE(InsideWrcBand(WrcFnQuads[0], 16.99, 11, d));
  EXPECT_TRUE(InsideWrcBand(WrcFnQuads[0], 17, 11, d));
}

// Every stored quad is a convex polygon; within its window the four-line test must give the
// polygon itself, or the classification would disagree with the hatching drawn from it.
enum class Side { kInside, kOutside, kOnEdge };

Side PolygonSide(const DiagramQuad& q, double x, double y) {
  int sign = 0;
  bool onEdge = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const DiagramPoint& a = q.p[i];
    const DiagramPoint& b = q.p[(i + 1) % 4];
    if (a == b) continue;
    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    if (std::fabs(cross) < 1e-9) {
      onEdge = true;
      continue;
    }
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return Side::kOutside;
    sign = s;
  }
  return onEdge ? Side::kOnEdge : Side::kInside;
}

struct QuadTable {
  std::string name;
  std::vector<DiagramQuad> quads;
  DiagramKind kind;
};

std::vector<QuadTable> AllQuadTables() {
  std::vector<DiagramQuad> phase;
  for (const PhaseQuad& q : ClassicPhaseQuads) phase.push_back(q.quad);
  auto v = [](std::span<const DiagramQuad> s) { return std::vector<DiagramQuad>(s.begin(), s.end()); };
  return {{"ClassicPhaseQuads", phase, DiagramKind::kClassic},
          {"ClassicFerriteQuads", v(ClassicFerriteQuads), DiagramKind::kClassic},
          {"ClassicZoneQuads", v(ClassicZoneQuads), DiagramKind::kClassic},
          {"ClassicHexagonQuads", v(ClassicHexagonQuads), DiagramKind::kClassic},
          {"DeLongFnQuads", v(DeLongFnQuads), DiagramKind::kDeLong}};
  // The WRC-1992 bands are tested against the diagram's left edge instead of their own.
}

TEST(InsideQuad, AgreesWithThePolygonOfEveryTableQuadInsideItsWindow) {
  constexpr int kSteps = 157;  // not a divisor of the windows, so few grid points sit on edges
  for (const QuadTable& t : AllQuadTables()) {
    const DiagramWindow& w = WindowOf(t.kind);
    for (std::size_t k = 0; k < t.quads.size(); ++k) {
      int disagreements = 0;
      for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
          const double x = w.xMin + (w.xMax - w.xMin) * i / kSteps;
          const double y = w.yMin + (w.yMax - w.yMin) * j / kSteps;
          const Side side = PolygonSide(t.quads[k], x, y);
          if (side == Side::kOnEdge) continue;  // rounding decides there, either answer is right
          if (InsideQuad(t.quads[k], x, y) != (side == Side::kInside)) ++disagreements;
        }
      }
      EXPECT_EQ(disagreements, 0) << t.name << " quad " << k + 1;
    }
  }
}

}  // namespace
}  // namespace dlx
