#include "print/printed_report.h"

#include <array>
#include <string>

#include "core/text/columns.h"
#include "core/text/number_text.h"
#include "core/weld/diagram_table.h"

namespace dlx {

namespace {

constexpr std::size_t kRowLabelLength = 11;
constexpr std::size_t kLabelWidth = 15;

// Label, the nine shown contents (Cu before N) and the classic equivalents.
std::string CompositionLine(std::string_view label, const WeldResult& r, Member m) {
  return RightAligned(FirstChars(label, kRowLabelLength), kRowLabelLength) +
         CompositionRow(r.CompositionOf(m), r.Equivalents(DiagramKind::Classic, m));
}

std::string EquivalentsLine(std::string_view label, const WeldResult& r, DiagramKind kind) {
  std::string row = RightAligned(label, kLabelWidth);
  for (const Member m : kMembers) row += EquivalentPair(r.Equivalents(kind, m), "/");
  return row;
}

// The label slot of each line a diagram shows.
int LabelSlotOf(ShownValue value) {
  switch (value) {
    case ShownValue::PhaseField: return 65;
    case ShownValue::Zones: return 66;
    case ShownValue::Fn: return 68;
    case ShownValue::Percent: break;
  }
  return 69;
}

std::string PittingLine(std::string_view label, const PittingIndices& indices) {
  return RightAligned(label, kLabelWidth) + PittingPair(indices, 18);
}

}  // namespace

void PrintReport(PrinterOut& printer, const LangText& text, const WeldSetup& setup, const WeldResult& result,
                 const ResultTexts& texts) {
  const auto line = [&printer](std::string_view s) { printer.WriteLine(s); };
  const auto slot = [&text](int n) -> const std::string& { return text.Slot(n); };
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
  for (const Member m : kMembers) line(CompositionLine(names[static_cast<std::size_t>(m)], result, m));
  line(slot(56));
  line("");
  std::string heading = RightAligned(slot(48), 14) + " ";
  for (std::string_view name : names) heading += RightAligned(name, kLabelWidth);
  line(heading);
  line("");
  for (const DiagramFacts& facts : kDiagrams.items) line(EquivalentsLine(slot(facts.titleSlot), result, facts.kind));
  line(slot(57));
  line("");
  line(slot(58) + setup.baseB.name + slot(59) + FormatFixed(100.0 * result.joint.shareB, {.decimals = 1}) + slot(60));
  line(slot(61) + setup.filler.name + slot(62) + FormatFixed(100.0 - 100.0 * result.joint.dilution, {.decimals = 1}) +
       slot(60));
  for (const DiagramFacts& facts : kDiagrams.items) {
    line(slot(facts.reportHeadingSlot));
    line("");
    for (const ShownValue value : facts.shown) line(slot(LabelSlotOf(value)) + texts.Text(facts.kind, value));
  }
  line(slot(70));
  line("");
  line(slot(71));
  line(slot(72));
  line("");
  line(slot(73));
  line("");
  for (const Member m : kMembers) line(PittingLine(names[static_cast<std::size_t>(m)], result.Pitting(m)));
  line(slot(76));
}

}  // namespace dlx
