#pragma once
// The working folder, found the same way by every program that reads one (dilumix, dlx_calc):
// the folder DILUMIX_HOME names; else the current folder when it holds DILUMIX.DFT, so that
// every existing folder works as before; else the per-user folder $XDG_DATA_HOME/dilumix
// (~/.local/share/dilumix), made on the first start from the shared files.

#include <optional>
#include <string>
#include <string_view>

namespace dlx {

// What the rule reads from the environment; empty values count as unset.
struct WorkingFolderSettings {
  std::string dilumixHome;  // DILUMIX_HOME
  std::string xdgDataHome;  // XDG_DATA_HOME
  std::string home;         // HOME, else the password entry's folder
  std::string locale;       // LC_ALL, else LC_MESSAGES, else LANG

  static WorkingFolderSettings FromEnvironment();
};

enum class WorkingFolderSource { kDilumixHome, kCurrentFolder, kPerUser };

struct WorkingFolderChoice {
  std::string path;  // "." for the current folder
  WorkingFolderSource source = WorkingFolderSource::kCurrentFolder;
};

// The rule alone: no file is made.
WorkingFolderChoice ChooseWorkingFolder(const WorkingFolderSettings& settings);

// DEUTSCH.TXT when the locale's language is German, else ENGLISH.TXT.
std::string_view TextFileForLocale(std::string_view locale);

struct WorkingFolder {
  std::string path;
  bool created = false;  // the per-user folder was made just now
  std::string error;     // why there is no working folder; path is empty then
};

// The working folder by the rule. A per-user folder that does not exist is made whole from
// `shippedFolder` (see core/system/shipped_data.h) (both language files, DILUMIX.DFT naming the locale's one, both
// databases imported from the shipped exchange files) in a temporary folder beside it that is renamed at the end, so
// that an interrupted first start leaves no half folder. One that exists is the user's and is used as it is.
WorkingFolder FindWorkingFolder(const WorkingFolderSettings& settings, const std::string& shippedFolder);

// The line telling where the new per-user folder is.
std::string CreatedFolderMessage(std::string_view program, const std::string& path);

}  // namespace dlx
