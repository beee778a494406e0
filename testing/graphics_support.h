#pragma once
// Helpers for the adapter's tests: an adapter already in a mode, and where pictures go.

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/graphics_adapter.h"
#include "platform/graphics/picture_file.h"
#include "testing/source_tree.h"

namespace dlx {

inline void StartGraphics(GraphicsAdapter& gfx, int driver, int mode) {
  gfx.InitGraph(driver, mode, "");
  ASSERT_EQ(gfx.GraphResult(), kGrOk);
}

// The VGA's 640 x 480 with a blue background, as the diagrams are drawn.
inline GraphicsAdapter BlueVgaScreen() {
  GraphicsAdapter gfx;
  int driver = kVgaDriver, mode = 2;
  gfx.InitGraph(driver, mode, "");
  gfx.SetPalette(0, 1);
  return gfx;
}

// Pictures for a person to look at, in the build tree.
inline std::string PicturePath(const std::string& name) {
  return testing_support::PicturePath("graphics", name).string();
}

inline void WritePicture(const GraphicsAdapter& gfx, const std::string& name) {
  EXPECT_TRUE(WritePng(PicturePath(name), gfx.Screen(), gfx.DisplayPalette())) << name;
}

}  // namespace dlx
