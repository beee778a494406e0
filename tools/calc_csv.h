#pragma once
// CSV with the usual quoting: a field in double quotes may hold separators, line ends and
// doubled quotes. The separator is a comma, or a semicolon where spreadsheets write one.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dlx {

// The fields of one record; std::nullopt while a quoted field is still open at the end,
// so that the caller can join the next line and try again.
std::optional<std::vector<std::string>> SplitCsvRecord(std::string_view record, char separator = ',');

// Whether `separator` stands outside quotes in the record.
bool HasSeparator(std::string_view record, char separator);

// The most bytes a record may hold: a joint's line is a few hundred at most. A longer one is
// read past, not kept, so that a file of any shape reads in fixed memory.
inline constexpr std::size_t kCsvRecordLimit = 4096;

// Reads CSV records from a file, joining lines while a quoted field is open.
class CsvRecordReader {
 public:
  explicit CsvRecordReader(std::FILE* in, char separator = ',') : in_(in), separator_(separator) {}
  CsvRecordReader(const CsvRecordReader&) = delete;
  CsvRecordReader& operator=(const CsvRecordReader&) = delete;

  // False at the end of the file (or at a read error, which ferror tells). `record` is the
  // raw text without its line end; `fields` is empty when a quoted field is still open at
  // the end of the file or when the record is too long.
  bool Next(std::string& record, std::vector<std::string>& fields);

  // The records from the next one on are split at `separator`.
  void SetSeparator(char separator) { separator_ = separator; }
  char Separator() const { return separator_; }

  long FirstLine() const { return firstLine_; }  // where the last record began, from 1
  // The last record went beyond kCsvRecordLimit: it ends with the line where it did, or
  // where a quoted field open there closes, and `record` holds its first kCsvRecordLimit bytes.
  bool TooLong() const { return tooLong_; }

 private:
  // Appends the next line without its line end to `record`, up to the limit; false at the end.
  bool ReadLine(std::string& record);

  std::FILE* in_;
  char separator_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  long lineNumber_ = 0;
  long firstLine_ = 0;
  bool tooLong_ = false;
  bool quoteOpen_ = false;  // at the end of what the record has read so far
};

// The field as written to a CSV line, quoted when it has to be.
void AppendCsvField(std::string_view field, std::string& out, char separator = ',');

}  // namespace dlx
