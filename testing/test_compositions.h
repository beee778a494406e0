#pragma once
// Compositions for tests, written the way an analysis is read: per cent, N in ppm.

#include "core/materials/composition.h"

namespace dlx::testing_support {

inline Composition Analysis(double c, double si, double mn, double cr, double ni, double mo, double nb,
                            double nitrogenPpm, double cu = 0.0) {
  Composition comp;
  comp.Set(Element::C, c);
  comp.Set(Element::Si, si);
  comp.Set(Element::Mn, mn);
  comp.Set(Element::Cr, cr);
  comp.Set(Element::Ni, ni);
  comp.Set(Element::Mo, mo);
  comp.Set(Element::Nb, nb);
  comp.Set(Element::N, nitrogenPpm);
  comp.Set(Element::Cu, cu);
  return comp;
}

// Only Cr and Ni: the point (Cr, Ni) in all three diagrams.
inline Composition At(double chromium, double nickel) { return Analysis(0, 0, 0, chromium, nickel, 0, 0, 0); }

}  // namespace dlx::testing_support
