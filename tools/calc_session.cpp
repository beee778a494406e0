#include "tools/calc_session.h"

#include <cerrno>
#include <cstring>
#include <span>

#include "core/text/config_file.h"
#include "core/system/file.h"
#include "core/system/run_time_error.h"
#include "tools/calc_inputs.h"

namespace dlx {

namespace {

constexpr const char* kRoleNames[] = {"base material A", "base material B", "filler"};
constexpr const char* kInlineNames[] = {"composition A", "composition B", "composition F"};

// `name` in `folder`, "." the current one.
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder == "." || name.empty() || name.front() == '/') return name;
  return folder + "/" + name;
}

std::optional<std::string> LangPathFromConfiguration(const std::string& folder, CalcError& error) {
  const std::optional<std::string> bytes = ReadWholeFile(InFolder(folder, kConfigFileName), error);
  if (!bytes) return std::nullopt;
  try {
    return InFolder(folder, ParseConfiguration(*bytes).textFileName);
  } catch (const RunTimeError& e) {
    error.message = std::string(kConfigFileName) + ": " + e.what();
    return std::nullopt;
  }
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
      fillerDbPath_(options.fillerDbPath.value_or(InFolder(folder, text_.FillerDbName()))) {}

std::optional<CalcSession> CalcSession::Open(const CalcOptions& options, CalcError& error,
                                             const FolderFinder& findFolder) {
  std::string folder = ".";
  if (findFolder && !(options.langPath && options.baseDbPath && options.fillerDbPath)) {
    const std::optional<std::string> found = findFolder(error);
    if (!found) return std::nullopt;
    folder = *found;
  }
  std::optional<std::string> langPath = options.langPath;
  if (!langPath) langPath = LangPathFromConfiguration(folder, error);
  if (!langPath) return std::nullopt;
  const std::optional<std::string> bytes = ReadWholeFile(*langPath, error);
  if (!bytes) return std::nullopt;
  std::optional<LangText> text =
      ParseLangText(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  if (!text) {
    error.message = *langPath + ": not a language text file (bad magic number)";
    return std::nullopt;
  }
  return CalcSession(options, std::move(*text), folder);
}

const MaterialCatalogue* CalcSession::Catalogue(bool filler, CalcError& error) {
  std::optional<MaterialCatalogue>& catalogue = filler ? filler_ : base_;
  if (!catalogue) {
    std::string reason;
    catalogue = MaterialCatalogue::Load(filler ? fillerDbPath_ : baseDbPath_, reason);
    if (!catalogue) {
      error.message = "cannot read " + reason;
      error.unreadableFile = true;
      return nullptr;
    }
  }
  return &*catalogue;
}

bool CalcSession::Resolve(int role, const std::string& argument, MaterialSlot& slot, Contents& contents,
                          CalcError& error) {
  const auto r = static_cast<std::size_t>(role);
  if (IsInlineComposition(argument)) {
    CompositionParse parsed = ParseInlineComposition(argument);
    if (!parsed.composition) {
      error.message = std::string(kRoleNames[r]) + " \"" + argument + "\": bad composition text: " + parsed.error;
      return false;
    }
    slot = {kInlineNames[r], *parsed.composition};
    contents = ToContents(slot.composition);
    return true;
  }
  const bool filler = role == 2;
  const MaterialCatalogue* catalogue = Catalogue(filler, error);
  if (catalogue == nullptr) return false;
  const MaterialCatalogue::Entry* found = catalogue->Find(argument);
  if (found == nullptr) {
    error.message = std::string(kRoleNames[r]) + " \"" + argument + "\" not found in " +
                    (filler ? fillerDbPath_ : baseDbPath_);
    return false;
  }
  slot = {argument, found->composition};
  contents = found->contents;
  return true;
}

}  // namespace dlx
