#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/diagrams/classic_tables.h"
#include "core/diagrams/delong_tables.h"
#include "core/diagrams/diagram_windows.h"
#include "core/diagrams/wrc_tables.h"

namespace dlx {
namespace {

// Appended: a literal + std::string trips GCC 12's false -Wrestrict at -O3 (bug 105329).
std::string Describe(const DiagramPoint& p) {
  return std::string("(").append(std::to_string(p.x)).append(", ").append(std::to_string(p.y)).append(")");
}

struct BandTable {
  const char* name;
  std::span<const DiagramQuad> quads;
};

// Neighbouring bands meet on the iso-line between them: a mistyped corner breaks the chain.
TEST(DiagramTables, ConsecutiveBandsShareTheirIsoLine) {
  const std::vector<BandTable> tables = {
      {"ClassicFerriteQuads", ClassicFerriteQuads}, {"DeLongFnQuads", DeLongFnQuads}, {"WrcFnQuads", WrcFnQuads}};
  for (const BandTable& t : tables) {
    for (std::size_t k = 1; k < t.quads.size(); ++k) {
      SCOPED_TRACE(std::string(t.name) + " band " + std::to_string(k + 1));
      EXPECT_EQ(t.quads[k].p[0], t.quads[k - 1].p[3]) << Describe(t.quads[k].p[0]);
      EXPECT_EQ(t.quads[k].p[1], t.quads[k - 1].p[2]) << Describe(t.quads[k].p[1]);
    }
  }
}

template <std::size_t N>
void ExpectContinuous(const char* name, const std::array<ValueBand, N>& bands) {
  for (std::size_t k = 0; k < N; ++k) {
    SCOPED_TRACE(std::string(name) + " band " + std::to_string(k + 1));
    EXPECT_LT(bands[k].low, bands[k].high);
    if (k > 0) {
      EXPECT_EQ(bands[k].low, bands[k - 1].high);
    }
  }
}

TEST(DiagramTables, ValueBandsRiseWithoutGaps) {
  ExpectContinuous("ClassicFerriteBands", ClassicFerriteBands);
  ExpectContinuous("DeLongFnBands", DeLongFnBands);
  ExpectContinuous("DeLongFerriteBands", DeLongFerriteBands);
  ExpectContinuous("WrcFnBands", WrcFnBands);
  EXPECT_EQ(DeLongFerriteBands.back().high, 13.8);
}

// The drawn iso-lines are the band edges the classification interpolates between.
TEST(DiagramTables, IsoLinesAreTheBandEdges) {
  for (std::size_t k = 0; k < DeLongFnQuads.size(); ++k) {
    SCOPED_TRACE("DeLong band " + std::to_string(k + 1));
    EXPECT_EQ(DeLongLinePoints[k + 1].from, DeLongFnQuads[k].p[0]);
    EXPECT_EQ(DeLongLinePoints[k + 1].to, DeLongFnQuads[k].p[1]);
    EXPECT_EQ(DeLongLinePoints[k + 2].from, DeLongFnQuads[k].p[3]);
    EXPECT_EQ(DeLongLinePoints[k + 2].to, DeLongFnQuads[k].p[2]);
  }
  for (std::size_t k = 0; k < WrcFnQuads.size(); ++k) {
    SCOPED_TRACE("WRC band " + std::to_string(k + 1));
    EXPECT_EQ(WrcLinePoints[k + 3].from, WrcFnQuads[k].p[0]);
    EXPECT_EQ(WrcLinePoints[k + 3].to, WrcFnQuads[k].p[1]);
    EXPECT_EQ(WrcLinePoints[k + 4].from, WrcFnQuads[k].p[3]);
    EXPECT_EQ(WrcLinePoints[k + 4].to, WrcFnQuads[k].p[2]);
  }
  // Classic lines 6 to 10 (5 % to 80 %) start bands 2 to 6; line 5 (100 %) ends band 6.
  for (std::size_t k = 1; k < ClassicFerriteQuads.size(); ++k) {
    SCOPED_TRACE("classic band " + std::to_string(k + 1));
    EXPECT_EQ(ClassicLinePoints[k + 4].from, ClassicFerriteQuads[k].p[0]);
    EXPECT_EQ(ClassicLinePoints[k + 4].to, ClassicFerriteQuads[k].p[1]);
  }
  EXPECT_EQ(ClassicLinePoints[4].from, ClassicFerriteQuads[5].p[3]);
  EXPECT_EQ(ClassicLinePoints[4].to, ClassicFerriteQuads[5].p[2]);
}

TEST(DiagramTables, HexagonSegmentsCloseThroughTheHexagonQuadCorners) {
  for (std::size_t i = 10; i < 16; ++i) {
    const DiagramSegment& s = ClassicLinePoints[i];
    EXPECT_EQ(s.style, LineStyle::kDashedThick);
    EXPECT_EQ(s.to, ClassicLinePoints[i == 15 ? 10 : i + 1].from);
    bool isCorner = false;
    for (const DiagramQuad& q : ClassicHexagonQuads) {
      for (const DiagramPoint& p : q.p) isCorner = isCorner || p == s.from;
    }
    EXPECT_TRUE(isCorner) << Describe(s.from);
  }
}

void ExpectInWindow(const char* name, std::span<const DiagramQuad> quads, const DiagramWindow& w) {
  for (std::size_t k = 0; k < quads.size(); ++k) {
    for (const DiagramPoint& p : quads[k].p) {
      EXPECT_TRUE(p.x >= w.xMin && p.x <= w.xMax && p.y >= w.yMin && p.y <= w.yMax)
          << name << " quad " << k + 1 << " corner " << Describe(p);
    }
  }
}

TEST(DiagramTables, EveryCornerLiesInItsDiagramWindow) {
  std::vector<DiagramQuad> phase;
  for (const PhaseQuad& q : ClassicPhaseQuads) phase.push_back(q.quad);
  const DiagramWindow& classic = WindowOf(DiagramKind::kClassic);
  ExpectInWindow("ClassicPhaseQuads", phase, classic);
  ExpectInWindow("ClassicFerriteQuads", ClassicFerriteQuads, classic);
  ExpectInWindow("ClassicZoneQuads", ClassicZoneQuads, classic);
  ExpectInWindow("ClassicHexagonQuads", ClassicHexagonQuads, classic);
  ExpectInWindow("DeLongFnQuads", DeLongFnQuads, WindowOf(DiagramKind::kDeLong));
  ExpectInWindow("WrcFnQuads", WrcFnQuads, WindowOf(DiagramKind::kWrc1992));
}

TEST(DiagramTables, ZoneRangesCoverEveryZoneQuadOnce) {
  int next = 0;
  for (const ZoneQuadRange& r : ClassicZoneQuadRanges) {
    EXPECT_EQ(r.first, next);
    next += r.count;
  }
  EXPECT_EQ(next, static_cast<int>(ClassicZoneQuads.size()));
}

}  // namespace
}  // namespace dlx
