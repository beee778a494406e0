/*
 * The notes are built top to bottom as finished lines: the standing in each diagram,
 * solidification and martensite, the carbon equivalents and, if present, the preheat part. Words
 * come from language slots, numbers are formatted here, and Cut limits each line of text to the
 * screen width. The preheat part also records where its three condition lines stand, so it needs
 * the whole NotesText while the carbon part needs just the lines.
 */
#include "core/weld/notes_texts.h"

#include "core/text/columns.h"
#include "core/text/number_text.h"
#include "core/text/text_slots.h"
#include "core/weld/diagram_table.h"
#include "core/weld/weld_result.h"

namespace dlx {

namespace {

namespace slots = text_slot;

constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kDiagramNameWidth = 12;

std::string Cut(std::string line) {
  if (line.size() > kNotesLineLength) line.resize(kNotesLineLength);
  return line;
}

// Longer text is cut and shorter text padded, so whatever follows starts in the same column for
// every name.
std::string LeftAligned(std::string_view text, std::size_t width) {
  std::string s(FirstChars(text, width));
  s.resize(width, ' ');
  return s;
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A value outside the diagram's window is still shown, but as extrapolated. Without a reading, the
// window decides between two other texts; the fully austenitic and beyond-highest cases do not
// depend on it.
int StandingSlot(const DiagramStanding& s) {
  switch (s.reading) {
    case Reading::kValue: return s.inWindow ? slots::kNotesInside : slots::kNotesExtrapolated;
    case Reading::kFullyAustenitic: return slots::kNotesFullyAustenitic;
    case Reading::kBeyondHighestLine: return slots::kNotesBeyondHighest;
    case Reading::kNone: break;
  }
  return s.inWindow ? slots::kNotesNoReading : slots::kNotesOutsideNoReading;
}

// The five mode texts must occupy consecutive slots from kNotesModeA, in the order A, AF, FA, F,
// none.
int ModeSlot(SolidificationMode mode) {
  switch (mode) {
    case SolidificationMode::kA: return slots::kNotesModeA;
    case SolidificationMode::kAF: return slots::kNotesModeA + 1;
    case SolidificationMode::kFA: return slots::kNotesModeA + 2;
    case SolidificationMode::kF: return slots::kNotesModeA + 3;
    case SolidificationMode::kNone: break;
  }
  return slots::kNotesModeA + 4;
}

std::string OutsideList(const PreheatOutside& o) {
  std::string list;
  const auto add = [&list](std::string_view name) {
    if (!list.empty()) list += ", ";
    list += name;
  };
  if (o.cet) add("CET");
  if (o.thickness) add("d");
  if (o.heatInput) add("Q");
  if (o.hydrogen) add("HD");
  // Only elements with a range in the preheat method are looked at, and they are listed in the
  // order of that table.
  for (const ContentRange& range : kPreheatContentRanges) {
    const auto index = static_cast<std::size_t>(range.element);
    if (o.elements[index]) add(kElementNames[index]);
  }
  return list;
}

// The temperature is used only on the ferritic basis; the other two return their sentence before
// it is read. When any input lies outside the method's limits, the temperature is still given,
// followed by the list of those inputs.
std::string PreheatText(const Preheat& p, const LangText& text) {
  switch (p.basis) {
    case PreheatBasis::kAustenitic: return text.Slot(slots::kNotesNoPreheatAustenitic);
    case PreheatBasis::kOutsideDiagram: return text.Slot(slots::kNotesNoPreheatOutside);
    case PreheatBasis::kFerritic: break;
  }
  std::string s = FormatFixed(p.temperatureC, {.width = 4, .decimals = 0}) + text.Slot(slots::kNotesDegrees);
  if (p.outside.Any()) s += text.Slot(slots::kNotesOutsideMethod) + OutsideList(p.outside);
  return s;
}

void AddCarbonLines(std::vector<std::string>& lines, const WeldNotes& notes, const NotesNames& names,
                    const LangText& text) {
  // Two blanks of indent, the name and nine spare columns make 26. The number columns of 10, 8 and
  // 8 bring a row to 52 characters, well below the line limit.
  constexpr std::size_t kLabelWidth = 2 + kNameWidth + 9;
  std::string heading = LeftAligned(text.Slot(slots::kNotesCarbonHeading), kLabelWidth);
  // These widths must match those of the rows below, or the headings no longer stand over their
  // numbers.
  heading += RightAligned(text.Slot(slots::kNotesCeIiw), 10);
  heading += RightAligned(text.Slot(slots::kNotesCeIiw + 1), 8);
  heading += RightAligned(text.Slot(slots::kNotesCeIiw + 2), 8);
  lines.push_back(Cut(heading));
  // The order must be that of notes.carbon, since one index serves both: base A, base B, weld
  // metal.
  const std::array<std::string_view, 3> rowNames = {names.baseA, names.baseB, text.Slot(text_slot::kWeldMetal)};
  for (std::size_t i = 0; i < rowNames.size(); ++i) {
    const CarbonEquivalents& ce = notes.carbon[i];
    std::string row = "  " + LeftAligned(rowNames[i], kLabelWidth - 2);
    AppendFixed(row, ce.ceIiw, {.width = 10, .decimals = 2});
    AppendFixed(row, ce.cet, {.width = 8, .decimals = 2});
    AppendFixed(row, ce.pcm, {.width = 8, .decimals = 2});
    lines.push_back(Cut(row));
  }
  lines.push_back(Cut("  " + text.Slot(slots::kNotesNoVanadiumBoron)));
}

void AddPreheatLines(NotesText& out, const std::array<Preheat, 2>& preheat, const NotesNames& names,
                     const PreheatConditions& conditions, const LangText& text, FieldStyle style) {
  out.lines.push_back(Cut(text.Slot(slots::kNotesPreheatHeading)));
  // The order is bound to three consecutive label slots starting at kNotesThicknessField, and
  // fieldLines takes it over. Swapping two values would show them under the wrong labels.
  const std::array<double, 3> values = {conditions.thicknessMm, conditions.heatInputKjPerMm,
                                        conditions.hydrogenMlPer100g};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Taken before the line is added, so the size is the index that line is about to get.
    out.fieldLines.push_back(out.lines.size());
    const std::string& label = text.Slot(slots::kNotesThicknessField + static_cast<int>(i));
    // The two blanks of indent shift the field two columns to the right of the offset FieldOf
    // gives for the bare label.
    out.lines.push_back(Cut("  " + FieldLine(label, ConditionText(values[i]), style)));
  }
  const std::array<std::string_view, 2> baseNames = {names.baseA, names.baseB};
  for (std::size_t i = 0; i < baseNames.size(); ++i) {
    out.lines.push_back(Cut("  " + LeftAligned(baseNames[i], kNameWidth) + "  " + PreheatText(preheat[i], text)));
  }
}

}  // namespace

// This rounding is for display: a thickness of 35.54 shows as 35.5, while FormatNotesSettings
// writes six decimals.
std::string ConditionText(double value) { return FormatFixed(value, {.decimals = 1}); }

// For "d [      ] mm" the brackets stand at 2 and 9, which gives offset 3 and width 6. An empty
// pair "[]" has width 0 and so counts as no field.
FieldSpan FieldOf(std::string_view label) {
  const std::size_t open = label.find('[');
  if (open == std::string_view::npos) return {};
  const std::size_t close = label.find(']', open + 1);
  if (close == std::string_view::npos) return {};
  return {open + 1, close - open - 1};
}

std::string FieldLine(std::string_view label, std::string_view value, FieldStyle style) {
  const FieldSpan field = FieldOf(label);
  if (field.width == 0) return std::string(label) + " " + std::string(value);
  // The offset points behind the "[", so one less drops the bracket, and one more than the field's
  // end skips the "]". With "d [      ] mm" and 20.0 the result is "d [20.0  ] mm" when bracketed
  // and "d 20.0 mm" when plain.
  const std::string_view before = label.substr(0, field.offset - 1);
  const std::string_view after = label.substr(field.offset + field.width + 1);
  if (style == FieldStyle::kPlain) return std::string(before) + std::string(value) + std::string(after);
  std::string inside(value);
  // Only ever widened: resizing a longer value to the field would cut off digits.
  if (inside.size() < field.width) inside.resize(field.width, ' ');
  return std::string(before) + "[" + inside + "]" + std::string(after);
}

NotesText NotesTextOf(const WeldNotes& notes, const NotesNames& names, const PreheatConditions& conditions,
                      const LangText& text, FieldStyle style) {
  NotesText out;
  std::vector<std::string>& lines = out.lines;
  lines.push_back(Cut(text.Slot(slots::kNotesStandingHeading)));
  for (const DiagramKind kind : kDiagramKinds) {
    // The title is trimmed before padding, so blanks around it in the language text do not shift
    // the column.
    const std::string_view name = Trimmed(text.Slot(FactsOf(kind).titleSlot));
    lines.push_back(Cut("  " + LeftAligned(name, kDiagramNameWidth) + text.Slot(StandingSlot(notes.Standing(kind)))));
  }
  lines.push_back(Cut(text.Slot(slots::kNotesSolidification) + text.Slot(ModeSlot(notes.mode))));
  lines.push_back(
      Cut(text.Slot(slots::kNotesMartensiteStart) + FormatFixed(notes.martensiteStartC, {.decimals = 0}) +
          text.Slot(notes.CanFormMartensite() ? slots::kNotesMartensitePossible : slots::kNotesNoMartensite)));
  lines.emplace_back();
  AddCarbonLines(lines, notes, names, text);
  // Without preheat data the heading, the condition fields and the results are all left out, and
  // fieldLines stays empty.
  if (notes.preheat) {
    lines.emplace_back();
    AddPreheatLines(out, *notes.preheat, names, conditions, text, style);
  }
  return out;
}

}  // namespace dlx
