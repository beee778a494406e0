/*
 * Writes a joint's result as a CSV line or JSON object with leading fields in front; their values
 * are copied as they stand, so callers encode them first with CsvText or JsonText.
 */
#include "tools/calc_records.h"

#include "core/text/cp437.h"
#include "tools/calc_csv.h"
#include "tools/calc_csv_rows.h"
#include "tools/calc_json.h"

namespace dlx {

std::string JsonText(std::string_view cp437) {
  std::string out;
  AppendJsonString(cp437, out);
  return out;
}

std::string CsvText(std::string_view cp437) {
  std::string out;
  AppendCsvField(Cp437ToUtf8(cp437), out);
  return out;
}

void AppendRecordHeader(const LeadingFields& leading, std::string& out) {
  for (const auto& [name, value] : leading) out += name + ',';
  AppendCsvHeader(out);
}

void AppendRecord(const LeadingFields& leading, const CalcResult& r, const JointLabels& labels, const WeldSetup& setup,
                  RecordFormat format, std::string& out) {
  if (format == RecordFormat::kCsv) {
    for (const auto& [name, value] : leading) out += value + ',';
    AppendCsvRow(r, labels, setup, out);
    return;
  }
  // The joint's object with the leading keys put in front of its own.
  std::string joint;
  AppendJson(r, labels, setup, joint);
  out += '{';
  for (const auto& [name, value] : leading) out.append(1, '"').append(name).append("\":").append(value).append(1, ',');
  // Skips the object's own opening brace, since one is already written: {"a":1} after a rank of 3
  // becomes {"rank":3,"a":1}.
  out.append(joint, 1);
}

}  // namespace dlx
