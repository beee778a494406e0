#include "core/weld/equivalents.h"

#include "core/weld/diagram_table.h"

namespace dlx {

namespace {

double Of(const Contents& c, Element e) { return c[static_cast<std::size_t>(e)]; }

}  // namespace

Contents ToContents(const Composition& composition) {
  Contents c{};
  for (std::size_t i = 0; i < kElementCount; ++i) c[i] = composition.values[i].ToDouble();
  return c;
}

// The sums are formed in a fixed order so that the same arithmetic gives the same last bit.

double ClassicCrEq(const Contents& c) {
  double sum = Of(c, Element::Cr) + Of(c, Element::Mo);
  sum += 1.5 * Of(c, Element::Si);
  return sum + 0.5 * Of(c, Element::Nb);
}

double ClassicNiEq(const Contents& c) {
  const double sum = 30 * Of(c, Element::C) + Of(c, Element::Ni);
  return sum + 0.5 * Of(c, Element::Mn);
}

double DeLongCrEq(const Contents& c) { return ClassicCrEq(c); }

double DeLongNiEq(const Contents& c) {
  double sum = 30 * Of(c, Element::C) + Of(c, Element::Ni);
  sum += 0.003 * Of(c, Element::N);
  return sum + 0.5 * Of(c, Element::Mn);
}

double Wrc1992CrEq(const Contents& c) {
  const double sum = Of(c, Element::Cr) + Of(c, Element::Mo);
  return sum + 0.7 * Of(c, Element::Nb);
}

double Wrc1992NiEq(const Contents& c) {
  double sum = 35 * Of(c, Element::C) + Of(c, Element::Ni);
  sum += 0.002 * Of(c, Element::N);
  return sum + 0.25 * Of(c, Element::Cu);
}

double PittingIndex16N(const Contents& c) {
  const double sum = 3.3 * Of(c, Element::Mo) + Of(c, Element::Cr);
  return sum + 0.0016 * Of(c, Element::N);
}

double PittingIndex27N(const Contents& c) {
  const double sum = 4.1 * Of(c, Element::Mo) + Of(c, Element::Cr);
  return sum + 0.0027 * Of(c, Element::N);
}

DiagramPoint EquivalentPoint(DiagramKind kind, const Contents& c) {
  const DiagramFacts& facts = FactsOf(kind);
  return {facts.crEq(c), facts.niEq(c)};
}

}  // namespace dlx
