#include "testing/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "testing/source_tree.h"

namespace dlx::testing_support {

namespace fs = std::filesystem;

namespace {

fs::path Base(Sync sync) {
  std::error_code error;
  if (sync == Sync::kCheap && fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// Several folders in one test (or none running) still get names of their own. Short, because
// the program reads typed file names of at most 80 characters.
std::string UniqueName() {
  static int counter = 0;
  return std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view prefix, Sync sync)
    : path_(Base(sync) / (std::string(prefix) + "_" + UniqueName())) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

WorkFolder::WorkFolder() : previous_(fs::current_path()), folder_("dlx_work") { fs::current_path(folder_.Path()); }

WorkFolder::~WorkFolder() { fs::current_path(previous_); }

void WorkFolder::Put(const std::string& name, const std::string& bytes) { WriteFileBytes(name, bytes); }

std::string WorkFolder::Get(const std::string& name) { return ReadFileBytes(name); }

bool WorkFolder::Exists(const std::string& name) { return fs::exists(name); }

void WorkFolder::CopyData(const std::string& name, const std::string& as) { fs::copy_file(ShippedData(name), as); }

std::size_t WorkFolder::FileCount() const {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_.Path()), {}));
}

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dlx::testing_support
