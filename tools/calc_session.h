#pragma once
// What one run of dlx_calc works with: the language text, the two databases (read when a
// name first needs them) and the resolution of a member argument into a MaterialSlot.

#include <functional>
#include <optional>
#include <string>

#include "core/text/lang_text.h"
#include "tools/calc_catalogue.h"
#include "tools/calc_options.h"
#include "core/weld/weld_setup.h"

namespace dlx {

// A failure that ends the run (or, in a batch, the line) with exit code 2.
struct CalcError {
  std::string message;
  bool unreadableFile = false;  // ends a batch too: every further line would fail the same way
};

// The working folder, asked for only when an option does not name a file: DILUMIX.DFT and the
// files it and the language text name are read there. None given: the current folder.
using FolderFinder = std::function<std::optional<std::string>(CalcError& error)>;

class CalcSession {
 public:
  // Reads the language text named by --lang or by DILUMIX.DFT of the working folder.
  static std::optional<CalcSession> Open(const CalcOptions& options, CalcError& error,
                                         const FolderFinder& findFolder = {});

  const LangText& Text() const { return text_; }

  // Role 0, 1, 2: base A, base B, filler. False with `error` set when the argument is no
  // valid composition or a name its database does not hold.
  // `contents` are the slot's composition as doubles.
  bool Resolve(int role, const std::string& argument, MaterialSlot& slot, Contents& contents, CalcError& error);

 private:
  CalcSession(const CalcOptions& options, LangText text, const std::string& folder);
  const MaterialCatalogue* Catalogue(bool filler, CalcError& error);

  LangText text_;
  std::string baseDbPath_;
  std::string fillerDbPath_;
  std::optional<MaterialCatalogue> base_;
  std::optional<MaterialCatalogue> filler_;
};

// The whole file, or std::nullopt with a message naming it.
std::optional<std::string> ReadWholeFile(const std::string& path, CalcError& error);

}  // namespace dlx
