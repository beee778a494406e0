#pragma once
// The second step after EvaluateJoint: the result in words and columns, from the language
// text, as the result screen, the report, the scan and dlx_calc show it.

#include <string>
#include <string_view>

#include "core/diagrams/diagram_geometry.h"
#include "core/materials/composition.h"
#include "core/text/lang_text.h"
#include "core/weld/diagram_table.h"
#include "core/weld/weld_result.h"

namespace dlx {

// The ferrite a diagram shows, where it shows it (ShownValue::kFn, ShownValue::kPercent).
struct ReadingTexts {
  std::string fnText;
  std::string percentText;
  friend bool operator==(const ReadingTexts&, const ReadingTexts&) = default;
};

// Each up to 80 characters. All empty for a weld point outside the classic diagram, which
// no front end describes.
struct ResultTexts {
  std::string phaseText;  // the phase field, in fields 6 and 7 with the ferrite per cent
  std::string zoneText;   // the hatched zones, or text_slot::kNoZone in the hexagon or in none
  PerDiagram<ReadingTexts> readings;
  // The zone text is text_slot::kNoZone (in the hexagon, or in no zone that has a name): the
  // weld metal the scan makes stand out.
  bool noZone = false;

  // The text of a line a diagram shows (its row of the table's `shown`).
  const std::string& Text(DiagramKind kind, ShownValue value) const;

  friend bool operator==(const ResultTexts&, const ResultTexts&) = default;
};
ResultTexts ResultTextsOf(const WeldResult& result, const LangText& text);

// The headings of the composition table: C, Si, Mn, Cr, Ni, Mo, Nb, Cu, N in 6 columns
// each, Cr-eq and Ni-eq in 7.
std::string CompositionHeadings(const LangText& text);
// A row under those headings: the nine contents and the classic equivalents `classic`.
std::string CompositionRow(const Composition& composition, const DiagramPoint& classic);
// The nine contents alone.
std::string CompositionContents(const Composition& composition);

// A chromium and a nickel equivalent in 7 columns each, `between` between them.
std::string EquivalentPair(const DiagramPoint& equivalents, std::string_view between = {});

// The two pitting indices, the first in `firstWidth` columns, the second in 10.
std::string PittingPair(const PittingIndices& indices, int firstWidth = 10);

}  // namespace dlx
