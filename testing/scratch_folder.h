#pragma once
// A fresh, empty folder for one test, removed when the test is done. Its name carries the
// process and the test, so test binaries running side by side never share one.

#include <filesystem>
#include <string>
#include <string_view>

namespace dlx::testing_support {

enum class Sync {
  kReal,   // where the system puts temporary files
  kCheap,  // on a memory file system when there is one: a test that writes a database file
           // hundreds of times pays nothing for each fsync
};

class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix, Sync sync = Sync::kReal);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A whole file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace dlx::testing_support
