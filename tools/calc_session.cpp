#include "tools/calc_session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "core/system/file.h"
#include "core/system/run_time_error.h"
#include "core/system/shipped_data.h"
#include "core/text/config_file.h"
#include "core/text/cp437.h"
#include "core/text/working_folder.h"
#include "tools/calc_inputs.h"

namespace dlx {

namespace {

constexpr const char* kRoleNames[] = {"base material A", "base material B", "filler"};
constexpr const char* kInlineNames[] = {"composition A", "composition B", "composition F"};
constexpr const char* kShippedLangFile = "ENGLISH.TXT";
constexpr std::size_t kSimilarNames = 5;

// `name` in `folder`, "." the current one.
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder == "." || name.empty() || name.front() == '/') return name;
  return folder + "/" + name;
}

std::optional<LangText> ReadLangText(const std::string& path, CalcError& error) {
  const std::optional<std::string> bytes = ReadWholeFile(path, error);
  if (!bytes) return std::nullopt;
  std::optional<LangText> text =
      ParseLangText(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  if (!text) error.message = path + ": not a language text file (bad magic number)";
  return text;
}

// The language file DILUMIX.DFT of the working folder names, when there is one and it reads.
std::optional<LangText> ConfiguredLangText(const std::string& folder) {
  CalcError ignored;  // a file the user did not name is no error: the shipped text follows
  const std::optional<std::string> bytes = ReadWholeFile(InFolder(folder, kConfigFileName), ignored);
  if (!bytes) return std::nullopt;
  try {
    return ReadLangText(InFolder(folder, ParseConfiguration(*bytes).textFileName), ignored);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

std::optional<LangText> ShippedLangText(CalcError& error) {
  const std::string folder = ShippedDataFolder();
  if (folder.empty()) {
    error.message = "no language text: the shipped ENGLISH.TXT is not beside the program; name one with --lang";
    return std::nullopt;
  }
  return ReadLangText(folder + "/" + kShippedLangFile, error);
}

// The names typed in the program's columns are stored with a to z in upper case; the
// national letters keep their case.
std::string TypedName(std::string_view argument) {
  std::string name(argument);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

// A text of the user's in code page 437 as a message quotes it: its control characters, such
// as the line end of a field that ran over two lines, stay what they are and not glyphs.
std::string Quoted(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x20) {
      out += c;
    } else {
      AppendUtf8(Cp437ToUnicode(byte), out);
    }
  }
  return out;
}

std::string NotFound(const std::string& role, const std::string& name, const std::string& path,
                     const MaterialCatalogue& catalogue) {
  std::string message = role + " \"" + Quoted(name) + "\" not found in " + path;
  const std::vector<std::string> similar = catalogue.Similar(name, kSimilarNames);
  for (std::size_t i = 0; i < similar.size(); ++i) {
    message += (i == 0 ? "; similar names: " : ", ") + Quoted(similar[i]);
  }
  return message;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, CalcError& error) {
  std::optional<File> file = File::Open(path, OpenMode::kRead);
  if (!file) {
    error.message = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::uint64_t sizeBytes = 0;
  int failure = file->Size(sizeBytes);
  std::string bytes(failure == 0 ? sizeBytes : 0, '\0');
  if (failure == 0) {
    failure = file->ReadAt(0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
  }
  if (failure != 0) {
    error.message = "cannot read " + path + ": " + std::strerror(failure);
    return std::nullopt;
  }
  return bytes;
}

CalcSession::CalcSession(const CalcOptions& options, LangText text, const std::string& folder)
    : text_(std::move(text)),
      baseDbPath_(options.baseDbPath.value_or(InFolder(folder, text_.BaseDbName()))),
      fillerDbPath_(options.fillerDbPath.value_or(InFolder(folder, text_.FillerDbName()))),
      base_(std::make_unique<LazyCatalogue>()),
      filler_(std::make_unique<LazyCatalogue>()) {}

FolderFinder UsersWorkingFolder(const char* program) {
  return [program](CalcError& error) -> std::optional<std::string> {
    const WorkingFolder folder = FindWorkingFolder(WorkingFolderSettings::FromEnvironment(), ShippedDataFolder());
    if (!folder.error.empty()) {
      error.message = folder.error;
      return std::nullopt;
    }
    if (folder.created) std::fprintf(stderr, "%s\n", CreatedFolderMessage(program, folder.path).c_str());
    return folder.path;
  };
}

std::optional<CalcSession> CalcSession::Open(const CalcOptions& options, CalcError& error,
                                             const FolderFinder& findFolder) {
  std::string folder = ".";
  if (findFolder && !(options.langPath && options.baseDbPath && options.fillerDbPath)) {
    const std::optional<std::string> found = findFolder(error);
    if (!found) return std::nullopt;
    folder = *found;
  }
  std::optional<LangText> text;
  if (options.langPath) {
    text = ReadLangText(*options.langPath, error);
  } else {
    text = ConfiguredLangText(folder);
    if (!text) text = ShippedLangText(error);
  }
  if (!text) return std::nullopt;
  return CalcSession(options, std::move(*text), folder);
}

const MaterialCatalogue* CalcSession::Catalogue(bool filler, CalcError& error) const {
  LazyCatalogue& lazy = filler ? *filler_ : *base_;
  std::call_once(lazy.once,
                 [&] { lazy.catalogue = MaterialCatalogue::Load(filler ? fillerDbPath_ : baseDbPath_, lazy.error); });
  if (!lazy.catalogue) {
    error.message = lazy.error;
    error.unreadableFile = true;
    return nullptr;
  }
  return &*lazy.catalogue;
}

bool CalcSession::Resolve(int role, const std::string& argument, MaterialSlot& slot, Contents& contents,
                          CalcError& error) const {
  const auto r = static_cast<std::size_t>(role);
  if (IsInlineComposition(argument)) {
    CompositionParse parsed = ParseInlineComposition(argument);
    if (!parsed.composition) {
      error.message =
          std::string(kRoleNames[r]) + " \"" + Quoted(argument) + "\": bad composition text: " + parsed.error;
      return false;
    }
    slot = {kInlineNames[r], *parsed.composition};
    contents = ToContents(slot.composition);
    return true;
  }
  const bool filler = role == 2;
  const MaterialCatalogue* catalogue = Catalogue(filler, error);
  if (catalogue == nullptr) return false;
  const std::string name = TypedName(argument);
  const MaterialCatalogue::Entry* found = catalogue->Find(name);
  if (found == nullptr) {
    error.message = NotFound(kRoleNames[r], name, filler ? fillerDbPath_ : baseDbPath_, *catalogue);
    return false;
  }
  slot = {name, found->composition};
  contents = found->contents;
  return true;
}

bool CalcSession::ResolveJoint(const std::array<std::string, 3>& members, WeldSetup& setup, JointContents& contents,
                               CalcError& error) const {
  MaterialSlot* slots[] = {&setup.baseA, &setup.baseB, &setup.filler};
  Contents* converted[] = {&contents.A, &contents.B, &contents.F};
  for (std::size_t m = 0; m < members.size(); ++m) {
    if (!Resolve(static_cast<int>(m), members[m], *slots[m], *converted[m], error)) return false;
  }
  return true;
}

}  // namespace dlx
