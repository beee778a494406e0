/*
 * Moves the process into an empty directory for the lifetime of one object, so that relative names
 * given to the static helpers land there. The current directory is shared by the whole process, so
 * objects must be destroyed in reverse order of creation.
 */
#pragma once
// A fresh working folder made current for one test, with helpers for its files.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace dlx::testing_support {

class WorkFolder {
 public:
  WorkFolder() : previous_(std::filesystem::current_path()) {
    // The process id separates test programs running side by side, the counter the folders within
    // one: process 812 gets dlx_frame_812_0, then dlx_frame_812_1.
    folder_ = std::filesystem::temp_directory_path() / ("dlx_frame_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  ~WorkFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  static void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened reads as empty; Exists tells the two apart.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }
  // A shipped file of data/.
  static void CopyData(const std::string& name, const std::string& as) {
    const char* source = std::getenv("DLX_SOURCE_DIR");
    // Throws when the source is missing or `as` already exists.
    std::filesystem::copy_file(std::filesystem::path(source ? source : "") / "data" / name, as);
  }
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace dlx::testing_support
