#include "testing/source_tree.h"

#include <cstdlib>

namespace dlx::testing_support {

namespace {

std::filesystem::path Tree(const char* variable, const char* built) {
  const char* set = std::getenv(variable);
  return set != nullptr ? set : built;
}

}  // namespace

std::filesystem::path SourceTree() { return Tree("DLX_SOURCE_DIR", DLX_SOURCE_DIR); }

std::filesystem::path BuildTree() { return Tree("DLX_BINARY_DIR", DLX_BINARY_DIR); }

std::filesystem::path ShippedData(std::string_view name) { return SourceTree() / "data" / name; }

std::filesystem::path PicturePath(std::string_view folder, std::string_view name) {
  return BuildTree() / "pictures" / folder / name;
}

}  // namespace dlx::testing_support
