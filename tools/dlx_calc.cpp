// dlx_calc: the weld-metal prediction of the result screen, for scripts and spreadsheets.
#include <cstdio>
#include <string>
#include <vector>

#include "dlx_version.h"
#include "tools/calc_run.h"
#include "tools/calc_session.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = dlx::RunCalc(args, stdout, stderr, dlx::UsersWorkingFolder("dlx_calc"), DLX_VERSION_TEXT);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("dlx_calc: writing the results");
    return dlx::kCalcExitError;
  }
  return code;
}
