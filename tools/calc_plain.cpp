#include "tools/calc_plain.h"

#include "core/text/config_file.h"
#include "core/text/cp437.h"
#include "core/text/number_text.h"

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
constexpr std::array<int, 9> kElementHeadingSlots = {276, 277, 278, 279, 280, 281, 282, 284, 283};
constexpr std::size_t kRatioFieldWidth = 5;

void Line(std::string_view cp437, std::string& out) {
  out += Cp437ToUtf8(cp437);
  out += '\n';
}

std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string RightAligned(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// The ratio in the label's field as the main form shows it: behind the first "[", else
// one blank behind the first ":", else after the label.
std::string RatioLine(const std::string& label, double ratio) {
  std::string value = MixRatioText(ratio);
  value.resize(std::max(value.size(), kRatioFieldWidth), ' ');
  std::string line = label;
  std::size_t at = label.find('[');
  if (at != std::string::npos) {
    ++at;
  } else if ((at = label.find(':')) != std::string::npos) {
    at += 2;
  } else {
    at = label.size() + 1;
  }
  if (line.size() < at + value.size()) line.resize(at + value.size(), ' ');
  line.replace(at, value.size(), value);
  return line;
}

void AppendJointLines(const JointLabels& labels, const WeldSetup& setup, const LangText& text, std::string& out) {
  for (int m = 0; m < 3; ++m) {
    Line(text.Slot(kMemberHeadingSlot + m) + ": " + labels.given[static_cast<std::size_t>(m)], out);
  }
  Line(RatioLine(text.Slot(kShareBLabelSlot), setup.shareB), out);
  Line(RatioLine(text.Slot(kDilutionLabelSlot), setup.dilution), out);
}

void AppendPanels(const CalcResult& r, const JointLabels& labels, const LangText& text, std::string& out) {
  const WeldResult& w = r.result;
  Line("", out);
  Line(Trimmed(text.Slot(kClassicTitleSlot)), out);
  Line("  " + text.Slot(kPhaseLabelSlot), out);
  Line("    " + w.phaseText, out);
  Line("  " + text.Slot(kZonesLabelSlot), out);
  Line("    " + w.zoneText, out);
  Line(Trimmed(text.Slot(kWrcTitleSlot)), out);
  Line("  " + text.Slot(kFnLabelSlot) + w.wrcFnText, out);
  Line(Trimmed(text.Slot(kDeLongTitleSlot)), out);
  Line("  " + text.Slot(kFnLabelSlot) + w.deLongFnText, out);
  Line("  " + text.Slot(kPercentLabelSlot) + w.deLongPercentText, out);
  Line(Trimmed(text.Slot(kPittingTitleSlot)), out);
  Line("  " + text.Slot(kPittingHeadingSlot), out);
  for (std::size_t m = 0; m < 4; ++m) {
    const std::string& name = m < 3 ? labels.names[m] : text.Slot(kWeldMetalSlot);
    Line("  " + RightAligned(name, 15) + FormatFixed(r.pitting[m][0], {.width = 10, .decimals = 2}) + FormatFixed(r.pitting[m][1], {.width = 10, .decimals = 2}),
         out);
  }
}

void AppendWeldMetal(const CalcResult& r, const LangText& text, std::string& out) {
  Line(Trimmed(text.Slot(kWeldTitleSlot)), out);
  std::string headings = "  ";
  for (const int slot : kElementHeadingSlots) headings += RightAligned(text.Slot(slot), 6);
  headings += RightAligned(text.Slot(285), 7) + RightAligned(text.Slot(286), 7);
  Line(headings, out);

  const Composition& c = r.result.weldComposition;
  std::string row = "  " + FormatFixed(c.Get(Element::C), {.width = 6, .decimals = 3});
  for (const Element e : {Element::Si, Element::Mn, Element::Cr, Element::Ni, Element::Mo, Element::Nb, Element::Cu}) {
    row += FormatFixed(c.Get(e), {.width = 6, .decimals = 2});
  }
  row += FormatFixed(c.Get(Element::N), {.width = 6, .decimals = 0});
  const auto pair = [](const DiagramPoint& p) { return FormatFixed(p.x, {.width = 7, .decimals = 2}) + FormatFixed(p.y, {.width = 7, .decimals = 2}); };
  Line(row + pair(r.weldEquivalents[0]), out);
  const std::string underEquivalents(2 + 9 * 6, ' ');
  Line(underEquivalents + pair(r.weldEquivalents[1]), out);
  Line(underEquivalents + pair(r.weldEquivalents[2]), out);
}

}  // namespace

void AppendPlain(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, const LangText& text,
                 std::string& out) {
  AppendJointLines(labels, setup, text, out);
  if (r.evaluation.Outside()) {
    const DiagramPoint& w = r.points[0].W;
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
