#include "print/printed_report.h"

#include <array>
#include <string>

#include "core/text/columns.h"
#include "core/text/number_text.h"
#include "core/text/text_slots.h"
#include "core/weld/diagram_table.h"

namespace dlx {

namespace {

constexpr std::size_t kRowLabelLength = 11;
constexpr std::size_t kLabelWidth = 15;

// Label, the nine shown contents (Cu before N) and the classic equivalents.
std::string CompositionLine(std::string_view label, const WeldResult& r, Member m) {
  return RightAligned(FirstChars(label, kRowLabelLength), kRowLabelLength) +
         CompositionRow(r.CompositionOf(m), r.Equivalents(DiagramKind::kClassic, m));
}

std::string EquivalentsLine(std::string_view label, const WeldResult& r, DiagramKind kind) {
  std::string row = RightAligned(label, kLabelWidth);
  for (const Member m : kMembers) row += EquivalentPair(r.Equivalents(kind, m), "/");
  return row;
}

// The label slot of each line a diagram shows.
int LabelSlotOf(ShownValue value) {
  switch (value) {
    case ShownValue::kPhaseField: return text_slot::kReportPhase;
    case ShownValue::kZones: return text_slot::kReportZones;
    case ShownValue::kFn: return text_slot::kReportFn;
    case ShownValue::kPercent: break;
  }
  return text_slot::kReportFerritePercent;
}

std::string PittingLine(std::string_view label, const PittingIndices& indices) {
  return RightAligned(label, kLabelWidth) + PittingPair(indices, 18);
}

}  // namespace

void PrintReport(PrinterOut& printer, const LangText& text, const WeldSetup& setup, const WeldResult& result,
                 const ResultTexts& texts) {
  const auto line = [&printer](std::string_view s) { printer.WriteLine(s); };
  const auto slot = [&text](int n) -> const std::string& { return text.Slot(n); };
  const std::array<std::string_view, 4> names = {setup.baseA.name, setup.baseB.name, setup.filler.name,
                                                 slot(text_slot::kWeldMetal)};

  line("");
  line(slot(text_slot::kReportTitle));
  if (printer.TestFailure()) return;
  line("");
  line("");
  line(slot(text_slot::kReportComposition));
  line("");
  line(slot(text_slot::kCompositionHeadings));
  line("");
  for (const Member m : kMembers) line(CompositionLine(names[static_cast<std::size_t>(m)], result, m));
  line(slot(text_slot::kReportEquivalents));
  line("");
  std::string heading = RightAligned(slot(text_slot::kReportDiagram), 14) + " ";
  for (std::string_view name : names) heading += RightAligned(name, kLabelWidth);
  line(heading);
  line("");
  for (const DiagramFacts& facts : kDiagrams.items) line(EquivalentsLine(slot(facts.titleSlot), result, facts.kind));
  line(slot(text_slot::kReportMixing));
  line("");
  line(slot(text_slot::kReportShareBBefore) + setup.baseB.name + slot(text_slot::kReportShareBAfter) +
       FormatFixed(100.0 * result.joint.shareB, {.decimals = 1}) + slot(text_slot::kReportPercent));
  line(slot(text_slot::kReportFillerShareBefore) + setup.filler.name + slot(text_slot::kReportFillerShareAfter) +
       FormatFixed(100.0 - 100.0 * result.joint.dilution, {.decimals = 1}) + slot(text_slot::kReportPercent));
  for (const DiagramFacts& facts : kDiagrams.items) {
    line(slot(facts.reportHeadingSlot));
    line("");
    for (const ShownValue value : facts.shown) line(slot(LabelSlotOf(value)) + texts.Text(facts.kind, value));
  }
  line(slot(text_slot::kReportPitting));
  line("");
  line(slot(text_slot::kReportPre16));
  line(slot(text_slot::kReportPre27));
  line("");
  line(slot(text_slot::kReportPittingHeading));
  line("");
  for (const Member m : kMembers) line(PittingLine(names[static_cast<std::size_t>(m)], result.Pitting(m)));
  line(slot(text_slot::kReportEnd));
}

}  // namespace dlx
