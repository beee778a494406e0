#include "tools/tool_main.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/system/run_time_error.h"

namespace dlx {

std::optional<ToolArguments> StartTool(LineConsole& console, std::string_view tool, std::string_view banner,
                                       std::span<const std::string_view> usage, int argc, char** argv) {
  console.EndLine();
  console.WriteLine(banner);
  ToolArguments args;
  std::vector<std::string> files;
  std::optional<std::string> separator;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--csv") {
      args.csv = true;
    } else if (arg.starts_with("--separator=")) {
      separator = arg.substr(arg.find('=') + 1);
    } else if (arg == "--separator") {
      separator = i + 1 < argc ? argv[++i] : "";
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.size() < 2) {
    for (std::string_view line : usage) console.WriteLine(line);
    return std::nullopt;
  }
  if (separator) {
    if (*separator != "," && *separator != ";") {
      console.WriteLine(std::string(tool) + ": --separator \"" + *separator + "\": not , or ;");
      args.refused = true;
    }
    args.separator = separator->empty() ? ',' : separator->front();
  }
  args.first = files[0];
  args.second = files[1];
  args.append = files.size() > 2;
  return args;
}

void AnnounceConversion(LineConsole& console, bool append) {
  console.Write(append ? "Convert/Appending " : "Converting ");
}

int RunWithRunTimeErrorReport(const std::function<int()>& body) {
  try {
    return body();
  } catch (const RunTimeError& e) {
    WriteErrorLine(RunTimeErrorReport(e.Code()));
    return e.Code();
  }
}

void WriteErrorLine(std::string_view line) {
  std::fflush(stdout);
  std::fprintf(stderr, "%.*s\r\n", static_cast<int>(line.size()), line.data());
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

std::string CantOpenMessage(std::string_view tool, const std::string& path, std::string_view reason) {
  return std::string(tool) + ": Can't open file " + path + ": " + std::string(reason);
}

std::string OpenErrorReason(int error) { return std::strerror(error); }

bool IsReadOnlyFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

void EmptyFile(File& file) {
  std::uint64_t size = 0;
  CheckIo(file.Size(size), IoDirection::kWrite);
  if (size != 0) CheckIo(file.Truncate(0), IoDirection::kWrite);
}

}  // namespace dlx
