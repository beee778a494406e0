#include "tools/calc_csv.h"

#include <algorithm>
#include <cstring>

namespace dlx {

std::optional<std::vector<std::string>> SplitCsvRecord(std::string_view record, char separator) {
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
    } else if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  return fields;
}

bool HasSeparator(std::string_view record, char separator) {
  bool quoted = false;
  for (const char c : record) {
    if (c == '"') quoted = !quoted;  // a doubled quote closes and opens again
    if (c == separator && !quoted) return true;
  }
  return false;
}

bool CsvRecordReader::ReadLine(std::string& record) {
  bool any = false;
  while (true) {
    if (position_ == end_) {
      position_ = 0;
      end_ = std::fread(buffer_.data(), 1, buffer_.size(), in_);
      if (end_ == 0) return any;
    }
    any = true;
    const char* start = buffer_.data() + position_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - position_));
    const std::size_t length = newline != nullptr ? static_cast<std::size_t>(newline - start) : end_ - position_;
    const std::size_t room = kCsvRecordLimit + 1 - std::min(record.size(), kCsvRecordLimit + 1);
    record.append(start, std::min(length, room));
    // Every quote opens or closes a quoted field (a doubled one does both): the parity is
    // kept for the bytes beyond the limit too.
    quoteOpen_ ^= std::count(start, start + length, '"') % 2 != 0;
    position_ += length;
    if (newline != nullptr) {
      ++position_;
      return true;
    }
  }
}

bool CsvRecordReader::Next(std::string& record, std::vector<std::string>& fields) {
  record.clear();
  tooLong_ = false;
  quoteOpen_ = false;
  bool any = false;
  while (true) {
    const std::size_t joined = record.size();
    if (any && !tooLong_) record += '\n';
    const std::size_t lineStart = record.size();
    if (!ReadLine(record)) {
      record.resize(joined);
      break;
    }
    ++lineNumber_;
    if (!any) firstLine_ = lineNumber_;
    any = true;
    while (record.size() > lineStart && record.back() == '\r') record.pop_back();
    if (tooLong_ || record.size() > kCsvRecordLimit) {
      // Too long, but it still ends where a quoted field in it closes, so that the bytes of
      // that field never read as records of their own.
      tooLong_ = true;
      if (quoteOpen_) continue;
      break;
    }
    if (std::optional<std::vector<std::string>> split = SplitCsvRecord(record, separator_)) {
      fields = std::move(*split);
      return true;
    }
  }
  if (!any) return false;
  if (tooLong_) record.resize(kCsvRecordLimit);
  fields.clear();
  return true;
}

void AppendCsvField(std::string_view field, std::string& out, char separator) {
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (field.find_first_of(special) == std::string_view::npos) {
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
