#pragma once
// The import of an exchange file into database records, shared by dlx_imp and the creation of
// a new user's working folder.

#include <string>

#include "core/system/buffered_io.h"

namespace dlx {

// Writes every material of `input` as a record to `out`. A bad number is the fatal run-time
// error 106; the records read before it stay in the database.
void ImportRecords(ByteSource& input, FileWriter& out);

// A new database file `databasePath` from the exchange file `asciiPath`; false with `error`
// set when a file cannot be opened. A bad number or a failed write is a RunTimeError.
bool ImportIntoNewDatabase(const std::string& asciiPath, const std::string& databasePath, std::string& error);

}  // namespace dlx
