#pragma once
// The notes of a joint (--notes) in the words dlx_calc's records use, for each writer: the
// plain text's lines, the JSON object "notes" and the CSV columns after the others.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/text/lang_text.h"
#include "core/weld/weld_notes.h"
#include "core/weld/weld_setup.h"
#include "tools/calc_joint.h"

namespace dlx {

// "inside", "extrapolated", "fullyAustenitic", "beyondHighestLine" or "none".
std::string_view StandingKey(const DiagramStanding& standing);
// "ferritic", "austenitic" or "outsideDiagram".
std::string_view BasisKey(PreheatBasis basis);
// What lies outside the preheat method's ranges: "CET", "d", "Q", "HD" and the elements.
std::vector<std::string_view> OutsideNames(const PreheatOutside& outside);

// The keys of the carbon equivalents' rows (A, B, the weld metal W) and of the preheat's.
inline constexpr std::array<std::string_view, 3> kCarbonKeys = {"A", "B", "W"};
inline constexpr std::array<std::string_view, 2> kPreheatKeys = {"A", "B"};

// The CSV columns after the others and a joint's values in them: none (an empty field), a
// computed number, or a text in ASCII.
using NoteValue = std::variant<std::monostate, double, std::string>;
const std::vector<std::string>& NotesCsvColumns();
std::vector<NoteValue> NotesCsvValues(const WeldNotes& notes);

// The notes screen's lines after the result, the fields' values in them; nothing without notes.
void AppendNotesPlain(const CalcResult& r, const WeldSetup& setup, const LangText& text, std::string& out);

}  // namespace dlx
