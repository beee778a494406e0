/*
 * Locates the picture program relative to the running executable, spawns it with the caller's
 * arguments and environment, waits for it and passes its exit code on; a failure along the way
 * becomes kCalcExitError.
 */
#include "tools/calc_picture.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/calc_run.h"

extern char** environ;

// libexec/dilumix as seen from the installed bin/, given by the build from the install folders.
#ifndef DLX_HELPERS_FROM_BIN
#define DLX_HELPERS_FROM_BIN "../libexec/dilumix"
#endif

namespace dlx {

int HandOverToPicture(const std::vector<std::string>& args, std::FILE* err) {
  std::error_code ignored;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
  // From /usr/bin/dlx_calc the default folder gives /usr/libexec/dilumix/dlx_picture. A link that
  // cannot be read leaves self empty, which the next check refuses, as the path would then hang on
  // the working directory.
  const std::string program = (self.parent_path() / DLX_HELPERS_FROM_BIN / kPictureProgram).lexically_normal().string();
  if (self.empty() || ::access(program.c_str(), X_OK) != 0) {
    std::fprintf(err, "dlx_calc: --png needs %s, not found: %s\n", kPictureProgram, program.c_str());
    return kCalcExitError;
  }
  std::vector<char*> argv;
  std::string name = kPictureProgram;
  argv.push_back(name.data());
  // argv points into these strings, so they must stay unchanged until the spawn.
  std::vector<std::string> copies(args);
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Buffered output has to go out before the child writes its own.
  std::fflush(err);
  std::fflush(stdout);
  pid_t child = 0;
  if (const int rc = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ); rc != 0) {
    std::fprintf(err, "dlx_calc: cannot run %s: %s\n", program.c_str(), std::strerror(rc));
    return kCalcExitError;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kCalcExitError;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kCalcExitError;
}

}  // namespace dlx
