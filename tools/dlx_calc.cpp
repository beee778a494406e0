// dlx_calc: the weld-metal prediction of the result screen, for scripts and spreadsheets.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/calc_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = dlx::RunCalc(args, stdout, stderr);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("dlx_calc: writing the results");
    return dlx::kCalcExitError;
  }
  return code;
}
