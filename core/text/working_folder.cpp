/*
 * Decides which folder the program works in and, on a first start, builds the per-user one.
 * ChooseWorkingFolder turns the settings into a path and its source and creates nothing;
 * FindWorkingFolder then acts on the source. A new folder is filled under a temporary name and
 * renamed once complete, and failures travel up as strings, where an empty one means success.
 */
#include "core/text/working_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "core/system/run_time_error.h"
#include "core/text/config_file.h"
#include "core/text/exchange_import.h"
#include "core/text/lang_text.h"

namespace dlx {

namespace fs = std::filesystem;

namespace {

// TextFileForLocale must return one of these names, since FillNewFolder reads the chosen file back
// from the new folder.
constexpr std::array<const char*, 2> kTextFiles = {"ENGLISH.TXT", "DEUTSCH.TXT"};

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Buffered bytes may be written only here, so a full disk can show up after the last output; the
  // state is therefore tested after closing.
  out.close();
  return static_cast<bool>(out);
}

fs::path PerUserFolder(const WorkingFolderSettings& s) {
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  if (!s.xdgDataHome.empty() && s.xdgDataHome.front() == '/') return fs::path(s.xdgDataHome) / "dilumix";
  std::string home = s.home;
  if (home.empty()) {
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
  }
  return fs::path(home) / ".local" / "share" / "dilumix";
}

// Fills `folder` with what a new user needs; empty on success, else the reason.
std::string FillNewFolder(const fs::path& folder, const fs::path& shipped, std::string_view textFile) {
  std::error_code ec;
  for (const char* name : kTextFiles) {
    fs::copy_file(shipped / name, folder / name, ec);
    if (ec) return (shipped / name).string() + ": " + ec.message();
  }
  const std::optional<std::string> defaults = ReadFile(shipped / kConfigFileName);
  if (!defaults) return (shipped / kConfigFileName).string() + ": cannot be read";
  Configuration config = ParseConfiguration(*defaults);
  config.textFileName = std::string(textFile);
  if (!WriteFile(folder / kConfigFileName, FormatConfiguration(config))) {
    return (folder / kConfigFileName).string() + ": cannot be written";
  }
  // The language file also names the databases, so it is parsed before the import, and the
  // database file names in the new folder follow the chosen language.
  const std::optional<std::string> textBytes = ReadFile(folder / std::string(textFile));
  const std::optional<LangText> text =
      textBytes ? ParseLangText(std::span(reinterpret_cast<const std::uint8_t*>(textBytes->data()), textBytes->size()))
                : std::nullopt;
  if (!text) return (shipped / std::string(textFile)).string() + ": not a language text file";
  const std::array<std::pair<const char*, std::string>, 2> databases = {
      {{"BASEMAT.ASC", text->BaseDbName()}, {"FILLER.ASC", text->FillerDbName()}}};
  for (const auto& [exchange, database] : databases) {
    std::string error;
    if (!ImportIntoNewDatabase((shipped / exchange).string(), (folder / database).string(), error)) return error;
  }
  return {};
}

std::string MakePerUserFolder(const fs::path& target, const std::string& shippedFolder, std::string_view textFile,
                              bool& created) {
  if (shippedFolder.empty()) return "the shipped files (share/dilumix) are not beside the program";
  std::error_code ec;
  const fs::path parent = target.parent_path();
  fs::create_directories(parent, ec);
  if (ec) return parent.string() + ": " + ec.message();
  // Beside the target, so that the rename normally stays within one file system; the process id
  // keeps two starts at once apart.
  const fs::path temporary = parent / (".dilumix-new-" + std::to_string(::getpid()));
  // Clears what an interrupted start with the same process id may have left.
  fs::remove_all(temporary, ec);
  // create_directory returns false with no error code when the folder is already there, hence the
  // second text.
  if (!fs::create_directory(temporary, ec)) return temporary.string() + ": " + (ec ? ec.message() : "exists");
  std::string error;
  try {
    error = FillNewFolder(temporary, shippedFolder, textFile);
  } catch (const RunTimeError& e) {
    error = std::string("shipped files: ") + e.what();
  }
  if (error.empty()) {
    // Fails when the target is a folder with something in it, so one made in the meantime is not
    // overwritten; created then stays false.
    fs::rename(temporary, target, ec);
    if (!ec) {
      created = true;
      return {};
    }
    // Another start made the folder first: that one is used.
    if (fs::is_directory(target)) ec.clear();
    if (ec) error = target.string() + ": " + ec.message();
  }
  std::error_code ignored;
  fs::remove_all(temporary, ignored);
  return error;
}

}  // namespace

WorkingFolderSettings WorkingFolderSettings::FromEnvironment() {
  WorkingFolderSettings s;
  s.dilumixHome = Variable("DILUMIX_HOME");
  s.xdgDataHome = Variable("XDG_DATA_HOME");
  s.home = Variable("HOME");
  // The first value that is not empty wins: with LC_ALL and LC_MESSAGES empty and LANG
  // de_DE.UTF-8, the locale is de_DE.UTF-8.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    s.locale = Variable(name);
    if (!s.locale.empty()) break;
  }
  return s;
}

WorkingFolderChoice ChooseWorkingFolder(const WorkingFolderSettings& settings) {
  if (!settings.dilumixHome.empty()) return {settings.dilumixHome, WorkingFolderSource::kDilumixHome};
  std::error_code ec;
  // With the error code, a failed look counts as no file instead of throwing, and the per-user
  // folder is chosen.
  if (fs::is_regular_file(kConfigFileName, ec)) return {".", WorkingFolderSource::kCurrentFolder};
  return {PerUserFolder(settings).string(), WorkingFolderSource::kPerUser};
}

std::string_view TextFileForLocale(std::string_view locale) {
  // de_AT.UTF-8 is cut at the underscore to de; a locale with no separator, such as C, is kept
  // whole because find_first_of then gives npos.
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  return language == "de" ? "DEUTSCH.TXT" : "ENGLISH.TXT";
}

WorkingFolder FindWorkingFolder(const WorkingFolderSettings& settings, const std::string& shippedFolder) {
  const WorkingFolderChoice choice = ChooseWorkingFolder(settings);
  WorkingFolder result;
  std::error_code ec;
  // A folder named by DILUMIX_HOME is not created here, so a mistyped path ends in an error rather
  // than in a new folder.
  if (choice.source == WorkingFolderSource::kDilumixHome && !fs::is_directory(choice.path, ec)) {
    result.error = "DILUMIX_HOME names " + choice.path + ", which is not a folder";
    return result;
  }
  if (choice.source == WorkingFolderSource::kPerUser && !fs::exists(choice.path, ec)) {
    result.error = MakePerUserFolder(choice.path, shippedFolder, TextFileForLocale(settings.locale), result.created);
    if (!result.error.empty()) {
      result.error = "cannot make the working folder " + choice.path + ": " + result.error;
      return result;
    }
  }
  result.path = choice.path;
  return result;
}

std::string CreatedFolderMessage(std::string_view program, const std::string& path) {
  return std::string(program) + ": made your working folder " + path + " from the shipped databases and settings";
}

}  // namespace dlx
