#include "tools/calc_batch.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/text/number_text.h"
#include "tools/calc_inputs.h"

namespace dlx {

namespace {

constexpr std::size_t kRatioFields = 2;
constexpr std::size_t kMemberFields = 3;

std::string_view Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") + 1 - first);
}

// A ratio field as the number reader takes it: in a semicolon-separated file the decimal
// mark is a comma.
std::string RatioText(std::string_view field, bool commaDecimals) {
  std::string text(Trimmed(field));
  if (commaDecimals) {
    for (char& c : text) {
      if (c == ',') c = '.';
    }
  }
  return text;
}

}  // namespace

bool IsBatchRemark(const std::string& record) {
  const std::size_t first = record.find_first_not_of(' ');
  return first == std::string::npos || record[first] == '#';
}

bool IsBatchHeader(const std::vector<std::string>& fields) {
  // A blank cell is a ratio left out, and a comma is a decimal mark in a semicolon file.
  const auto isName = [](const std::string& field) {
    const std::string text = RatioText(field, true);
    return !text.empty() && !ParseNumberText(text);
  };
  return fields.size() == kMemberFields + kRatioFields && isName(fields[3]) && isName(fields[4]);
}

BatchReader::BatchReader(std::FILE* in, bool owned, std::string source, std::optional<char> separator)
    : owned_(owned ? in : nullptr, &std::fclose),
      in_(in),
      source_(std::move(source)),
      reader_(std::make_unique<CsvRecordReader>(in, separator.value_or(','))),
      separator_(separator) {}

std::optional<BatchReader> BatchReader::Open(const std::string& path, std::optional<char> separator, CalcError& error) {
  if (path == "-") return BatchReader(stdin, false, "stdin", separator);
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    error.message = "cannot read " + path + ": " + std::strerror(errno);
    error.unreadableFile = true;
    return std::nullopt;
  }
  return BatchReader(in, true, path, separator);
}

bool BatchReader::Failed() const { return std::ferror(in_) != 0; }

bool BatchReader::Next(BatchRecord& record) {
  std::string text;
  while (reader_->Next(text, record.fields)) {
    if (IsBatchRemark(text)) continue;
    record.line = reader_->FirstLine();
    record.tooLong = reader_->TooLong();
    if (first_ && !separator_ && !record.tooLong && HasSeparator(text, ';')) {
      reader_->SetSeparator(';');
      record.fields = SplitCsvRecord(text, ';').value_or(std::vector<std::string>{});
    }
    record.commaDecimals = reader_->Separator() == ';';
    const bool header = first_ && !record.tooLong && IsBatchHeader(record.fields);
    first_ = false;
    if (!header) return true;
  }
  return false;
}

bool ParseBatchRecord(const BatchRecord& record, double shareB, double dilution, std::array<std::string, 5>& given,
                      WeldSetup& setup, CalcError& error) {
  const std::vector<std::string>& fields = record.fields;
  for (std::size_t i = 0; i < given.size(); ++i) {
    given[i] = i < fields.size() ? ArgumentToCp437(fields[i]) : std::string();
  }
  if (record.tooLong) {
    error.message = "longer than " + std::to_string(kCsvRecordLimit) + " bytes";
    return false;
  }
  if (fields.empty()) {
    error.message = "a quoted field is not closed before the end of the file";
    return false;
  }
  if (fields.size() != kMemberFields && fields.size() != kMemberFields + kRatioFields) {
    error.message = "expected 5 fields A,B,F,shareB,dilution, got " + std::to_string(fields.size());
    return false;
  }
  setup.shareB = shareB;
  setup.dilution = dilution;
  const char* names[] = {"shareB", "dilution"};
  double* ratios[] = {&setup.shareB, &setup.dilution};
  for (std::size_t r = 0; r + kMemberFields < fields.size(); ++r) {
    const std::string& field = fields[kMemberFields + r];
    const std::string text = RatioText(field, record.commaDecimals);
    if (text.empty()) continue;  // a blank cell, as spreadsheets write one, is left out
    const std::optional<double> fraction = ParsePercent(text);
    if (!fraction) {
      error.message = std::string(names[r]) + " \"" + field + "\": not a per cent from 0 to 100";
      return false;
    }
    *ratios[r] = *fraction;
  }
  return true;
}

}  // namespace dlx
