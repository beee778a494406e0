#pragma once
// Graphics for the diagram tests: a real emulated adapter in a chosen driver and mode, with
// the colour roles, the character box and the plot frame chosen by the program's own
// functions at the first graphics entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/picture_file.h"
#include "screens/diagrams/diagram_graphics.h"
#include "testing/source_tree.h"
#include "testing/test_texts.h"

namespace dlx {

struct TestMode {
  const char* name;  // for file names and traces
  int driver;
  int mode;
};

inline constexpr TestMode kVga{"vga", kVgaDriver, 2};             // 640 x 480, 16 colours
inline constexpr TestMode kEga{"ega", kEgaDriver, 1};             // 640 x 350, 16 colours
inline constexpr TestMode kCga{"cga", kCgaDriver, 4};             // 640 x 200, 2 colours
inline constexpr TestMode kHercules{"herc", kHercMonoDriver, 0};  // 720 x 348, 2 colours

class TestDiagramGraphics : public DiagramGraphics {
 public:
  // `backPalette` goes into palette entry 0 on colour modes, as after the splash screen.
  explicit TestDiagramGraphics(TestMode mode, int backPalette = 1) : mode_(mode), backPalette_(backPalette) {}

  void EnterGraphics() override {
    ++enterCount_;
    if (!ready_) {
      int driver = mode_.driver;
      int mode = mode_.mode;
      gfx_.InitGraph(driver, mode, "");
      ASSERT_EQ(gfx_.GraphResult(), kGrOk) << mode_.name;
      colours_ = ColourRolesFor(gfx_.GetMaxColor());
      metrics_ = MeasureGraphics(gfx_);
      ready_ = true;
    } else {
      gfx_.SetGraphMode(mode_.mode);
      gfx_.SetTextStyle(kDefaultFont, kHorizDir, 1);
    }
    if (gfx_.GetMaxColor() >= 2) gfx_.SetPalette(0, backPalette_);
  }
  void LeaveGraphics() override {
    ++leaveCount_;
    gfx_.RestoreCrtMode();
  }

  GraphicsAdapter& Adapter() override { return gfx_; }
  const GraphColours& Colours() const override { return colours_; }
  const PlotFrame& Frame() const override { return metrics_.frame; }
  int MaxX() const override { return metrics_.maxX; }
  int MaxY() const override { return metrics_.maxY; }
  int CharHeight() const override { return metrics_.charHeight; }
  int CharWidth() const override { return metrics_.charWidth; }

  int EnterCount() const { return enterCount_; }
  int LeaveCount() const { return leaveCount_; }
  const Framebuffer& Screen() const { return gfx_.Screen(); }

 private:
  TestMode mode_;
  int backPalette_;
  GraphicsAdapter gfx_;
  bool ready_ = false;
  GraphColours colours_{};
  GraphicsMetrics metrics_{};
  int enterCount_ = 0;
  int leaveCount_ = 0;
};

// Every pixel of another colour than 0, row by row.
inline std::vector<PixelPoint> LitPixels(const Framebuffer& fb, const PixelRect& area) {
  std::vector<PixelPoint> lit;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      if (fb.At(x, y) != 0) lit.push_back({x, y});
    }
  }
  return lit;
}
inline std::vector<PixelPoint> LitPixels(const Framebuffer& fb) { return LitPixels(fb, fb.Bounds()); }

using testing_support::EnglishText;

// Pictures for a person to look at, in the build tree.
inline void WriteDiagramPicture(const Framebuffer& picture, const DisplayPalette16& palette, const std::string& name) {
  const std::string path = testing_support::PicturePath("diagrams", name + ".png").string();
  EXPECT_TRUE(WritePng(path, picture, palette)) << path;
}

}  // namespace dlx
