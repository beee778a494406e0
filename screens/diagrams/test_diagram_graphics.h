#pragma once
// Graphics for the diagram tests: a real emulated adapter in a chosen driver and mode, with
// the colour roles, the character box and the plot frame chosen as the program chooses them
// at its first graphics entry, and the language text the program ships with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screens/diagrams/diagram_graphics.h"
#include "core/text/lang_text.h"
#include "platform/graphics/picture_file.h"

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
      ChooseColours(gfx_.GetMaxColor());
      gfx_.SetTextStyle(kDefaultFont, kHorizDir, 1);
      h_ = gfx_.TextHeight("M");
      w_ = gfx_.TextWidth("M");
      frame_ = LayoutPlotFrame(0, 0, MaxX(), MaxY(), {MaxY(), h_, w_, gfx_.TextWidth("28"), gfx_.TextWidth(" 100")});
      gfx_.SetViewPort(0, 0, MaxX(), MaxY(), true);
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
  const PlotFrame& Frame() const override { return frame_; }
  int MaxX() const override { return gfx_.GetMaxX(); }
  int MaxY() const override { return gfx_.GetMaxY(); }
  int CharHeight() const override { return h_; }
  int CharWidth() const override { return w_; }

  int EnterCount() const { return enterCount_; }
  int LeaveCount() const { return leaveCount_; }
  const Framebuffer& Screen() const { return gfx_.Screen(); }

 private:
  void ChooseColours(int maxColour) {
    if (maxColour == 15) {
      colours_ = {0, 15, 14, 15, 12};
    } else if (maxColour >= 2 && maxColour <= 14) {
      colours_ = {0, 3, 2, 3, 1};
    } else if (maxColour == 1) {
      colours_ = {0, 1, 1, 1, 1};
    }
  }

  TestMode mode_;
  int backPalette_;
  GraphicsAdapter gfx_;
  bool ready_ = false;
  GraphColours colours_{};
  PlotFrame frame_{};
  int h_ = 0;
  int w_ = 0;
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

// The English language text that ships with the program.
inline LangText EnglishText() {
  const std::string path = std::string(DLX_SOURCE_DIR) + "/data/ENGLISH.TXT";
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto text = ParseLangText(bytes);
  EXPECT_TRUE(text.has_value()) << path;
  return text ? *text : LangText{};
}

// Pictures for a person to look at, in the build tree.
inline void WriteDiagramPicture(const Framebuffer& picture, const DisplayPalette16& palette, const std::string& name) {
  const char* dir = std::getenv("DLX_BINARY_DIR");
  std::string path = dir != nullptr ? dir : ".";
  path += "/pictures/diagrams/";
  path += name;
  path += ".png";
  EXPECT_TRUE(WritePng(path, picture, palette)) << path;
}

}  // namespace dlx
