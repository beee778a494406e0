#include "tools/calc_csv_rows.h"

#include "core/text/cp437.h"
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

}  // namespace

void AppendCsvHeader(std::string& out) {
  out +=
      "A,B,F,shareB,dilution,phaseField,outside,phaseText,zoneText,inHexagon,zones,"
      "classicFerriteBand,classicFerritePercent,deLongBand,deLongFn,deLongPercent,deLongFnText,"
      "deLongPercentText,wrcBand,wrcFn,wrcFnText,C,Si,Mn,Cr,Ni,Mo,Nb,N,Cu,Spare,"
      "classicCrEq,classicNiEq,deLongCrEq,deLongNiEq,wrcCrEq,wrcNiEq,weldPren16N,weldPren27N,error\n";
}

void AppendCsvRow(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, std::string& out) {
  AppendCsvField(Cp437ToUtf8(labels.given[0]), out);
  AppendTextField(labels.given[1], out);
  AppendTextField(labels.given[2], out);
  out += ',' + PercentText(setup.shareB) + ',' + PercentText(setup.dilution);
  const WeldResult& e = r.evaluation;
  out += ',' + std::to_string(e.phaseField) + (e.Outside() ? ",true" : ",false");
  if (e.Outside()) {
    out += std::string(33, ',') + '\n';  // the remaining 33 columns are empty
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
  out += ',' + std::to_string(e.Ferrite(DiagramKind::Classic).band);
  AppendNumberField(e.Ferrite(DiagramKind::Classic).percent, out);
  out += ',' + std::to_string(e.Ferrite(DiagramKind::DeLong).band);
  AppendNumberField(e.Ferrite(DiagramKind::DeLong).fn, out);
  AppendNumberField(e.Ferrite(DiagramKind::DeLong).percent, out);
  AppendTextField(t.readings[DiagramKind::DeLong].fnText, out);
  AppendTextField(t.readings[DiagramKind::DeLong].percentText, out);
  out += ',' + std::to_string(e.Ferrite(DiagramKind::Wrc1992).band);
  AppendNumberField(e.Ferrite(DiagramKind::Wrc1992).fn, out);
  AppendTextField(t.readings[DiagramKind::Wrc1992].fnText, out);
  for (const Real48& v : e.weldComposition.values) {
    out += ',';
    AppendReal48(v.ToDouble(), out);
  }
  for (const DiagramKind kind : {DiagramKind::Classic, DiagramKind::DeLong, DiagramKind::Wrc1992}) {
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
  out += std::string(34, ',');
  AppendTextField(message, out);
  out += '\n';
}

}  // namespace dlx
