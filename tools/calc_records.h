#pragma once
// The records that --rank and --layers write: one joint's result in the output format asked
// for, with fields of their own in front. CSV and JSON carry every field of a single joint.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/calc_joint.h"
#include "tools/calc_options.h"
#include "tools/calc_plain.h"

namespace dlx {

enum class RecordFormat { kPlain, kCsv, kJson };
inline RecordFormat RecordFormatOf(OutputFormat f) {
  return f == OutputFormat::kJson  ? RecordFormat::kJson
         : f == OutputFormat::kCsv ? RecordFormat::kCsv
                                   : RecordFormat::kPlain;
}

// The leading fields of a record: a name (in CSV's header, JSON's key) and its value, already
// written as CSV field or JSON value.
using LeadingFields = std::vector<std::pair<std::string, std::string>>;

// The CSV header of such records.
void AppendRecordHeader(const LeadingFields& leading, std::string& out);
// A CSV line or JSON object of the joint's result after the leading fields.
void AppendRecord(const LeadingFields& leading, const CalcResult& r, const JointLabels& labels, const WeldSetup& setup,
                  RecordFormat format, std::string& out);

// A code page 437 text as a JSON string and as a CSV field.
std::string JsonText(std::string_view cp437);
std::string CsvText(std::string_view cp437);

}  // namespace dlx
