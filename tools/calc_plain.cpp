#include "tools/calc_plain.h"

#include <array>

#include "core/text/columns.h"
#include "core/text/config_file.h"
#include "core/text/cp437.h"
#include "core/text/number_text.h"
#include "core/text/text_slots.h"
#include "tools/calc_inputs.h"

namespace dlx {

namespace {

constexpr std::array<int, 3> kMemberHeadings = {text_slot::kMainHeadingA, text_slot::kMainHeadingB,
                                                text_slot::kMainHeadingF};
constexpr std::size_t kRatioFieldWidth = 5;
constexpr std::size_t kNameWidth = 15;

void Line(std::string_view cp437, std::string& out) {
  out += Cp437ToUtf8(cp437);
  out += '\n';
}

std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The label's row of the main form from the label on, with the ratio in its field.
std::string RatioLine(const std::string& label, double ratio) {
  std::string value = MixRatioText(ratio);
  value.resize(std::max(value.size(), kRatioFieldWidth), ' ');
  std::string line = label;
  const auto at = static_cast<std::size_t>(RatioFieldColumn(label) - kRatioLabelColumn);
  if (line.size() < at + value.size()) line.resize(at + value.size(), ' ');
  line.replace(at, value.size(), value);
  return line;
}

void AppendJointLines(const JointLabels& labels, const WeldSetup& setup, const LangText& text, std::string& out) {
  for (std::size_t m = 0; m < 3; ++m) {
    // A name as the database holds it (s235jr was looked up as S235JR), a composition as given.
    const std::string& shown = IsInlineComposition(labels.given[m]) ? labels.given[m] : labels.names[m];
    Line(text.Slot(kMemberHeadings[m]) + ": " + shown, out);
  }
  Line(RatioLine(text.Slot(text_slot::kMainShareB), setup.shareB), out);
  Line(RatioLine(text.Slot(text_slot::kMainDilution), setup.dilution), out);
}

// As the result screen shows it: a value after its label, or the phase field and the zones
// on the line under theirs.
void AppendShownLine(ShownValue value, const std::string& shown, const LangText& text, std::string& out) {
  switch (value) {
    case ShownValue::PhaseField:
    case ShownValue::Zones:
      Line("  " + text.Slot(value == ShownValue::PhaseField ? text_slot::kPanelPhase : text_slot::kPanelZones), out);
      Line("    " + shown, out);
      return;
    case ShownValue::Fn: Line("  " + text.Slot(text_slot::kPanelFn) + shown, out); return;
    case ShownValue::Percent: Line("  " + text.Slot(text_slot::kPanelFerritePercent) + shown, out); return;
  }
}

void AppendPanels(const CalcResult& r, const JointLabels& labels, const LangText& text, std::string& out) {
  const ResultTexts& t = r.texts;
  Line("", out);
  for (const DiagramKind kind : kScreenOrder) {
    const DiagramFacts& facts = FactsOf(kind);
    Line(Trimmed(text.Slot(facts.titleSlot)), out);
    for (const ShownValue value : facts.shown) AppendShownLine(value, t.Text(kind, value), text, out);
  }
  Line(Trimmed(text.Slot(text_slot::kPanelPitting)), out);
  Line("  " + text.Slot(text_slot::kPanelPittingHeading), out);
  for (const Member m : kMembers) {
    const auto i = static_cast<std::size_t>(m);
    const std::string& name = m == Member::Weld ? text.Slot(text_slot::kWeldMetal) : labels.names[i];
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
    Line(lead + EquivalentPair(e.Equivalents(kind, Member::Weld)), out);
    lead.assign(lead.size(), ' ');
  }
}

}  // namespace

void AppendPlain(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, const LangText& text,
                 std::string& out) {
  AppendJointLines(labels, setup, text, out);
  if (r.evaluation.Outside()) {
    const DiagramPoint& w = r.evaluation.Points(DiagramKind::Classic).W;
    Line("", out);
    Line("The weld point (Cr-eq " + FormatFixed(w.x, {.decimals = 2}) + ", Ni-eq " + FormatFixed(w.y, {.decimals = 2}) +
             ") lies outside the classic diagram: no phase field.",
         out);
    return;
  }
  AppendPanels(r, labels, text, out);
  AppendWeldMetal(r, text, out);
}

}  // namespace dlx
