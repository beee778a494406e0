// The records as readable lines: a joint as the result screen shows it, a ranking as a table.
#include <array>

#include "core/text/columns.h"
#include "core/text/config_file.h"
#include "core/text/cp437.h"
#include "core/text/number_text.h"
#include "core/text/text_slots.h"
#include "tools/calc_inputs.h"
#include "tools/calc_notes.h"
#include "tools/calc_record_writer.h"

namespace dlx {

namespace {

// Indexed by member in the order of JointLabels: first base metal, second base metal, filler.
// AppendJointLines uses the same index for ShownName, so reordering one without the other would
// put names under the wrong headings.
constexpr std::array<int, 3> kMemberHeadings = {text_slot::kMainHeadingA, text_slot::kMainHeadingB,
                                                text_slot::kMainHeadingF};
// A minimum, not a limit: RatioLine lets a longer value widen the field.
constexpr std::size_t kRatioFieldWidth = 5;
constexpr std::size_t kNameWidth = 15;
// The filler column of a ranking row. A change here has to be matched by the spaces in the column
// line that Begin writes.
constexpr std::size_t kRankedNameWidth = 16;

// Takes code page 437 text. Text that is already UTF-8 must be appended to `out` directly, or its
// non-ASCII characters would be converted twice.
void Line(std::string_view cp437, std::string& out) {
  out += Cp437ToUtf8(cp437);
  out += '\n';
}

// A string of nothing but spaces has to leave early, because the subtraction below needs a real
// first position. "  ab " has its first letter at 2 and its last at 3, which gives two characters.
std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The label's row of the main form from the label on, with the ratio in its field.
std::string RatioLine(const std::string& label, double ratio) {
  std::string value = MixRatioText(ratio);
  // Pads on the right, so that the value covers the whole field and nothing of the label's row
  // shows behind it: a value of three characters gets two spaces.
  value.resize(std::max(value.size(), kRatioFieldWidth), ' ');
  std::string line = label;
  const auto at = static_cast<std::size_t>(RatioFieldColumn(label) - kRatioLabelColumn);
  // replace() throws when its position lies past the end of the string. With a label of 10
  // characters and a field at 20, a five-character value first grows the line to 25.
  if (line.size() < at + value.size()) line.resize(at + value.size(), ' ');
  line.replace(at, value.size(), value);
  return line;
}

void AppendJointLines(const JointLabels& labels, const WeldSetup& setup, const LangText& text, std::string& out) {
  for (std::size_t m = 0; m < 3; ++m) {
    Line(text.Slot(kMemberHeadings[m]) + ": " + ShownName(labels, m), out);
  }
  Line(RatioLine(text.Slot(text_slot::kMainShareB), setup.shareB), out);
  Line(RatioLine(text.Slot(text_slot::kMainDilution), setup.dilution), out);
}

// As the result screen shows it: a value after its label, or the phase field and the zones
// on the line under theirs.
void AppendShownLine(ShownValue value, const std::string& shown, const LangText& text, std::string& out) {
  switch (value) {
    case ShownValue::kPhaseField:
    case ShownValue::kZones:
      Line("  " + text.Slot(value == ShownValue::kPhaseField ? text_slot::kPanelPhase : text_slot::kPanelZones), out);
      Line("    " + shown, out);
      return;
    // Nothing is put between label and value here, so any gap between them has to be part of the
    // label's text.
    case ShownValue::kFn: Line("  " + text.Slot(text_slot::kPanelFn) + shown, out); return;
    case ShownValue::kPercent: Line("  " + text.Slot(text_slot::kPanelFerritePercent) + shown, out); return;
  }
}

void AppendDiagrams(const CalcResult& r, const LangText& text, std::string& out) {
  const WeldResult& e = r.evaluation;
  if (e.Outside()) {
    const DiagramPoint& w = e.Points(DiagramKind::kClassic).W;
    // One sentence stands for the whole section. It is already complete without any of the
    // diagrams' texts, which are not touched on this path.
    Line("The weld point (Cr-eq " + FormatFixed(w.x, {.decimals = 2}) + ", Ni-eq " + FormatFixed(w.y, {.decimals = 2}) +
             ") lies outside the classic diagram: no phase field.",
         out);
    return;
  }
  for (const DiagramKind kind : kScreenOrder) {
    const DiagramFacts& facts = FactsOf(kind);
    Line(Trimmed(text.Slot(facts.titleSlot)), out);
    // The diagram's own table decides which values appear and in what order; a value listed there
    // needs a case in AppendShownLine to be printed.
    for (const ShownValue value : facts.shown) AppendShownLine(value, r.texts.Text(kind, value), text, out);
  }
}

void AppendPitting(const CalcResult& r, const JointLabels& labels, const LangText& text, std::string& out) {
  Line(Trimmed(text.Slot(text_slot::kPanelPitting)), out);
  Line("  " + text.Slot(text_slot::kPanelPittingHeading), out);
  for (const Member m : kMembers) {
    const auto i = static_cast<std::size_t>(m);
    // The labels name the two base metals and the filler but not the weld, so the weld must not be
    // looked up by index and takes its name from the language text.
    const std::string& name = m == Member::kWeld ? text.Slot(text_slot::kWeldMetal) : labels.names[i];
    Line("  " + RightAligned(name, kNameWidth) + PittingPair(r.evaluation.Pitting(m)), out);
  }
}

void AppendWeldMetal(const CalcResult& r, const LangText& text, std::string& out) {
  const WeldResult& e = r.evaluation;
  Line(Trimmed(text.Slot(text_slot::kPanelWeldMetal)), out);
  Line("  " + CompositionHeadings(text), out);
  // Each diagram's equivalents, the first at the end of the contents, the others under it.
  std::string lead = "  " + CompositionContents(e.weldComposition);
  for (const DiagramKind kind : kDiagramKinds) {
    Line(lead + EquivalentPair(e.Equivalents(kind, Member::kWeld)), out);
    // Blanks the contents but keeps their width, so the next diagram's pair starts in the same
    // column as the first.
    lead.assign(lead.size(), ' ');
  }
}

// Outside the classic diagram no diagram is read, as on the result screen; the pitting
// indices and the weld metal do not depend on it.
void AppendJoint(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, const LangText& text,
                 std::string& out) {
  AppendJointLines(labels, setup, text, out);
  Line("", out);
  AppendDiagrams(r, text, out);
  AppendPitting(r, labels, text, out);
  AppendWeldMetal(r, text, out);
  AppendNotesPlain(r, setup, text, out);
}

// The first field of that name wins. The pointer leads into `fields` and is good while they live;
// null means that the field is absent, which differs from a field present without a value.
const LeadingField::Value* ValueNamed(const LeadingFields& fields, std::string_view name) {
  for (const LeadingField& field : fields) {
    if (field.name == name) return &field.value;
  }
  return nullptr;
}

template <typename T>
const T* Get(const LeadingFields& fields, std::string_view name) {
  // Null covers three cases: no such field, a field without a value, and a value of another type.
  // The type has to match exactly: a rank stored as long is not found as double.
  const LeadingField::Value* value = ValueNamed(fields, name);
  return value != nullptr ? std::get_if<T>(value) : nullptr;
}

// Eight columns, the same as the seven spaces and a dash that AppendRankedLine writes for a
// missing number.
std::string Hundredths(double value) { return FormatFixed(value, {.width = 8, .decimals = 2}); }

// A line of the ranking: the rank, the filler, its ferrite and how far off the target it
// lies, and why it is not among the good ones.
void AppendRankedLine(const LeadingFields& leading, std::string& out) {
  const long* rank = Get<long>(leading, "rank");
  const std::string* name = Get<std::string>(leading, "filler");
  const double* ferrite = Get<double>(leading, "ferrite");
  const double* distance = Get<double>(leading, "distance");
  const std::string* reason = Get<std::string>(leading, "reason");
  const std::string filler = name != nullptr ? *name : std::string();
  std::string line = FormatFixed(static_cast<double>(rank != nullptr ? *rank : 0), {.width = 4, .decimals = 0}) + "  " +
                     Cp437ToUtf8(filler);
  // Counts the code page 437 bytes, one for each character, since the UTF-8 form can be longer
  // than what is seen. A name of 4 characters gets 12 spaces; one of 16 or more still gets one, so
  // it never touches the number.
  line.append(kRankedNameWidth > filler.size() ? kRankedNameWidth - filler.size() : 1, ' ');
  // Both numbers or neither: if one is missing, both columns show a dash.
  line += ferrite != nullptr && distance != nullptr ? Hundredths(*ferrite) + Hundredths(*distance)
                                                    : std::string(7, ' ') + "-" + std::string(7, ' ') + "-";
  if (reason != nullptr && !reason->empty()) line += "  " + Cp437ToUtf8(*reason);
  // Asks for the field itself rather than its text, to tell two cases apart: without the field
  // nothing is added, while a field without a value shows as "mode -".
  if (const LeadingField::Value* mode = ValueNamed(leading, "mode"); mode != nullptr) {
    const std::string* modeName = std::get_if<std::string>(mode);
    line += "  mode " + (modeName != nullptr ? *modeName : std::string("-"));
  }
  out += line + '\n';
}

class PlainWriter : public RecordWriter {
 public:
  explicit PlainWriter(const LangText& text) : text_(text) {}

