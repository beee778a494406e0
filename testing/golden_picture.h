#pragma once
// Pictures held against golden PNG files in the source tree. DLX_UPDATE_GOLDEN=1 writes the
// golden files anew, for a person to look at before they are committed; a picture that
// differs is written beside its golden file as NAME-actual.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/graphics/picture_file.h"
#include "testing/source_tree.h"

namespace dlx::testing_support {

// Where the two differ first, in words; empty when they are the same.
inline std::string FirstDifference(const IndexedPicture& golden, const Framebuffer& picture,
                                   const DisplayPalette16& palette) {
  const Framebuffer& g = golden.pixels;
  if (g.WidthPx() != picture.WidthPx() || g.HeightPx() != picture.HeightPx()) {
    return "the golden picture is " + std::to_string(g.WidthPx()) + " x " + std::to_string(g.HeightPx()) +
           ", this one " + std::to_string(picture.WidthPx()) + " x " + std::to_string(picture.HeightPx());
  }
  int differing = 0;
  std::string first;
  for (int y = 0; y < g.HeightPx(); ++y) {
    for (int x = 0; x < g.WidthPx(); ++x) {
      if (g.At(x, y) == picture.At(x, y)) continue;
      if (differing++ == 0) {
        first = " pixels differ, first at (" + std::to_string(x) + ", " + std::to_string(y) + "): golden colour " +
                std::to_string(g.At(x, y)) + ", this one " + std::to_string(picture.At(x, y));
      }
    }
  }
  if (differing > 0) return std::to_string(differing) + first;
  if (golden.palette != palette) return "the pixels agree, the palettes do not";
  return {};
}

// `name` is the golden file's path from the top of the source tree.
inline void ExpectGoldenPicture(const Framebuffer& picture, const DisplayPalette16& palette, const std::string& name) {
  const std::filesystem::path golden = SourceTree() / name;
  std::filesystem::path actual = golden;
  actual.replace_filename(golden.stem().string() + "-actual.png");
  std::error_code ignored;
  std::filesystem::remove(actual, ignored);
  if (std::getenv("DLX_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(WritePng(golden.string(), picture, palette)) << golden;
  }
  const std::optional<IndexedPicture> expected = ReadPng(golden.string());
  ASSERT_TRUE(expected) << golden << " cannot be read: DLX_UPDATE_GOLDEN=1 writes it";
  const std::string difference = FirstDifference(*expected, picture, palette);
  if (difference.empty()) return;
  EXPECT_TRUE(WritePng(actual.string(), picture, palette)) << actual;
  ADD_FAILURE() << name << ": " << difference << "; this picture is " << actual.string();
}

}  // namespace dlx::testing_support
