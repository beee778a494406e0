// dlx_imp: turns an ASCII exchange file into material database records, in a new database
// file or at the end of an existing one.
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/materials/material_databases.h"
#include "core/materials/material_record.h"
#include "core/materials/material_table.h"
#include "core/system/buffered_io.h"
#include "core/system/run_time_error.h"
#include "core/text/exchange_format.h"
#include "core/text/exchange_import.h"
#include "tools/exchange_commands.h"
#include "tools/exchange_csv.h"
#include "tools/tool_main.h"

namespace dlx {
namespace {

constexpr std::string_view kTool = "dlx_imp";

constexpr std::array<std::string_view, 6> kUsage = {
    "usage: dlx_imp ascii-file dbfile [append]",
    "       dlx_imp --csv [--separator ;] csv-file dbfile [append]",
    "The CSV file is one line a material, name and the ten values, as dlx_exp --csv writes it.",
    "Each material is a name line followed by its eight numbers: C Si Mn Cr Ni Mo Nb in %",
    "and N in ppm. The numbers are read from the lines after the name, whatever they hold:",
    "a value line missing from an edited file shifts every later material.",
};

// Positions an existing database after its last whole record; a trailing fragment is
// overwritten by the first new record.
void SeekAfterLastRecord(File& database) {
  std::uint64_t size = 0;
  CheckIo(database.Size(size), IoDirection::kRead);
  CheckIo(database.Seek(size / kMaterialRecordSize * kMaterialRecordSize), IoDirection::kWrite);
}

int Run(int argc, char** argv) {
  StdioLineConsole console;
  const std::optional<ToolArguments> args =
      StartTool(console, kTool, "dlx_imp: Converts an ascii file to dilumix database", kUsage, argc, argv);
  if (!args) return 0;
  if (args->refused) return kExitCantOpen;
  const std::string& asciiPath = args->first;
  const std::string& databasePath = args->second;
  const bool append = args->append;

  std::optional<File> ascii = File::Open(asciiPath, OpenMode::kRead);
  if (!ascii) {
    console.WriteLine(CantOpenMessage(kTool, asciiPath, OpenErrorReason(errno)));
    return kExitCantOpen;
  }
  if (IsReadOnlyFile(databasePath)) {
    console.WriteLine(CantOpenMessage(kTool, databasePath, kReadOnlyReason));
    return kExitCantOpen;
  }
  // The database is taken under the same lock the main program holds, and is written only
  // once it is ours and is not the exchange file itself.
  LockedOpen database = OpenLockedReadWrite(databasePath, false);
  const bool existed = database.error != ENOENT;
  if (!existed && !append) database = OpenLockedReadWrite(databasePath, true);
  if (!database.file && database.error == EWOULDBLOCK) {
    console.WriteLine(InUseMessage(kTool, databasePath));
    return kExitFileInUse;
  }
  if (!database.file || SameFile(*ascii, databasePath)) {
    console.WriteLine(
        CantOpenMessage(kTool, databasePath, database.file ? kSameFileReason : OpenErrorReason(database.error)));
    return kExitCantOpen;
  }
  // A new database replaces an existing file only when the conversion ends normally: until
  // then the records go to a temporary file beside it. Appending, a file made just now, a
  // device, or a folder where no file can be made take the records in place, as they did.
  FileReplacement replacement;
  const bool replacing =
      !append && existed && database.file->IsRegular() && replacement.Begin(databasePath, LockKind::kExclusive) == 0;
  // Readers that share the file with the program are kept out while it is written in place.
  if (!replacing && database.file->GuardWholeContent() != 0) {
    console.WriteLine(InUseMessage(kTool, databasePath));
    return kExitFileInUse;
  }
  File& out = replacing ? replacement.Output() : *database.file;
  if (append) {
    SeekAfterLastRecord(out);
  } else if (!replacing) {
    EmptyFile(out);
  }

  AnnounceConversion(console, append);
  const std::string leftAsItWas = std::string(kTool) + ": " + databasePath + " is left as it was";
  const auto sayWhere = [&](const std::string& where) {
    WriteErrorLine(std::string(kTool) + ": " + asciiPath + ", " + where);
    WriteErrorLine(replacing ? leftAsItWas
                             : std::string(kTool) + ": " + databasePath + " keeps the materials read before it");
  };
  try {
    FileWriter writer(out);
    if (args->csv) {
      ImportCsvRecords(*ascii, writer, args->separator);
    } else {
      FileReader input(*ascii);
      ImportRecords(input, writer);
    }
  } catch (const InvalidExchangeNumber& e) {
    sayWhere(e.Where());
    throw;
  } catch (const InvalidCsvMaterial& e) {
    sayWhere(e.Where());
    throw;
  } catch (const RunTimeError&) {
    if (replacing) WriteErrorLine(leftAsItWas);
    throw;
  }
  std::uint64_t size = 0;
  CheckIo(out.Size(size), IoDirection::kRead);
  if (replacing) CheckIo(replacement.Rename(), IoDirection::kWrite);
  CheckIo(ascii->Close(), IoDirection::kRead);
  CheckIo(out.Close(), IoDirection::kWrite);
  CheckIo(database.file->Close(), IoDirection::kWrite);
  console.WriteLine("Done.");
  // Written all the same: the tool has no limit, and the file can be cut by hand.
  if (const std::uint64_t records = size / kMaterialRecordSize; records > kMaxMaterials) {
    WriteErrorLine(std::string(kTool) + ": " + TooManyMaterialsMessage(databasePath, records) +
                   " dilumix will not open it.");
  }
  return 0;
}

}  // namespace

int RunImport(int argc, char** argv) {
  return RunWithRunTimeErrorReport([&] { return Run(argc, argv); });
}

}  // namespace dlx
