#pragma once
// Where tests find the files the program ships with, and where they leave pictures for a
// person to look at: the source and build trees, from the environment when a person set it.

#include <filesystem>
#include <string_view>

namespace dlx::testing_support {

std::filesystem::path SourceTree();
std::filesystem::path BuildTree();

// data/<name> in the source tree.
std::filesystem::path ShippedData(std::string_view name);

// pictures/<folder>/<name> in the build tree.
std::filesystem::path PicturePath(std::string_view folder, std::string_view name);

}  // namespace dlx::testing_support
