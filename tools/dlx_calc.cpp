// dlx_calc: the weld-metal prediction of the result screen, for scripts and spreadsheets.
#include <cstdio>
#include <string>
#include <vector>

#include "core/system/shipped_data.h"
#include "core/text/working_folder.h"
#include "dlx_version.h"
#include "tools/calc_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("dlx_calc (Dilumix) %s\n", DLX_VERSION_TEXT);
    return 0;
  }
  const dlx::FolderFinder findFolder = [](dlx::CalcError& error) -> std::optional<std::string> {
    const dlx::WorkingFolder folder =
        dlx::FindWorkingFolder(dlx::WorkingFolderSettings::FromEnvironment(), dlx::ShippedDataFolder());
    if (!folder.error.empty()) {
      error.message = folder.error;
      return std::nullopt;
    }
    if (folder.created) std::fprintf(stderr, "%s\n", dlx::CreatedFolderMessage("dlx_calc", folder.path).c_str());
    return folder.path;
  };
  const int code = dlx::RunCalc(args, stdout, stderr, findFolder);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("dlx_calc: writing the results");
    return dlx::kCalcExitError;
  }
  return code;
}
