#include "core/weld/quad_geometry.h"

#include <cmath>
#include <limits>

namespace dlx {

namespace {

constexpr double kWrcLeftEdge = 17.0;

struct Line {
  double m;
  double c;
};

Line Through(const DiagramPoint& p1, const DiagramPoint& p2) {
  const double m = (p2.y - p1.y) / (p2.x - p1.x);
  return {m, p2.y - m * p2.x};
}

// A vertical upper or lower edge has no ordinate at the test point; none is in the tables.
// It answers NaN, which fails every comparison, so such a quad contains no point at all
// rather than a region that depends on an infinite slope.
bool IsVertical(const DiagramPoint& p1, const DiagramPoint& p2) { return p1.x == p2.x && p1.y != p2.y; }

bool RightEdgeHolds(const DiagramQuad& q, double x, double y) {
  const DiagramPoint& p1 = q.p[1];
  const DiagramPoint& p2 = q.p[2];
  const double bound = LineXAtY(p2, p1, y);
  // A right edge that rises from P1 to P2 is really a second upper edge, and the quad lies
  // to the right of its line (zone 4's first quad is stored that way). Testing it as a
  // right edge would give the wedge above the hatched zone instead of the zone itself.
  if (p2.y > p1.y && p2.x != p1.x) return x >= bound;
  return x <= bound;
}

bool LeftEdgeHolds(const DiagramQuad& q, double x, double y) {
  const DiagramPoint& p3 = q.p[3];
  const DiagramPoint& p0 = q.p[0];
  const double bound = LineXAtY(p3, p0, y);
  if (p3.y > p0.y && p3.x != p0.x) return x <= bound;  // the mirror case: a second lower edge
  return x >= bound;
}

}  // namespace

double LineYAtX(const DiagramPoint& p1, const DiagramPoint& p2, double x) {
  if (p1.y == p2.y) return p1.y;
  if (IsVertical(p1, p2)) return std::numeric_limits<double>::quiet_NaN();
  const Line l = Through(p1, p2);
  return l.m * x + l.c;
}

double LineXAtY(const DiagramPoint& p1, const DiagramPoint& p2, double y) {
  if (p1.x == p2.x) return p1.x;
  const Line l = Through(p1, p2);
  // A horizontal edge acts as the vertical line through its first point.
  if (l.m == 0) return p1.x;
  return (y - l.c) / l.m;
}

OrdinateAndDistance LineYAtXWithDistance(const DiagramPoint& p1, const DiagramPoint& p2, double x, double y) {
  if (p1.y == p2.y) return {p1.y, std::fabs(y - p1.y)};
  if (IsVertical(p1, p2)) return {std::numeric_limits<double>::quiet_NaN(), std::fabs(x - p1.x)};
  const Line l = Through(p1, p2);
  const double lineY = l.m * x + l.c;
  return {lineY, std::fabs(lineY - y) / std::sqrt(l.m * l.m + 1)};
}

bool InsideQuad(const DiagramQuad& q, double x, double y) {
  return y <= LineYAtX(q.p[0], q.p[1], x) && y >= LineYAtX(q.p[3], q.p[2], x) && RightEdgeHolds(q, x, y) &&
         LeftEdgeHolds(q, x, y);
}

namespace {

bool InsideUpperAndLower(const DiagramQuad& q, double x, double y, BandDistances& d) {
  const OrdinateAndDistance upper = LineYAtXWithDistance(q.p[0], q.p[1], x, y);
  d.dUpper = upper.distance;
  if (!(y <= upper.y)) return false;
  const OrdinateAndDistance lower = LineYAtXWithDistance(q.p[3], q.p[2], x, y);
  d.dLower = lower.distance;
  return y >= lower.y;
}

}  // namespace

bool InsideBand(const DiagramQuad& q, double x, double y, BandDistances& d) {
  return InsideUpperAndLower(q, x, y, d) && RightEdgeHolds(q, x, y) && LeftEdgeHolds(q, x, y);
}

bool InsideWrcBand(const DiagramQuad& q, double x, double y, BandDistances& d) {
  return InsideUpperAndLower(q, x, y, d) && RightEdgeHolds(q, x, y) && x >= kWrcLeftEdge;
}

double InterpolateBand(const ValueBand& band, const BandDistances& d) {
  const double sum = d.dUpper + d.dLower;
  // Only where the two iso-lines meet are both distances zero; the point then lies on the
  // low line as much as on the high one, and low is the value of the band's start.
  const double r = sum == 0 ? 0.0 : d.dUpper / sum;
  return band.low + (band.high - band.low) * r;
}

}  // namespace dlx
