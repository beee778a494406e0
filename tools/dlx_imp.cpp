// dlx_imp: turns an ASCII exchange file into material database records, in a new database
// file or at the end of an existing one.
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "dlx_version.h"
#include "core/materials/material_databases.h"
#include "core/materials/material_record.h"
#include "core/system/run_time_error.h"
#include "core/system/buffered_io.h"
#include "core/text/exchange_import.h"
#include "tools/tool_main.h"

namespace dlx {
namespace {

constexpr std::string_view kTool = "dlx_imp";

// Positions an existing database after its last whole record; a trailing fragment is
// overwritten by the first new record.
void SeekAfterLastRecord(File& database) {
  std::uint64_t size = 0;
  CheckIo(database.Size(size), IoDirection::kRead);
  CheckIo(database.Seek(size / kMaterialRecordSize * kMaterialRecordSize), IoDirection::kWrite);
}

int Run(int argc, char** argv) {
  StdioLineConsole console;
  const std::optional<ToolArguments> args = StartTool(
      console, "dlx_imp: Converts an ascii file to dilumix database", "usage: dlx_imp ascii-file dbfile [append]", argc, argv);
  if (!args) return 0;
  const std::string& asciiPath = args->first;
  const std::string& databasePath = args->second;
  const bool append = args->append;

  std::optional<File> ascii = File::Open(asciiPath, OpenMode::kRead);
  if (!ascii) {
    console.WriteLine("dlx_imp: Can't open file");
    return 0;
  }
  // The database is taken under the same lock the main program holds, and is emptied only
  // once it is ours and is not the exchange file itself.
  LockedOpen database = OpenLockedReadWrite(databasePath, !append);
  // Readers that share the file with the program are kept out while it is refilled.
  if (database.file && database.file->GuardWholeContent() != 0) database = {std::nullopt, EWOULDBLOCK};
  if (!database.file && database.error == EWOULDBLOCK) {
    console.WriteLine(InUseMessage(kTool, databasePath));
    return kExitFileInUse;
  }
  if (!database.file || SameFile(*ascii, databasePath)) {
    console.WriteLine("dlx_imp: Can't open file");
    return 0;
  }
  if (append) {
    SeekAfterLastRecord(*database.file);
  } else {
    EmptyFile(*database.file);
  }

  AnnounceConversion(console, append);
  FileReader input(*ascii);
  FileWriter out(*database.file);
  ImportRecords(input, out);
  CheckIo(ascii->Close(), IoDirection::kRead);
  CheckIo(database.file->Close(), IoDirection::kWrite);
  console.WriteLine("Done.");
  return 0;
}

}  // namespace
}  // namespace dlx

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("dlx_imp (Dilumix) %s\n", DLX_VERSION_TEXT);
    return 0;
  }
  return dlx::RunWithRunTimeErrorReport([&] { return dlx::Run(argc, argv); });
}
