/*
 * Works out the notes that accompany a weld result: where the weld point stands in each diagram,
 * its solidification mode, the martensite start, the carbon equivalents and, on request, the
 * preheat of both base materials. NotesOf drives it all, taking points from the result and
 * contents from the joint. The functions keep no state, so each can be called alone. Contents are
 * in per cent except nitrogen, which is in ppm.
 */
#include "core/weld/weld_notes.h"

#include <algorithm>
#include <cmath>

#include "core/diagrams/diagram_windows.h"
#include "core/diagrams/wrc_tables.h"
#include "core/weld/classification.h"
#include "core/weld/diagram_table.h"
#include "core/weld/mixing.h"
#include "core/weld/quad_geometry.h"

namespace dlx {

namespace {

double Of(const Contents& c, Element e) { return c[static_cast<std::size_t>(e)]; }

// Both tests are strict, so a point on the line is neither above nor below it.
bool Above(const DiagramSegment& line, const DiagramPoint& p) { return p.y > LineYAtX(line.from, line.to, p.x); }
bool Below(const DiagramSegment& line, const DiagramPoint& p) { return p.y < LineYAtX(line.from, line.to, p.x); }

bool InWindow(DiagramKind kind, const DiagramPoint& p) {
  const DiagramWindow& w = WindowOf(kind);
  return p.x >= w.xMin && p.x <= w.xMax && p.y >= w.yMin && p.y <= w.yMax;
}

bool HasReading(DiagramKind kind, const WeldResult& r) {
  // The classic diagram reads its phase field everywhere inside it, ferrite only in part.
  return FactsOf(kind).fnBounds == nullptr ? r.phaseField != 0 : r.Ferrite(kind).band != 0;
}

// Only inside the window: the lines run on as drawn there, not across the whole plane.
Reading ReadingBeside(const FnBounds& lines, const DiagramPoint& w) {
  // Where a diagram has a second limit, `austeniteAbove`, the point must lie above both lines to
  // count as fully austenitic.
  if (Above(lines.zeroFn, w) && (lines.austeniteAbove == nullptr || Above(*lines.austeniteAbove, w))) {
    return Reading::kFullyAustenitic;
  }
  if (Below(lines.highestFn, w)) return Reading::kBeyondHighestLine;
  return Reading::kNone;
}

bool HasAustenite(int phaseField) {
  constexpr std::array<int, 4> kAusteniticFields = {3, 4, 6, 7};
  return std::ranges::find(kAusteniticFields, phaseField) != kAusteniticFields.end();
}

// A content stored as a Real48 lies a little off its decimal value: 0.8 % is not above 0.8.
constexpr double kLimitTolerance = 1e-9;
bool Outside(double value, double low, double high) {
  return value < low - kLimitTolerance || value > high + kLimitTolerance;
}

// Limits themselves count as inside: a 90 mm plate passes, one of 100 mm is flagged. `cet` is the
// value the temperature was computed from, so both judge the same number.
PreheatOutside OutsideOfMethod(const Contents& c, double cet, const PreheatConditions& k) {
  PreheatOutside out;
  out.cet = Outside(cet, 0.2, 0.5);
  out.thickness = Outside(k.thicknessMm, 10.0, 90.0);
  out.hydrogen = Outside(k.hydrogenMlPer100g, 1.0, 20.0);
  out.heatInput = Outside(k.heatInputKjPerMm, 0.5, 4.0);
  for (const ContentRange& range : kPreheatContentRanges) {
    out.elements[static_cast<std::size_t>(range.element)] = Outside(Of(c, range.element), range.low, range.high);
  }
  return out;
}

}  // namespace

DiagramStanding StandingIn(DiagramKind kind, const WeldResult& result) {
  const DiagramPoint& w = result.Points(kind).W;
  DiagramStanding s{.inWindow = InWindow(kind, w)};
  // Asked before the window, because bands can also give a value outside it; the notes then call
  // that reading extrapolated.
  if (HasReading(kind, result)) {
    s.reading = Reading::kValue;
  } else if (const FnBounds* lines = FactsOf(kind).fnBounds; lines != nullptr && s.inWindow) {
    s.reading = ReadingBeside(*lines, w);
  }
  return s;
}

// The three thick lines bound the modes, A above the first down to F below the third; they
// are taken as straight lines through the window as the band tests take theirs. A point on
// a line counts to the more austenitic mode, the one more prone to hot cracking.
SolidificationMode SolidificationModeAt(const DiagramPoint& wrc) {
  if (!InWindow(DiagramKind::kWrc1992, wrc)) return SolidificationMode::kNone;
  // Tested from the top line down, so the first line the point is not below decides. `!Below`
  // instead of `Above` is what puts a point on the line into the upper mode.
  if (!Below(WrcLinePoints[0], wrc)) return SolidificationMode::kA;
  if (!Below(WrcLinePoints[1], wrc)) return SolidificationMode::kAF;
  if (!Below(WrcLinePoints[2], wrc)) return SolidificationMode::kFA;
  return SolidificationMode::kF;
}

std::string_view SolidificationModeName(SolidificationMode mode) {
  switch (mode) {
    case SolidificationMode::kA: return "A";
    case SolidificationMode::kAF: return "AF";
    case SolidificationMode::kFA: return "FA";
    case SolidificationMode::kF: return "F";
    case SolidificationMode::kNone: break;
  }
  return {};
}

double MartensiteStartC(const Contents& c) {
  // Nitrogen goes from ppm to per cent: 600 ppm is 0.06 %, which with 0.02 % C makes 0.08.
  const double carbonAndNitrogen = Of(c, Element::kC) + Of(c, Element::kN) / 10000.0;
  return 1302.0 - 42.0 * Of(c, Element::kCr) - 61.0 * Of(c, Element::kNi) - 33.0 * Of(c, Element::kMn) -
         28.0 * Of(c, Element::kSi) - 1667.0 * carbonAndNitrogen;
}

// For C 0.18, Si 0.4, Mn 1.4, Cr 0.1, Ni 0.2, Mo 0.05, Cu 0.3 these come to about 0.477, 0.35 and
// 0.29.
CarbonEquivalents CarbonEquivalentsOf(const Contents& c) {
  const double carbon = Of(c, Element::kC);
  const double si = Of(c, Element::kSi);
  const double mn = Of(c, Element::kMn);
  const double cr = Of(c, Element::kCr);
  const double ni = Of(c, Element::kNi);
  const double mo = Of(c, Element::kMo);
  const double cu = Of(c, Element::kCu);
  return {
      .ceIiw = carbon + mn / 6 + (cr + mo) / 5 + (ni + cu) / 15,
      .cet = carbon + (mn + mo) / 10 + (cr + cu) / 20 + ni / 40,
      .pcm = carbon + si / 30 + (mn + cu + cr) / 20 + ni / 60 + mo / 15,
  };
}

// CET 0.35, 100 mm, 5 ml and 1 kJ/mm give 243.95 + 158.95 + 108.9 - 13.45 - 328, about 170 °C. The
// tanh levels off for thick plates. The heat input term is negative below a CET of about 0.6, so
// more heat lowers the preheat throughout the method's range.
double PreheatTemperatureC(double cet, const PreheatConditions& k) {
  return 697.0 * cet + 160.0 * std::tanh(k.thicknessMm / 35.0) + 62.0 * std::pow(k.hydrogenMlPer100g, 0.35) +
         (53.0 * cet - 32.0) * k.heatInputKjPerMm - 328.0;
}

bool PreheatOutside::Any() const {
  return cet || thickness || hydrogen || heatInput || std::ranges::find(elements, true) != elements.end();
}

// `classic` is the base material's own point in the classic diagram, and its phase field decides
// the basis. Field 0 returns the defaults, and a field with austenite returns before the CET
// formula, so temperature and limits are worked out only for the ferritic basis.
Preheat PreheatOf(const Contents& base, const DiagramPoint& classic, const PreheatConditions& conditions) {
  const int field = ClassicPhaseField(classic.x, classic.y);
  Preheat p;
  if (field == 0) return p;
  p.basis = HasAustenite(field) ? PreheatBasis::kAustenitic : PreheatBasis::kFerritic;
  if (p.basis == PreheatBasis::kAustenitic) return p;
  const double cet = CarbonEquivalentsOf(base).cet;
  p.temperatureC = PreheatTemperatureC(cet, conditions);
  p.outside = OutsideOfMethod(base, cet, conditions);
  return p;
}

// For a weld point outside the classic diagram the contents are mixed again from the joint, so the
// martensite start and carbon equivalents are still computed there.
Contents WeldContentsOf(const WeldResult& result) {
  if (!result.Outside()) return ToContents(result.weldComposition);
  const EvaluatedJoint& j = result.joint;
  return MixContents(ToContents(j.baseA), ToContents(j.baseB), ToContents(j.filler), j.shareB, j.dilution);
}

WeldNotes NotesOf(const WeldResult& result, const std::optional<PreheatConditions>& conditions) {
  WeldNotes notes;
  for (const DiagramKind kind : kDiagramKinds) notes.standing[kind] = StandingIn(kind, result);
  notes.mode = SolidificationModeAt(result.Points(DiagramKind::kWrc1992).W);
  const Contents weld = WeldContentsOf(result);
  notes.martensiteStartC = MartensiteStartC(weld);
  const Contents a = ToContents(result.joint.baseA);
  const Contents b = ToContents(result.joint.baseB);
  // In the order base A, base B, weld metal.
  notes.carbon = {CarbonEquivalentsOf(a), CarbonEquivalentsOf(b), CarbonEquivalentsOf(weld)};
  // Without conditions `preheat` is not set, and the text then has no preheat lines.
  if (conditions) {
    notes.preheat = std::array<Preheat, 2>{PreheatOf(a, result.Points(DiagramKind::kClassic).A, *conditions),
                                           PreheatOf(b, result.Points(DiagramKind::kClassic).B, *conditions)};
  }
  return notes;
}

}  // namespace dlx