  void Begin(const RecordsHeading& heading, std::string& out) const override {
    if (heading.kind != RecordKind::kRanked) return;
    out += heading.title + "\n";
    // The headings end where the numbers of a row end: 4 for the rank, 2 spaces, 16 for the name
    // and 8 for the ferrite make 30, and 8 more make 38.
    out += "rank  filler           ferrite  off by\n";
  }

  void Joint(const RecordsHeading& heading, const LeadingFields& leading, const JointRecord& joint,
             std::string& out) const override {
    switch (heading.kind) {
      case RecordKind::kRanked: AppendRankedLine(leading, out); return;
      case RecordKind::kLayer: {
        const long* layer = Get<long>(leading, "layer");
        // The blank line between layers depends on the layer's number, as the writer does not
        // remember what it wrote before. A missing number counts as layer 1 and so gets no blank
        // line.
        const long number = layer != nullptr ? *layer : 1;
        out += (number > 1 ? "\n" : "") + std::string("layer ") + std::to_string(number) + "\n";
        break;
      }
      case RecordKind::kJoint: break;
    }
    AppendJoint(joint.result, joint.labels, joint.setup, text_, out);
  }

  void Failure(const std::array<std::string, 5>&, const std::string& message, std::string& out) const override {
    // The message is UTF-8 already and so does not go through Line. The batch has replaced its
    // line ends with spaces, which keeps a failed record to one line.
    out += message + '\n';
  }

 private:
  // Not owned: the language text must outlive the writer. In RunWithOptions the session that holds
  // it is declared first and therefore destroyed last.
  const LangText& text_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakePlainWriter(const LangText& text) { return std::make_unique<PlainWriter>(text); }

}  // namespace dlx
