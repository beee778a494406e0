#pragma once
// A database as CSV for spreadsheet programs, written and read by dlx_exp --csv and
// dlx_imp --csv: a header line, then a line a material with its name and the ten values of its
// composition (N in ppm), each with the fewest digits that read back to the same Real48, so
// that nothing is lost. Fields are separated as dlx_calc separates them: by commas, or by
// semicolons with decimal commas.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/materials/material_record.h"
#include "core/system/buffered_io.h"
#include "core/system/file.h"
#include "core/system/run_time_error.h"
#include "tools/calc_csv.h"

namespace dlx {

// "name,C,Si,Mn,Cr,Ni,Mo,Nb,N,Cu,Spare" and its line end.
std::string ExchangeCsvHeader(char separator);
// The name in UTF-8, as code page 437 shows it, and the ten values.
void AppendExchangeCsvRecord(std::string& out, const MaterialRecord& record, char separator);

// A line of a CSV file that gives no material (run-time error 106, as a bad number in an
// exchange file), with where it lies: "line 3, material "ER308L": "1.5.2" is not a number".
class InvalidCsvMaterial : public RunTimeError {
 public:
  explicit InvalidCsvMaterial(std::string where)
      : RunTimeError(RunTimeErrorCode::kInvalidNumericFormat), where_(std::move(where)) {}
  const std::string& Where() const { return where_; }

 private:
  std::string where_;
};

// Reads the materials of such a file. The separator is `separator` when given, else the first
// line tells, as dlx_calc's batch does: a semicolon outside quotes there makes the file
// semicolon-separated, with decimal commas. A first line whose values are no numbers is the
// header; blank lines are skipped; a blank value is 0; Cu and Spare may be left out.
class ExchangeCsvReader {
 public:
  ExchangeCsvReader(std::FILE* in, std::optional<char> separator);
  std::optional<MaterialRecord> Next();

 private:
  double Value(const std::string& field, const std::string& name) const;
  bool IsName(const std::string& field) const;
  std::string Where(const std::string& name) const;

  CsvRecordReader reader_;
  std::optional<char> separator_;
  bool first_ = true;
};

// Writes every material of the CSV file `csv`, read from where it stands, as a record to
// `out`; the records before a line that gives no material stay, as in ImportRecords.
void ImportCsvRecords(const File& csv, FileWriter& out, std::optional<char> separator);

}  // namespace dlx
