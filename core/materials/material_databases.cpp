#include "core/materials/material_databases.h"

#include <cerrno>
#include <cstring>

#include "core/system/program_exit.h"

namespace dlx {

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

[[noreturn]] void RefuseDatabase(LineConsole& console, const std::string& path, const std::string& why) {
  console.WriteLine("Can't open database file " + path + ": " + why);
  throw ProgramExit(1);
}

bool AskCreate(LineConsole& console, const DatabaseSetup& setup, const std::string& path) {
  // A language file without answer keys would leave the question unanswerable.
  const std::string keys = setup.yesNoKeys.empty() ? "YN" : setup.yesNoKeys;
  console.Write(setup.createBefore + path + setup.createAfter);
  char answer = 0;
  do {
    answer = console.ReadKey();
  } while (answer == '\0' || keys.find(answer) == std::string::npos);
  console.EndLine();
  return UpperAscii(answer) == keys.front();
}

MaterialTable OpenOne(LineConsole& console, const DatabaseSetup& setup, const std::string& path) {
  LockedOpen opened = OpenLockedReadWrite(path, false);
  if (!opened.file && opened.error == ENOENT) {
    if (!AskCreate(console, setup, path)) throw ProgramExit(1);
    opened = OpenLockedReadWrite(path, true);
  }
  if (!opened.file) RefuseDatabase(console, path, DescribeOpenError(opened.error));
  return MaterialTable(path, std::move(*opened.file));
}

}  // namespace

LockedOpen OpenLockedReadWrite(const std::string& path, bool create) {
  LockedFile locked =
      OpenLocked(path, create ? OpenMode::kCreateReadWrite : OpenMode::kReadWrite, LockKind::kExclusive);
  return {std::move(locked.file), locked.error};
}

std::string DescribeOpenError(int error) {
  if (error == EWOULDBLOCK) return "it is in use by another program.";
  return std::string(std::strerror(error)) + ".";
}

MaterialDatabases OpenDatabases(LineConsole& console, const DatabaseSetup& setup) {
  MaterialTable base = OpenOne(console, setup, setup.baseDbName);
  MaterialTable filler = OpenOne(console, setup, setup.fillerDbName);
  return MaterialDatabases(std::move(base), std::move(filler));
}

void LoadTables(LineConsole& console, MaterialDatabases& databases) {
  for (MaterialTable* table : {&databases.Base(), &databases.Filler()}) {
    std::uint64_t records = 0;
    if (!table->Load(records)) {
      console.WriteLine("Database file " + table->Path() + " holds " + std::to_string(records) +
                        " materials, more than the 800 a table can take.");
      throw ProgramExit(1);
    }
  }
}

}  // namespace dlx
