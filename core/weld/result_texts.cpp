/*
 * Puts an evaluated joint into words and fixed columns. ResultTextsOf fills the phase, zone and
 * ferrite texts in one pass, and ResultTexts::Text later picks the one that belongs to a line of a
 * diagram. The column functions build the composition table piece by piece; headings and rows line
 * up only while both keep the same element order and widths.
 */
#include "core/weld/result_texts.h"

#include <array>

#include "core/text/columns.h"
#include "core/text/number_text.h"
#include "core/text/text_slots.h"
#include "core/weld/classification_text.h"

namespace dlx {

namespace {

// Cu before N, as the panel shows them.
constexpr std::array<int, 9> kElementHeadingSlots = {
    text_slot::kElementC,  text_slot::kElementSi, text_slot::kElementMn, text_slot::kElementCr, text_slot::kElementNi,
    text_slot::kElementMo, text_slot::kElementNb, text_slot::kElementCu, text_slot::kElementN};

// Widths are minimums: a longer number is written in full and pushes the rest of the row to the
// right.
constexpr Fixed kContent{.width = 6, .decimals = 2};
constexpr Fixed kEquivalent{.width = 7, .decimals = 2};

// Bands past `percentBands` have no per cent value, so the end of the scale is shown instead, as
// "> 13.8 %" for DeLong band 9. The sign is appended with a cut that keeps the text within 80
// characters.
std::string PercentText(const DiagramFacts& facts, const FerriteReading& reading, const LangText& text) {
  std::string percent = reading.band > facts.percentBands ? std::string(facts.beyondPercentText)
                                                          : FormatFixed(reading.percent, {.decimals = 1});
  AppendCut(percent, text.Slot(text_slot::kPercentSign));
  return percent;
}

// A value the diagram does not show stays empty; one it shows but cannot read here, band 0, gets
// the no-value text.
ReadingTexts ReadingTextsOf(const DiagramFacts& facts, const WeldResult& r, const LangText& text) {
  ReadingTexts t;
  const FerriteReading& reading = r.Ferrite(facts.kind);
  const bool none = reading.band == 0;
  if (Shows(facts, ShownValue::kFn)) {
    t.fnText = none ? text.Slot(text_slot::kNoValue) : FormatFixed(reading.fn, {.decimals = 1});
  }
  if (Shows(facts, ShownValue::kPercent)) {
    t.percentText = none ? text.Slot(text_slot::kNoValue) : PercentText(facts, reading, text);
  }
  return t;
}

}  // namespace

ResultTexts ResultTextsOf(const WeldResult& r, const LangText& text) {
  ResultTexts t;
  if (r.Outside()) return t;
  t.phaseText = PhaseText(r.phaseField, r.Ferrite(DiagramKind::kClassic), text);
  if (!r.inHexagon) t.zoneText = ZoneText(r.zones, text);
  // Must be taken before the next line fills in the substitute text. It also catches a zone whose
  // name is empty in the language text.
  t.noZone = t.zoneText.empty();
  if (t.noZone) t.zoneText = text.Slot(text_slot::kNoZone);
  for (const DiagramFacts& facts : kDiagrams.items) t.readings[facts.kind] = ReadingTextsOf(facts, r, text);
  return t;
}

const std::string& ResultTexts::Text(DiagramKind kind, ShownValue value) const {
  switch (value) {
    case ShownValue::kPhaseField: return phaseText;
    case ShownValue::kZones: return zoneText;
    case ShownValue::kFn: return readings[kind].fnText;
    // Leaves the switch for the return below, so every path returns a reference into this object.
    case ShownValue::kPercent: break;
  }
  return readings[kind].percentText;
}

std::string CompositionHeadings(const LangText& text) {
  std::string headings;
  for (const int slot : kElementHeadingSlots) headings += RightAligned(text.Slot(slot), 6);
  headings += RightAligned(text.Slot(text_slot::kElementCrEq), 7);
  headings += RightAligned(text.Slot(text_slot::kElementNiEq), 7);
  return headings;
}

std::string CompositionContents(const Composition& c) {
  // Carbon takes three decimals and nitrogen, in ppm, none; the order matches
  // kElementHeadingSlots, with Cu before N.
  std::string row = FormatFixed(c.Get(Element::kC), {.width = kContent.width, .decimals = 3});
  for (const Element e :
       {Element::kSi, Element::kMn, Element::kCr, Element::kNi, Element::kMo, Element::kNb, Element::kCu}) {
    AppendFixed(row, c.Get(e), kContent);
  }
  AppendFixed(row, c.Get(Element::kN), {.width = kContent.width, .decimals = 0});
  return row;
}

// Needs no separator, because the equivalents' seven columns include their leading blanks: 9 * 6 +
// 2 * 7 = 68 columns.
std::string CompositionRow(const Composition& c, const DiagramPoint& classic) {
  return CompositionContents(c) + EquivalentPair(classic);
}

std::string EquivalentPair(const DiagramPoint& p, std::string_view between) {
  std::string pair = FormatFixed(p.x, kEquivalent);
  pair += between;
  AppendFixed(pair, p.y, kEquivalent);
  return pair;
}

std::string PittingPair(const PittingIndices& p, int firstWidth) {
  std::string pair = FormatFixed(p.n16, {.width = firstWidth, .decimals = 2});
  AppendFixed(pair, p.n27, {.width = 10, .decimals = 2});
  return pair;
}

}  // namespace dlx
