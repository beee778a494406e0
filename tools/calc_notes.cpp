/*
 * Puts a joint's computed notes into words for output: fixed keys for records, CSV column names
 * with a parallel list of values, and screen lines for plain text. Names and values come from two
 * functions that walk the same tables in the same order, so position alone ties a value to its
 * column and both must change together. Plain text is converted from CP437 to UTF-8 as it is
 * appended.
 */
#include "tools/calc_notes.h"

#include "core/text/cp437.h"
#include "core/text/text_slots.h"
#include "core/weld/diagram_table.h"
#include "core/weld/notes_texts.h"

namespace dlx {

std::string_view StandingKey(const DiagramStanding& s) {
  switch (s.reading) {
    case Reading::kValue: return s.inWindow ? "inside" : "extrapolated";
    case Reading::kFullyAustenitic: return "fullyAustenitic";
    case Reading::kBeyondHighestLine: return "beyondHighestLine";
    case Reading::kNone: break;
  }
  return "none";
}

std::string_view BasisKey(PreheatBasis basis) {
  switch (basis) {
    case PreheatBasis::kFerritic: return "ferritic";
    case PreheatBasis::kAustenitic: return "austenitic";
    case PreheatBasis::kOutsideDiagram: break;
  }
  return "outsideDiagram";
}

std::vector<std::string_view> OutsideNames(const PreheatOutside& o) {
  std::vector<std::string_view> names;
  if (o.cet) names.emplace_back("CET");
  if (o.thickness) names.emplace_back("d");
  if (o.heatInput) names.emplace_back("Q");
  if (o.hydrogen) names.emplace_back("HD");
  // Elements come in the order of kPreheatContentRanges; one without a range there is not looked
  // at, whatever its flag.
  for (const ContentRange& range : kPreheatContentRanges) {
    const auto i = static_cast<std::size_t>(range.element);
    if (o.elements[i]) names.push_back(kElementNames[i]);
  }
  return names;
}

const std::vector<std::string>& NotesCsvColumns() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> c;
    for (const DiagramFacts& f : kDiagrams.items) c.push_back(std::string(f.key) + "Standing");
    c.emplace_back("solidification");
    c.emplace_back("martensiteStart");
    for (const std::string_view m : kCarbonKeys) {
      for (const char* name : {"ceIiw", "cet", "pcm"}) c.push_back(name + std::string(m));
    }
    for (const std::string_view m : kPreheatKeys) {
      const std::string preheat = "preheat" + std::string(m);
      for (const char* part : {"", "Basis", "Outside"}) c.push_back(preheat + part);
    }
    return c;
  }();
  return columns;
}

std::vector<NoteValue> NotesCsvValues(const WeldNotes& n) {
  std::vector<NoteValue> values;
  for (const DiagramFacts& f : kDiagrams.items) values.emplace_back(std::string(StandingKey(n.Standing(f.kind))));
  values.emplace_back(std::string(SolidificationModeName(n.mode)));
  values.emplace_back(n.martensiteStartC);
  for (const CarbonEquivalents& ce : n.carbon) {
    for (const double value : {ce.ceIiw, ce.cet, ce.pcm}) values.emplace_back(value);
  }
  for (std::size_t i = 0; i < kPreheatKeys.size(); ++i) {
    // Without preheat figures A and B still take three empty fields each, which keeps the row's
    // width: 3 standings, 2 single values, 9 equivalents and 6 preheat fields make 20.
    if (!n.preheat) {
      values.insert(values.end(), 3, std::monostate{});
      continue;
    }
    const Preheat& p = (*n.preheat)[i];
    // The temperature counts on the ferritic basis alone; otherwise its field stays empty and the
    // basis after it says why.
    if (p.basis == PreheatBasis::kFerritic) {
      values.emplace_back(p.temperatureC);
    } else {
      values.emplace_back(std::monostate{});
    }
    values.emplace_back(std::string(BasisKey(p.basis)));
    std::string outside;
    for (const std::string_view name : OutsideNames(p.outside)) {
      if (!outside.empty()) outside += ' ';
      outside += name;
    }
    values.emplace_back(std::move(outside));
  }
  return values;
}

void AppendNotesPlain(const CalcResult& r, const WeldSetup& setup, const LangText& text, std::string& out) {
  if (!r.notes) return;
  const NotesText notes = NotesTextOf(*r.notes, {setup.baseA.name, setup.baseB.name},
                                      r.preheat.value_or(PreheatConditions{}), text, FieldStyle::kPlain);
  const std::string& title = text.Slot(text_slot::kNotesTitle);
  const std::size_t first = title.find_first_not_of(' ');
  out += '\n';
  // Cuts the blanks on both sides: in "  Notes  " the first letter is at 2 and the last at 6, so 5
  // characters are taken. A blank title leaves an empty line.
  if (first != std::string::npos) out += Cp437ToUtf8(title.substr(first, title.find_last_not_of(' ') - first + 1));
  out += '\n';
  for (const std::string& line : notes.lines) {
    out += Cp437ToUtf8(line);
    out += '\n';
  }
}

}  // namespace dlx
