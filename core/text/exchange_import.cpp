/*
 * Turns an exchange file into database records: ExchangeReader yields one material at a time and
 * each is encoded into the FileWriter. A file that does not open gives false and a text; a bad
 * number is thrown on to the caller.
 */
#include "core/text/exchange_import.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "core/materials/material_record.h"
#include "core/system/file.h"
#include "core/system/run_time_error.h"
#include "core/text/exchange_format.h"

namespace dlx {

void ImportRecords(ByteSource& input, FileWriter& out) {
  ExchangeReader reader(input);
  try {
    while (const std::optional<MaterialRecord> record = reader.Next()) out.Write(record->Encode());
  } catch (const RunTimeError&) {
    out.Flush();  // the records read before the bad number stay in the database
    throw;
  }
  out.Flush();
}

bool ImportIntoNewDatabase(const std::string& asciiPath, const std::string& databasePath, std::string& error) {
  std::optional<File> ascii = File::Open(asciiPath, OpenMode::kRead);
  if (!ascii) {
    error = asciiPath + ": " + std::strerror(errno);
    return false;
  }
  // Opened second, so a missing exchange file leaves no new database behind.
  std::optional<File> database = File::Open(databasePath, OpenMode::kCreateReadWrite);
  if (!database) {
    error = databasePath + ": " + std::strerror(errno);
    return false;
  }
  FileReader input(*ascii);
  FileWriter out(*database);
  ImportRecords(input, out);
  // Relies on the flush that ends ImportRecords: Sync cannot reach records still held in the
  // writer.
  CheckIo(database->Sync(), IoDirection::kWrite);
  CheckIo(ascii->Close(), IoDirection::kRead);
  CheckIo(database->Close(), IoDirection::kWrite);
  return true;
}

}  // namespace dlx
