#pragma once
// The chromium and nickel equivalents of the three constitution diagrams and the two
// pitting-resistance indices, each a pure function of a composition (N in ppm).

#include <array>

#include "core/diagrams/diagram_geometry.h"
#include "core/diagrams/diagram_kind.h"
#include "core/materials/composition.h"

namespace dlx {

// Computed in double precision from the stored Real48 values (exact as doubles); a shown
// value rounded to 2 decimals can then differ in its last digit from a Real48 computation
// only where the exact value lies on a half.
// The ten contents of a composition as doubles, converted once for many formulas.
using Contents = std::array<double, kElementCount>;
Contents ToContents(const Composition& composition);

double ClassicCrEq(const Contents& c);
double ClassicNiEq(const Contents& c);
double DeLongCrEq(const Contents& c);
double DeLongNiEq(const Contents& c);
double Wrc1992CrEq(const Contents& c);
double Wrc1992NiEq(const Contents& c);
double PittingIndex16N(const Contents& c);
double PittingIndex27N(const Contents& c);

inline double ClassicCrEq(const Composition& c) { return ClassicCrEq(ToContents(c)); }
inline double ClassicNiEq(const Composition& c) { return ClassicNiEq(ToContents(c)); }
inline double DeLongCrEq(const Composition& c) { return DeLongCrEq(ToContents(c)); }
inline double DeLongNiEq(const Composition& c) { return DeLongNiEq(ToContents(c)); }
inline double Wrc1992CrEq(const Composition& c) { return Wrc1992CrEq(ToContents(c)); }
inline double Wrc1992NiEq(const Composition& c) { return Wrc1992NiEq(ToContents(c)); }
inline double PittingIndex16N(const Composition& c) { return PittingIndex16N(ToContents(c)); }
inline double PittingIndex27N(const Composition& c) { return PittingIndex27N(ToContents(c)); }

// (chromium equivalent, nickel equivalent) with the pair of formulas of the diagram.
DiagramPoint EquivalentPoint(DiagramKind kind, const Contents& c);

}  // namespace dlx
