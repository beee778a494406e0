// dlx_calc's batch reader: records of any bytes, quoted fields over several lines, lines of
// any length, split at commas or at semicolons. Every record splits into the fields the reader
// gave, starts on a later line than the one before, and none is longer than the reader's limit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/calc_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  for (const char separator : {',', ';'}) {
    std::FILE* in = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (in == nullptr) return 0;
    {
      dlx::CsvRecordReader reader(in, separator);
      std::string record;
      std::vector<std::string> fields;
      long previous = 0;
      while (reader.Next(record, fields)) {
        if (reader.FirstLine() <= previous) __builtin_trap();
        previous = reader.FirstLine();
        if (record.size() > dlx::kCsvRecordLimit) __builtin_trap();
        if (reader.TooLong()) {
          if (!fields.empty()) __builtin_trap();
          continue;
        }
        if (!fields.empty() && dlx::SplitCsvRecord(record, separator) != fields) __builtin_trap();
        for (const std::string& field : fields) {
          std::string written;
          dlx::AppendCsvField(field, written, separator);
          if (dlx::SplitCsvRecord(written, separator) != std::vector<std::string>{field}) __builtin_trap();
        }
      }
    }
    std::fclose(in);
  }
  return 0;
}
