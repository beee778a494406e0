#pragma once
// CSV with the usual quoting: a field in double quotes may hold commas, line ends and
// doubled quotes.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dlx {

// The fields of one record; std::nullopt while a quoted field is still open at the end,
// so that the caller can join the next line and try again.
std::optional<std::vector<std::string>> SplitCsvRecord(std::string_view record);

// Reads CSV records from a file, joining lines while a quoted field is open.
class CsvRecordReader {
 public:
  explicit CsvRecordReader(std::FILE* in) : in_(in) {}
  CsvRecordReader(const CsvRecordReader&) = delete;
  CsvRecordReader& operator=(const CsvRecordReader&) = delete;
  ~CsvRecordReader();

  // False at the end of the file (or at a read error, which ferror tells). `record` is the
  // raw text without its line end; `fields` is empty when a quoted field is still open at
  // the end of the file.
  bool Next(std::string& record, std::vector<std::string>& fields);

  long FirstLine() const { return firstLine_; }  // where the last record began, from 1

 private:
  std::FILE* in_;
  char* raw_ = nullptr;
  std::size_t capacity_ = 0;
  long lineNumber_ = 0;
  long firstLine_ = 0;
};

// The field as written to a CSV line, quoted when it has to be.
void AppendCsvField(std::string_view field, std::string& out);

}  // namespace dlx
