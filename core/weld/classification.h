#pragma once
// Where a weld point lies in each diagram: phase field, hatched zones, central hexagon and
// the ferrite values interpolated between the iso-lines that bound its band.

#include <array>

namespace dlx {

// Phase field 1 to 8 of the classic diagram; 0 when the point lies in none.
int ClassicPhaseField(double x, double y);

// The ferrite a diagram gives a weld point: the band it lies in, counted from 1 (0 outside
// every band), and the values interpolated there; a value the diagram has no scale for is 0.
struct FerriteReading {
  int band = 0;
  double fn = 0.0;
  double percent = 0.0;
  friend bool operator==(const FerriteReading&, const FerriteReading&) = default;
};

// Bands 1 to 6, per cent only.
FerriteReading ClassicFerritePercent(double x, double y);

bool InClassicHexagon(double x, double y);

// Whether each of the four zones (index 0 = zone 1) contains the point; zones overlap.
using ZoneSet = std::array<bool, 4>;
ZoneSet ClassicZones(double x, double y);

// Bands 1 to 9, FN and per cent; the per cent is 0 in band 9, where its scale has ended.
FerriteReading DeLongFerrite(double x, double y);

// Bands 1 to 10, FN only.
FerriteReading Wrc1992FerriteNumber(double x, double y);

}  // namespace dlx
