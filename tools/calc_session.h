#pragma once
// What one run of dlx_calc works with: the language text, the two databases (read when a
// name first needs them) and the resolution of a member argument into a MaterialSlot.

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/text/lang_text.h"
#include "core/weld/evaluate_joint.h"
#include "core/weld/weld_setup.h"
#include "tools/calc_catalogue.h"
#include "tools/calc_options.h"

namespace dlx {

// A failure that ends the run (or, in a batch, the line) with exit code 2.
struct CalcError {
  std::string message;          // as it goes out: names in UTF-8, file names as the bytes they came in
  bool unreadableFile = false;  // ends a batch too: every further line would fail the same way
};

// The working folder, asked for only when an option does not name a file: DILUMIX.DFT and the
// files it and the language text name are read there. None given: the current folder.
using FolderFinder = std::function<std::optional<std::string>(CalcError& error)>;

// The user's working folder as every program finds it, made from the shipped files on first
// use with one line on standard error naming `program`.
FolderFinder UsersWorkingFolder(const char* program);

class CalcSession {
 public:
  // Reads the language text: the file --lang names, else the one DILUMIX.DFT of the working
  // folder names where that reads, else the English text shipped with the program.
  static std::optional<CalcSession> Open(const CalcOptions& options, CalcError& error,
                                         const FolderFinder& findFolder = {});

  const LangText& Text() const { return text_; }

  // Role 0, 1, 2: base A, base B, filler. False with `error` set when the argument is no
  // valid composition or a name its database does not hold (a to z read in upper case, as
  // the program's columns take typed names). `contents` are the slot's composition as doubles.
  // Safe to call from several threads at once: each database is read once, at its first use.
  bool Resolve(int role, const std::string& argument, MaterialSlot& slot, Contents& contents, CalcError& error) const;
  // The three members A, B, F of the setup, each as Resolve does it.
  bool ResolveJoint(const std::array<std::string, 3>& members, WeldSetup& setup, JointContents& contents,
                    CalcError& error) const;
  // The filler database, read at its first use; nullptr with `error` set when it cannot be.
  const MaterialCatalogue* Fillers(CalcError& error) const { return Catalogue(true, error); }

 private:
  CalcSession(const CalcOptions& options, LangText text, const std::string& folder);
  struct LazyCatalogue {
    std::once_flag once;
    std::optional<MaterialCatalogue> catalogue;
    std::string error;  // why it could not be read
  };
  const MaterialCatalogue* Catalogue(bool filler, CalcError& error) const;

  LangText text_;
  std::string baseDbPath_;
  std::string fillerDbPath_;
  std::unique_ptr<LazyCatalogue> base_;
  std::unique_ptr<LazyCatalogue> filler_;
};

// The whole file, or std::nullopt with a message naming it.
std::optional<std::string> ReadWholeFile(const std::string& path, CalcError& error);

}  // namespace dlx
