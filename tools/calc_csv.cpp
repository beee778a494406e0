#include "tools/calc_csv.h"

#include <cstdlib>

namespace dlx {

std::optional<std::vector<std::string>> SplitCsvRecord(std::string_view record) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < record.size(); ++i) {
    const char c = record[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < record.size() && record[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  return fields;
}

CsvRecordReader::~CsvRecordReader() { std::free(raw_); }

bool CsvRecordReader::Next(std::string& record, std::vector<std::string>& fields) {
  record.clear();
  bool any = false;
  while (true) {
    const ssize_t n = ::getline(&raw_, &capacity_, in_);
    if (n < 0) break;
    ++lineNumber_;
    if (!any) firstLine_ = lineNumber_;
    if (any) record += '\n';
    any = true;
    std::string_view text(raw_, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    record += text;
    if (std::optional<std::vector<std::string>> split = SplitCsvRecord(record)) {
      fields = std::move(*split);
      return true;
    }
  }
  if (!any) return false;
  fields.clear();
  return true;
}

void AppendCsvField(std::string_view field, std::string& out) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace dlx
