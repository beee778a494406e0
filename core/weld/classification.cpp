/*
 * Looks a point up in the diagrams' tables of quads and reads ferrite values off the band it lies
 * in. FirstBand finds the band and keeps the distances filled in by the test, and ValueIn
 * interpolates with them in the value table at the same position, so both tables must run in the
 * same order.
 */
#include "core/weld/classification.h"

#include <cstddef>
#include <span>

#include "core/diagrams/classic_tables.h"
#include "core/diagrams/delong_tables.h"
#include "core/diagrams/wrc_tables.h"
#include "core/weld/quad_geometry.h"

namespace dlx {

namespace {

constexpr int kDeLongLastPercentBand = 8;

bool InsideAny(std::span<const DiagramQuad> quads, double x, double y) {
  for (const DiagramQuad& q : quads) {
    if (InsideQuad(q, x, y)) return true;
  }
  return false;
}

struct BandHit {
  int band = 0;  // from 1; 0 for none
  BandDistances d;
};

// Table order decides when a point passes the test for two quads: the first hit wins. A hit at
// index 2 gives band 3, which leaves 0 free for no band.
template <typename Test>
BandHit FirstBand(std::span<const DiagramQuad> quads, double x, double y, Test inside) {
  BandHit hit;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    if (inside(quads[i], x, y, hit.d)) {
      hit.band = static_cast<int>(i) + 1;
      return hit;
    }
  }
  return {};
}

// The band must be at least 1, as 0 would wrap the index round; the callers return early on 0.
template <std::size_t N>
double ValueIn(const std::array<ValueBand, N>& bands, const BandHit& hit) {
  return InterpolateBand(bands[static_cast<std::size_t>(hit.band - 1)], hit.d);
}

}  // namespace

int ClassicPhaseField(double x, double y) {
  for (const PhaseQuad& q : ClassicPhaseQuads) {
    if (InsideQuad(q.quad, x, y)) return q.field;
  }
  return 0;
}

FerriteReading ClassicFerritePercent(double x, double y) {
  const BandHit hit = FirstBand(ClassicFerriteQuads, x, y, InsideBand);
  if (hit.band == 0) return {};
  return {.band = hit.band, .percent = ValueIn(ClassicFerriteBands, hit)};
}

bool InClassicHexagon(double x, double y) { return InsideAny(ClassicHexagonQuads, x, y); }

ZoneSet ClassicZones(double x, double y) {
  ZoneSet zones{};
  // One table holds the quads of all the zones, and each range cuts out its own run; a hit does
  // not end the loop, as a point may lie in several zones.
  const std::span<const DiagramQuad> all(ClassicZoneQuads);
  for (std::size_t z = 0; z < zones.size(); ++z) {
    const ZoneQuadRange& r = ClassicZoneQuadRanges[z];
    zones[z] = InsideAny(all.subspan(static_cast<std::size_t>(r.first), static_cast<std::size_t>(r.count)), x, y);
  }
  return zones;
}

FerriteReading DeLongFerrite(double x, double y) {
  const BandHit hit = FirstBand(DeLongFnQuads, x, y, InsideBand);
  if (hit.band == 0) return {};
  FerriteReading r;
  r.band = hit.band;
  r.fn = ValueIn(DeLongFnBands, hit);
  // The same hit serves both scales; past the last per cent band, percent keeps its 0.
  if (hit.band <= kDeLongLastPercentBand) r.percent = ValueIn(DeLongFerriteBands, hit);
  return r;
}

FerriteReading Wrc1992FerriteNumber(double x, double y) {
  const BandHit hit = FirstBand(WrcFnQuads, x, y, InsideWrcBand);
  if (hit.band == 0) return {};
  return {.band = hit.band, .fn = ValueIn(WrcFnBands, hit)};
}

}  // namespace dlx
