#include "tools/calc_csv_rows.h"

#include <algorithm>

#include "core/text/cp437.h"
#include "core/weld/diagram_table.h"
#include "tools/calc_csv.h"
#include "tools/calc_inputs.h"
#include "tools/calc_numbers.h"

namespace dlx {

namespace {

void AppendNumberField(double value, std::string& out) {
  out += ',';
  AppendNumber(value, out);
}

void AppendTextField(std::string_view cp437, std::string& out) {
  out += ',';
  AppendCsvField(Cp437ToUtf8(cp437), out);
}

// Each diagram's reading: the band, its values, and the texts the diagram shows; and each
// diagram's equivalents of the weld metal.
std::string DiagramColumns() {
  std::string columns;
  for (const DiagramFacts& f : kDiagrams.items) {
    const std::string key(f.readingKey);
    columns += key + "Band,";
    if (f.readsFn) columns += key + "Fn,";
    if (f.readsPercent) columns += key + "Percent,";
    if (Shows(f, ShownValue::Fn)) columns += key + "FnText,";
    if (Shows(f, ShownValue::Percent)) columns += key + "PercentText,";
  }
  return columns;
}

std::string EquivalentColumns() {
  std::string columns;
  for (const DiagramFacts& f : kDiagrams.items) columns += std::string(f.key) + "CrEq," + std::string(f.key) + "NiEq,";
  return columns;
}

const std::string& Header() {
  static const std::string header = "A,B,F,shareB,dilution,phaseField,outside,phaseText,zoneText,inHexagon,zones," +
                                    DiagramColumns() + "C,Si,Mn,Cr,Ni,Mo,Nb,N,Cu,Spare," + EquivalentColumns() +
                                    "weldPren16N,weldPren27N,error\n";
  return header;
}

std::size_t ColumnCount() {
  static const auto count = static_cast<std::size_t>(std::count(Header().begin(), Header().end(), ',')) + 1;
  return count;
}

void AppendReadings(const CalcResult& r, std::string& out) {
  for (const DiagramFacts& f : kDiagrams.items) {
    const FerriteReading& reading = r.evaluation.Ferrite(f.kind);
    const ReadingTexts& texts = r.texts.readings[f.kind];
    out += ',' + std::to_string(reading.band);
    if (f.readsFn) AppendNumberField(reading.fn, out);
    if (f.readsPercent) AppendNumberField(reading.percent, out);
    if (Shows(f, ShownValue::Fn)) AppendTextField(texts.fnText, out);
    if (Shows(f, ShownValue::Percent)) AppendTextField(texts.percentText, out);
  }
}

}  // namespace

void AppendCsvHeader(std::string& out) { out += Header(); }

void AppendCsvRow(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, std::string& out) {
  AppendCsvField(Cp437ToUtf8(labels.given[0]), out);
  AppendTextField(labels.given[1], out);
  AppendTextField(labels.given[2], out);
  out += ',' + PercentText(setup.shareB) + ',' + PercentText(setup.dilution);
  const WeldResult& e = r.evaluation;
  out += ',' + std::to_string(e.phaseField) + (e.Outside() ? ",true" : ",false");
  if (e.Outside()) {
    out += std::string(ColumnCount() - 7, ',') + '\n';  // after A, B, F, the ratios, the phase field and outside
    return;
  }
  const ResultTexts& t = r.texts;
  AppendTextField(t.phaseText, out);
  AppendTextField(t.zoneText, out);
  out += e.inHexagon ? ",true," : ",false,";
  for (std::size_t z = 0; z < e.zones.size(); ++z) {
    if (!e.zones[z]) continue;
    if (out.back() != ',') out += ' ';
    out += static_cast<char>('1' + z);
  }
  AppendReadings(r, out);
  for (const Real48& v : e.weldComposition.values) {
    out += ',';
    AppendReal48(v.ToDouble(), out);
  }
  for (const DiagramKind kind : kDiagramKinds) {
    const DiagramPoint p = e.Equivalents(kind, Member::Weld);
    AppendNumberField(p.x, out);
    AppendNumberField(p.y, out);
  }
  AppendNumberField(e.Pitting(Member::Weld).n16, out);
  AppendNumberField(e.Pitting(Member::Weld).n27, out);
  out += ",\n";
}

void AppendCsvErrorRow(const std::array<std::string, 5>& fields, const std::string& message, std::string& out) {
  AppendCsvField(Cp437ToUtf8(fields[0]), out);
  for (std::size_t i = 1; i < fields.size(); ++i) AppendTextField(fields[i], out);
  out += std::string(ColumnCount() - fields.size() - 1, ',');  // up to the error, the last column
  AppendTextField(message, out);
  out += '\n';
}

}  // namespace dlx
