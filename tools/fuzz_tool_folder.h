#pragma once
// The fuzz targets of the database tools' command lines: any arguments run the tool in a
// folder of its own, laid anew for each run with files of every kind it may be given. The
// run must end with an exit code the tools have, leave no file descriptor open and no
// temporary file behind, and change neither a read-only file nor the file it reads.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzz_tool_folder {

namespace fs = std::filesystem;

inline const std::vector<std::pair<std::string, std::string>>& Files() {
  static const std::vector<std::pair<std::string, std::string>> files = {
      {"A.ASC",
       "# remark\r\nER308L\r\n     0.02     0.50     1.40    19.80    10.10     0.00     0.00      600.0\r\n"
       "1.4301\n0.04 0.4 1.4 18.2\n8.2 0.2 0 600\n"},
      {"BAD.ASC", "A\r\n1 2 3 4 5 6 7 8\r\nB\r\n1 2 x\r\n"},
      {"C.CSV",
       "name,C,Si,Mn,Cr,Ni,Mo,Nb,N,Cu,Spare\nER308L,0.015,0.5,1.4,19.8,10.1,0,0,600.05,1.5,0\n\"A,B\",1,2,3,4,5,6,7,"
       "8\n"},
      {"S.CSV", "name;C;Si;Mn;Cr;Ni;Mo;Nb;N\nER308L;0,02;0,5;1,4;19,8;10,1;0;0;600\n"},
      {"EMPTY", ""},
  };
  return files;
}

inline std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

constexpr std::string_view kFolderPrefix = "dlx_fuzz_tool-";

// The folders of processes that are gone: a fuzzing job ends its workers with a signal.
inline void RemoveFoldersOfEndedProcesses() {
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kFolderPrefix)) continue;
    const int pid = std::atoi(name.c_str() + kFolderPrefix.size());
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove_all(entry.path(), ignored);
    }
  }
}

// The folder of this process, made at the first run and removed at the end.
inline const fs::path& Folder() {
  static const fs::path folder = [] {
    RemoveFoldersOfEndedProcesses();
    const fs::path made = fs::temp_directory_path() / (std::string(kFolderPrefix) + std::to_string(::getpid()));
    fs::remove_all(made);
    if (!fs::create_directory(made)) __builtin_trap();
    std::atexit([] { fs::remove_all(Folder()); });
    // The tools' console lines would flood the fuzzer's output; its reports go to stderr.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::close(null);
    return made;
  }();
  return folder;
}

// The files of every run: exchange files, CSV, a database, read-only ones, a folder.
inline void LayFolder(const std::string& database) {
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
  for (const auto& [name, text] : Files()) std::ofstream(Folder() / name, std::ios::binary) << text;
  std::ofstream(Folder() / "B.DB", std::ios::binary) << database;
  std::ofstream(Folder() / "RO.DB", std::ios::binary) << database;
  std::ofstream(Folder() / "RO.ASC", std::ios::binary) << Files()[0].second;
  ::chmod((Folder() / "RO.DB").c_str(), 0444);
  ::chmod((Folder() / "RO.ASC").c_str(), 0444);
  fs::create_directory(Folder() / "D");
}

inline int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Whether argument `i` is a file name or the append word, not an option or its value.
inline bool IsPositional(const std::vector<std::string>& args, std::size_t i) {
  return args[i] != "--csv" && args[i] != "--separator" && !args[i].starts_with("--separator=") &&
         args[i - 1] != "--separator";
}

// Arguments are NUL-separated, as the kernel passes them. Each file name is taken in the
// folder (a '/' in it becomes '_'), so that no run reaches beyond it, whatever the working
// folder of the fuzzer.
inline std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size, const char* tool) {
  std::vector<std::string> args = {tool, ""};
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!IsPositional(args, i)) continue;
    std::replace(args[i].begin(), args[i].end(), '/', '_');
    args[i] = (Folder() / args[i]).string();
  }
  return args;
}

// The file the tool reads: the first file name.
inline std::string InputOf(const std::vector<std::string>& args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (IsPositional(args, i)) return args[i];
  }
  return {};
}

template <typename Run>
void RunInFolder(const std::uint8_t* data, std::size_t size, const char* tool, const std::string& database, Run run) {
  Folder();
  LayFolder(database);
  std::vector<std::string> args = Arguments(data, size, tool);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string input = InputOf(args);
  const bool inputIsFile = !input.empty() && fs::is_regular_file(input);
  const std::string inputBefore = inputIsFile ? Slurp(input) : "";
  const int descriptors = OpenDescriptors();
  const int code = run(static_cast<int>(args.size()), argv.data());
  static const std::vector<int> kCodes = {0, 1, 2, 3, 4, 5, 32, 100, 101, 106, 203, 205};
  if (std::find(kCodes.begin(), kCodes.end(), code) == kCodes.end()) __builtin_trap();
  if (OpenDescriptors() != descriptors) __builtin_trap();
  if (Slurp(Folder() / "RO.DB") != database || Slurp(Folder() / "RO.ASC") != Files()[0].second) __builtin_trap();
  if (inputIsFile && Slurp(input) != inputBefore) __builtin_trap();
  // A name the arguments give is the user's, whatever it looks like.
  for (const auto& entry : fs::directory_iterator(Folder())) {
    const std::string path = entry.path().string();
    if (path.find(".dlxtmp-") != std::string::npos && std::find(args.begin(), args.end(), path) == args.end()) {
      __builtin_trap();
    }
  }
}

}  // namespace fuzz_tool_folder
