#include "tools/calc_plain.h"

#include "core/text/columns.h"
#include "core/text/config_file.h"
#include "core/text/cp437.h"
#include "core/text/number_text.h"
#include "tools/calc_inputs.h"

namespace dlx {

namespace {

constexpr int kMemberHeadingSlot = 294;  // 294 to 296: base A, base B, filler
constexpr int kShareBLabelSlot = 300;
constexpr int kDilutionLabelSlot = 301;
constexpr int kWeldMetalSlot = 49;
constexpr int kClassicTitleSlot = 248;
constexpr int kDeLongTitleSlot = 249;
constexpr int kPittingTitleSlot = 250;
constexpr int kWrcTitleSlot = 252;
constexpr int kPhaseLabelSlot = 253;
constexpr int kZonesLabelSlot = 256;
constexpr int kFnLabelSlot = 257;
constexpr int kPercentLabelSlot = 258;
constexpr int kPittingHeadingSlot = 259;
constexpr int kWeldTitleSlot = 262;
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
    Line(text.Slot(kMemberHeadingSlot + static_cast<int>(m)) + ": " + shown, out);
  }
  Line(RatioLine(text.Slot(kShareBLabelSlot), setup.shareB), out);
  Line(RatioLine(text.Slot(kDilutionLabelSlot), setup.dilution), out);
}

void AppendPanels(const CalcResult& r, const JointLabels& labels, const LangText& text, std::string& out) {
  const ResultTexts& t = r.texts;
  Line("", out);
  Line(Trimmed(text.Slot(kClassicTitleSlot)), out);
  Line("  " + text.Slot(kPhaseLabelSlot), out);
  Line("    " + t.phaseText, out);
  Line("  " + text.Slot(kZonesLabelSlot), out);
  Line("    " + t.zoneText, out);
  Line(Trimmed(text.Slot(kWrcTitleSlot)), out);
  Line("  " + text.Slot(kFnLabelSlot) + t.wrcFnText, out);
  Line(Trimmed(text.Slot(kDeLongTitleSlot)), out);
  Line("  " + text.Slot(kFnLabelSlot) + t.deLongFnText, out);
  Line("  " + text.Slot(kPercentLabelSlot) + t.deLongPercentText, out);
  Line(Trimmed(text.Slot(kPittingTitleSlot)), out);
  Line("  " + text.Slot(kPittingHeadingSlot), out);
  for (const Member m : kMembers) {
    const auto i = static_cast<std::size_t>(m);
    const std::string& name = m == Member::Weld ? text.Slot(kWeldMetalSlot) : labels.names[i];
    Line("  " + RightAligned(name, kNameWidth) + PittingPair(r.evaluation.Pitting(m)), out);
  }
}

void AppendWeldMetal(const CalcResult& r, const LangText& text, std::string& out) {
  const WeldResult& e = r.evaluation;
  Line(Trimmed(text.Slot(kWeldTitleSlot)), out);
  Line("  " + CompositionHeadings(text), out);
  Line("  " + CompositionRow(e.weldComposition, e.Equivalents(DiagramKind::Classic, Member::Weld)), out);
  const std::string underEquivalents(2 + 9 * 6, ' ');
  Line(underEquivalents + EquivalentPair(e.Equivalents(DiagramKind::DeLong, Member::Weld)), out);
  Line(underEquivalents + EquivalentPair(e.Equivalents(DiagramKind::Wrc1992, Member::Weld)), out);
}

}  // namespace

void AppendPlain(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, const LangText& text,
                 std::string& out) {
  AppendJointLines(labels, setup, text, out);
  if (r.evaluation.Outside()) {
    const DiagramPoint& w = r.evaluation.classicPoints.W;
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
