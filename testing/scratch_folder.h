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

// A scratch folder made the current folder, as the program finds its files in the one it
// was started in; the previous one is current again afterwards.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // Files of the current folder.
  static void Put(const std::string& name, const std::string& bytes);
  static std::string Get(const std::string& name);
  static bool Exists(const std::string& name);
  // A shipped file of data/, copied in as `as`.
  static void CopyData(const std::string& name, const std::string& as);
  std::size_t FileCount() const;

 private:
  std::filesystem::path previous_;
  ScratchFolder folder_;
};

// A whole file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace dlx::testing_support
