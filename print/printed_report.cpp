#include "print/printed_report.h"

#include <array>
#include <string>

#include "core/weld/equivalents.h"
#include "core/text/number_text.h"

namespace dlx {

namespace {

constexpr std::size_t kRowLabelLength = 11;

std::string RightAligned(std::string_view s, std::size_t width) {
  return s.size() >= width ? std::string(s) : std::string(width - s.size(), ' ') + std::string(s);
}

// Label, the nine shown contents (Cu before N) and the classic equivalents.
std::string CompositionRow(std::string_view label, const Contents& c) {
  std::string row = RightAligned(label.substr(0, kRowLabelLength), kRowLabelLength);
  row += FormatFixed(c[static_cast<std::size_t>(Element::C)], {.width = 6, .decimals = 3});
  for (Element e : {Element::Si, Element::Mn, Element::Cr, Element::Ni, Element::Mo, Element::Nb, Element::Cu}) {
    row += FormatFixed(c[static_cast<std::size_t>(e)], {.width = 6, .decimals = 2});
  }
  row += FormatFixed(c[static_cast<std::size_t>(Element::N)], {.width = 6, .decimals = 0});
  row += FormatFixed(ClassicCrEq(c), {.width = 7, .decimals = 2}) + FormatFixed(ClassicNiEq(c), {.width = 7, .decimals = 2});
  return row;
}

using EquivalentPair = double (*)(const Contents&);

std::string EquivalentsRow(std::string_view label, const std::array<Contents, 4>& members, EquivalentPair crEq,
                           EquivalentPair niEq) {
  std::string row = RightAligned(label, 15);
  for (const Contents& c : members) row += FormatFixed(crEq(c), {.width = 7, .decimals = 2}) + "/" + FormatFixed(niEq(c), {.width = 7, .decimals = 2});
  return row;
}

std::string PittingRow(std::string_view label, const Contents& c) {
  return RightAligned(label, 15) + FormatFixed(PittingIndex16N(c), {.width = 18, .decimals = 2}) + FormatFixed(PittingIndex27N(c), {.width = 10, .decimals = 2});
}

}  // namespace

void PrintReport(PrinterOut& printer, const LangText& text, const WeldSetup& setup, const WeldResult& result) {
  const auto line = [&printer](std::string_view s) { printer.WriteLine(s); };
  const auto slot = [&text](int n) -> const std::string& { return text.Slot(n); };
  const std::array<Contents, 4> members = {ToContents(result.joint.baseA), ToContents(result.joint.baseB),
                                           ToContents(result.joint.filler), ToContents(result.weldComposition)};
  const std::array<std::string_view, 4> names = {setup.baseA.name, setup.baseB.name, setup.filler.name, slot(49)};

  line("");
  line(slot(50));
  if (printer.TestFailure()) return;
  line("");
  line("");
  line(slot(53));
  line("");
  line(slot(159));
  line("");
  for (std::size_t i = 0; i < members.size(); ++i) line(CompositionRow(names[i], members[i]));
  line(slot(56));
  line("");
  std::string heading = RightAligned(slot(48), 14) + " ";
  for (std::string_view name : names) heading += RightAligned(name, 15);
  line(heading);
  line("");
  line(EquivalentsRow(slot(248), members, ClassicCrEq, ClassicNiEq));
  line(EquivalentsRow(slot(249), members, DeLongCrEq, DeLongNiEq));
  line(EquivalentsRow(slot(252), members, Wrc1992CrEq, Wrc1992NiEq));
  line(slot(57));
  line("");
  line(slot(58) + setup.baseB.name + slot(59) + FormatFixed(100.0 * result.joint.shareB, {.decimals = 1}) + slot(60));
  line(slot(61) + setup.filler.name + slot(62) + FormatFixed(100.0 - 100.0 * result.joint.dilution, {.decimals = 1}) + slot(60));
  line(slot(64));
  line("");
  line(slot(65) + result.phaseText);
  line(slot(66) + result.zoneText);
  line(slot(67));
  line("");
  line(slot(68) + result.deLongFnText);
  line(slot(69) + result.deLongPercentText);
  line(slot(79));
  line("");
  line(slot(68) + result.wrcFnText);
  line(slot(70));
  line("");
  line(slot(71));
  line(slot(72));
  line("");
  line(slot(73));
  line("");
  for (std::size_t i = 0; i < members.size(); ++i) line(PittingRow(names[i], members[i]));
  line(slot(76));
}

}  // namespace dlx
