#include "tools/tool_main.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/run_time_error.h"

namespace dlx {

int RunWithRunTimeErrorReport(const std::function<int()>& body) {
  try {
    return body();
  } catch (const RunTimeError& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\r\n", RunTimeErrorReport(e.Code()).c_str());
    return e.Code();
  }
}

bool SameFile(const File& a, const std::string& pathB) {
  struct stat sa {};
  struct stat sb {};
  if (::fstat(a.Descriptor(), &sa) != 0 || ::stat(pathB.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string InUseMessage(std::string_view tool, const std::string& path) {
  return std::string(tool) + ": Can't use file " + path + ", it is in use by another program";
}

}  // namespace dlx
