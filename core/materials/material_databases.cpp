/*
 * Opens the base and filler databases under an exclusive lock, then loads them, ending the program
 * with exit code 1 when a file is refused. OpenDatabases must come first, since LoadTables reads
 * through the files held by its tables. Each failure writes its console line before ProgramExit is
 * thrown, except a declined creation, where the question itself is the last output.
 */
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

// Keys outside the set are ignored until one matches. With keys "YyNn", y is raised to Y and
// equals the first key, so it means yes.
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
  // A FIFO or device would be read and written as if it held records; it is looked at
  // without waiting on it, and refused.
  if (!File::OpenRegular(path, OpenMode::kRead) && errno == kNotRegularFile) {
    RefuseDatabase(console, path, DescribeOpenError(kNotRegularFile));
  }
  LockedOpen opened = OpenLockedReadWrite(path, false);
  // Only a missing file leads to the question; the first open does not create, so declining leaves
  // no new file.
  if (!opened.file && opened.error == ENOENT) {
    if (!AskCreate(console, setup, path)) throw ProgramExit(1);
    opened = OpenLockedReadWrite(path, true);
  }
  if (!opened.file) RefuseDatabase(console, path, DescribeOpenError(opened.error));
  return MaterialTable(path, std::move(*opened.file));
}

// The line that says why a database was left as it is, or nothing when it loaded.
std::string LoadRefusalLine(const std::string& path, const MaterialTable::LoadOutcome& outcome) {
  using Refusal = MaterialTable::LoadOutcome::Refusal;
  const std::string notADatabase = "Database file " + path + " does not look like a database: ";
  const std::string leftAsItIs = "; it is left as it is.";
  switch (outcome.refusal) {
    case Refusal::kNone: return {};
    case Refusal::kTooMany: return TooManyMaterialsMessage(path, outcome.records);
    // For example, 100 bytes are one record and 24 bytes over.
    case Refusal::kPartialRecord:
      return notADatabase + "its " + std::to_string(outcome.sizeBytes) + " bytes are no whole number of " +
             std::to_string(kMaterialRecordSize) + "-byte records" + leftAsItIs;
    case Refusal::kNameTooLong:
      return notADatabase + "material " + std::to_string(outcome.badRecord) + " has a name of " +
             std::to_string(outcome.nameLength) + " characters, more than " + std::to_string(kMaterialNameLength) +
             leftAsItIs;
  }
  return {};
}

}  // namespace

LockedOpen OpenLockedReadWrite(const std::string& path, bool create) {
  LockedFile locked =
      OpenLocked(path, create ? OpenMode::kCreateReadWrite : OpenMode::kReadWrite, LockKind::kExclusive);
  return {std::move(locked.file), locked.error};
}

// Each text ends with a full stop, because RefuseDatabase adds none.
std::string DescribeOpenError(int error) {
  if (error == EWOULDBLOCK) return "it is in use by another program.";
  if (error == kNotRegularFile) return "it is not a regular file.";
  return std::string(std::strerror(error)) + ".";
}

MaterialDatabases OpenDatabases(LineConsole& console, const DatabaseSetup& setup) {
  // Separate statements fix the order of the questions; as constructor arguments the two calls
  // could run in either order.
  MaterialTable base = OpenOne(console, setup, setup.baseDbName);
  MaterialTable filler = OpenOne(console, setup, setup.fillerDbName);
  return MaterialDatabases(std::move(base), std::move(filler));
}

void LoadTables(LineConsole& console, MaterialDatabases& databases) {
  for (MaterialTable* table : {&databases.Base(), &databases.Filler()}) {
    // Load returns a refusal before it sorts or rewrites, which keeps the promise that the file is
    // left as it is. An empty, newly created file loads as zero records.
    const MaterialTable::LoadOutcome outcome = table->Load();
    if (outcome.refusal != MaterialTable::LoadOutcome::Refusal::kNone) {
      console.WriteLine(LoadRefusalLine(table->Path(), outcome));
      throw ProgramExit(1);
    }
  }
}

}  // namespace dlx
