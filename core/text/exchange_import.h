#pragma once
// The import of an exchange file into database records, shared by dlx_imp and the creation of
// a new user's working folder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/system/buffered_io.h"
#include "core/system/file.h"

namespace dlx {

// Writes every material of `input` as a record to `out`. A bad number is the fatal run-time
// error 106; the records read before it stay in the database.
void ImportRecords(ByteSource& input, FileWriter& out);

// The same for the whole file `ascii`, read from its start. A large regular file is read in
// parts of `partBytes` by `threads` threads side by side (see the .cpp); the records, and the
// error and its line, are those of a reading from start to end.
inline constexpr std::size_t kImportPartBytes = std::size_t{64} * 1024;
void ImportRecords(File& ascii, FileWriter& out);
void ImportRecords(File& ascii, FileWriter& out, std::size_t threads, std::size_t partBytes);

// A new database file `databasePath` from the exchange file `asciiPath`; false with `error`
// set when a file cannot be opened. A bad number or a failed write is a RunTimeError.
bool ImportIntoNewDatabase(const std::string& asciiPath, const std::string& databasePath, std::string& error);

}  // namespace dlx
