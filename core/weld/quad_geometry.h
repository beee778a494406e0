#pragma once
// Point-in-quadrilateral tests on straight lines, the building block of every region test.
// Lines are the infinite lines through two points, not the segments between them.

#include "core/diagrams/diagram_geometry.h"

namespace dlx {

double LineYAtX(const DiagramPoint& p1, const DiagramPoint& p2, double x);
double LineXAtY(const DiagramPoint& p1, const DiagramPoint& p2, double y);

struct OrdinateAndDistance {
  double y = 0.0;
  double distance = 0.0;  // perpendicular distance of the test point to the line
};
OrdinateAndDistance LineYAtXWithDistance(const DiagramPoint& p1, const DiagramPoint& p2, double x, double y);

// Points on an edge are inside.
bool InsideQuad(const DiagramQuad& q, double x, double y);

// Distances of the test point to the lines of the upper and lower edge; set when inside.
struct BandDistances {
  double dUpper = 0.0;
  double dLower = 0.0;
};
bool InsideBand(const DiagramQuad& q, double x, double y, BandDistances& d);
// As InsideBand, with the left edge replaced by the diagram's left edge x = 17 and no test
// on the lower frame edge, so points below y = 9 between the iso-lines are inside.
bool InsideWrcBand(const DiagramQuad& q, double x, double y, BandDistances& d);

// low on the upper edge's line, high on the lower's, by the share of the distances.
double InterpolateBand(const ValueBand& band, const BandDistances& d);

}  // namespace dlx
