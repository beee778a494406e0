#pragma once
// The batch file of dlx_calc and dlx_picture: one joint a CSV line A,B,F[,shareB,dilution],
// a header line and # remarks skipped, separated by commas or, as spreadsheets in many
// countries save CSV, by semicolons with comma decimals.

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/weld/weld_setup.h"
#include "tools/calc_csv.h"
#include "tools/calc_session.h"

namespace dlx {

struct BatchRecord {
  std::vector<std::string> fields;
  long line = 0;  // where the record begins, from 1
  bool tooLong = false;
  bool commaDecimals = false;  // a semicolon-separated file: 40,5 is 40.5
};

// The lines of a batch that carry no joint: blank lines and # remarks, and a first line whose
// ratio fields are no numbers, which names the columns.
bool IsBatchRemark(const std::string& record);
bool IsBatchHeader(const std::vector<std::string>& fields);

class BatchReader {
 public:
  // The file at `path`, standard input for "-". `separator` forced by the user, else the first
  // line that carries a joint or a header tells: a semicolon outside quotes there makes the
  // file semicolon-separated.
  static std::optional<BatchReader> Open(const std::string& path, std::optional<char> separator, CalcError& error);

  // The next record that carries a joint; false at the end (or at a read error: Failed()).
  bool Next(BatchRecord& record);
  bool Failed() const;
  // The name messages give the input: the path, or "stdin".
  const std::string& Source() const { return source_; }

 private:
  BatchReader(std::FILE* in, bool owned, std::string source, std::optional<char> separator);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> owned_;
  std::FILE* in_;
  std::string source_;
  std::unique_ptr<CsvRecordReader> reader_;
  std::optional<char> separator_;
  bool first_ = true;
};

// The joint of a record: its five fields as given in code page 437 (empty where left out),
// and the ratios, a field left out or blank taking the options' value. False with `error` set.
bool ParseBatchRecord(const BatchRecord& record, double shareB, double dilution, std::array<std::string, 5>& given,
                      WeldSetup& setup, CalcError& error);

}  // namespace dlx
