#pragma once
// The two databases of the program, base materials and filler metals, opened (or created
// after a question on the console) and loaded at start-up.

#include <optional>
#include <string>

#include "core/materials/material_table.h"
#include "core/system/line_console.h"

namespace dlx {

// What the start-up needs from the language text to open the databases.
struct DatabaseSetup {
  std::string baseDbName;    // text slot 24
  std::string fillerDbName;  // text slot 25
  std::string createBefore;  // text slot 178, before the file name of the question
  std::string createAfter;   // text slot 179, after it
  std::string yesNoKeys;     // text slot 143; its first character means yes
};

class MaterialDatabases {
 public:
  MaterialDatabases(MaterialTable base, MaterialTable filler) : base_(std::move(base)), filler_(std::move(filler)) {}

  MaterialTable& Base() { return base_; }
  MaterialTable& Filler() { return filler_; }
  MaterialTable& TableFor(MaterialRole role) { return role == MaterialRole::kFiller ? filler_ : base_; }

  void Close() {
    base_.Close();
    filler_.Close();
  }

 private:
  MaterialTable base_;
  MaterialTable filler_;
};

// Opens the base-material file, then the filler file, offering a missing one for creation.
// Declining, a file that exists but cannot be opened for reading and writing, and a file in
// use by another program end the program with exit code 1 (ProgramExit) after a console line.
MaterialDatabases OpenDatabases(LineConsole& console, const DatabaseSetup& setup);

// Loads and sorts both tables, base materials first. A file of more than 800 records, or one
// that does not look like a database, is refused with a console line that says which and
// why, and exit code 1: loading part of it would lose the rest, sorting it would shuffle a
// file that is no database.
void LoadTables(LineConsole& console, MaterialDatabases& databases);

// Opens `path` for reading and writing and takes the exclusive lock; the error text for a
// console line when it fails ("in use by another program" for a held lock).
using LockedOpen = LockedFile;
LockedOpen OpenLockedReadWrite(const std::string& path, bool create);
std::string DescribeOpenError(int error);

}  // namespace dlx
