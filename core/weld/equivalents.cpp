/*
 * Turns a composition into the equivalents and pitting indices, each a weighted sum over Contents.
 * ToContents converts the stored numbers once, the formulas read single elements through Of, and
 * EquivalentPoint picks a diagram's pair of formulas from its row in kDiagrams.
 */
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
  double sum = Of(c, Element::kCr) + Of(c, Element::kMo);
  sum += 1.5 * Of(c, Element::kSi);
  return sum + 0.5 * Of(c, Element::kNb);
}

double ClassicNiEq(const Contents& c) {
  const double sum = 30 * Of(c, Element::kC) + Of(c, Element::kNi);
  return sum + 0.5 * Of(c, Element::kMn);
}

double DeLongCrEq(const Contents& c) { return ClassicCrEq(c); }

double DeLongNiEq(const Contents& c) {
  double sum = 30 * Of(c, Element::kC) + Of(c, Element::kNi);
  // N is in ppm: 10000 ppm make 1 %, so 0.003 per ppm equals 30 per per cent, the weight of
  // carbon. 1600 ppm add 4.8.
  sum += 0.003 * Of(c, Element::kN);
  return sum + 0.5 * Of(c, Element::kMn);
}

double Wrc1992CrEq(const Contents& c) {
  const double sum = Of(c, Element::kCr) + Of(c, Element::kMo);
  return sum + 0.7 * Of(c, Element::kNb);
}

double Wrc1992NiEq(const Contents& c) {
  double sum = 35 * Of(c, Element::kC) + Of(c, Element::kNi);
  sum += 0.002 * Of(c, Element::kN);
  return sum + 0.25 * Of(c, Element::kCu);
}

double PittingIndex16N(const Contents& c) {
  const double sum = 3.3 * Of(c, Element::kMo) + Of(c, Element::kCr);
  return sum + 0.0016 * Of(c, Element::kN);
}

double PittingIndex27N(const Contents& c) {
  const double sum = 4.1 * Of(c, Element::kMo) + Of(c, Element::kCr);
  return sum + 0.0027 * Of(c, Element::kN);
}

DiagramPoint EquivalentPoint(DiagramKind kind, const Contents& c) {
  // The row holds function pointers, so giving a diagram other formulas means a change in the
  // table, not here.
  const DiagramFacts& facts = FactsOf(kind);
  return {facts.crEq(c), facts.niEq(c)};
}

}  // namespace dlx
