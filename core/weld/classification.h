#pragma once
// Where a weld point lies in each diagram: phase field, hatched zones, central hexagon and
// the ferrite values interpolated between the iso-lines that bound its band.

#include <array>

namespace dlx {

// Phase field 1 to 8 of the classic diagram; 0 when the point lies in none.
int ClassicPhaseField(double x, double y);

struct ClassicFerrite {
  int band = 0;  // 1 to 6, 0 outside every band
  double percent = 0.0;
  friend bool operator==(const ClassicFerrite&, const ClassicFerrite&) = default;
};
ClassicFerrite ClassicFerritePercent(double x, double y);

bool InClassicHexagon(double x, double y);

// Whether each of the four zones (index 0 = zone 1) contains the point; zones overlap.
using ZoneSet = std::array<bool, 4>;
ZoneSet ClassicZones(double x, double y);

struct DeLongFerriteResult {
  int band = 0;          // 1 to 9, 0 outside every band
  double percent = 0.0;  // 0 in band 9, where the per cent scale has ended
  double fn = 0.0;
  friend bool operator==(const DeLongFerriteResult&, const DeLongFerriteResult&) = default;
};
DeLongFerriteResult DeLongFerrite(double x, double y);

struct WrcFerriteResult {
  int band = 0;  // 1 to 10, 0 outside every band
  double fn = 0.0;
  friend bool operator==(const WrcFerriteResult&, const WrcFerriteResult&) = default;
};
WrcFerriteResult Wrc1992FerriteNumber(double x, double y);

}  // namespace dlx
