#pragma once
// Compositions for tests, written the way an analysis is read: per cent, N in ppm.

#include "core/materials/composition.h"

namespace dlx::testing_support {

inline Composition Analysis(double c, double si, double mn, double cr, double ni, double mo, double nb,
                            double nitrogenPpm, double cu = 0.0) {
  Composition comp;
  comp.Set(Element::kC, c);
  comp.Set(Element::kSi, si);
  comp.Set(Element::kMn, mn);
  comp.Set(Element::kCr, cr);
  comp.Set(Element::kNi, ni);
  comp.Set(Element::kMo, mo);
  comp.Set(Element::kNb, nb);
  comp.Set(Element::kN, nitrogenPpm);
  comp.Set(Element::kCu, cu);
  return comp;
}

// Only Cr and Ni: the point (Cr, Ni) in all three diagrams.
inline Composition At(double chromium, double nickel) { return Analysis(0, 0, 0, chromium, nickel, 0, 0, 0); }

}  // namespace dlx::testing_support
