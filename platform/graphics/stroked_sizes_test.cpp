// The sizes chosen for the stroked fonts against the splash screen's use of them: the longest
// splash lines of the shipped language texts fit every mode the program can run in.
#include <gtest/gtest.h>

#include <string>

#include "testing/graphics_support.h"

namespace dlx {
namespace {

struct SplashMode {
  int driver;
  int mode;
  const char* picture;
};

struct SplashTexts {
  const char* top;       // triplex, size s + 1
  const char* lines[3];  // small, size s + 2
  const char* key;       // small, size s
};

// clang-format off
const SplashTexts kEnglish = {"Dissimilar Welds",
                              {"Weld metal prediction for stainless", "steels and dissimilar joints",
                               "Schaeffler - DeLong - WRC-1992   Version 2.3.1"},
                              "Press any key to start, Esc to quit"};
const SplashTexts kGerman = {"Mischverbindungen",
                             {"Schwei\xE1gutvorhersage f\x81r nichtrostende", "St\x84hle und Mischverbindungen",
                              "Schaeffler - DeLong - WRC-1992   Version 2.3.1"},
                             "Start mit beliebiger Taste, Ende mit Esc"};
// clang-format on

int SizeStep(int maxY) { return maxY > 350 ? 5 : maxY > 200 ? 4 : 2; }

// The splash screen's texts where it puts them, in colour 1 on colour 0.
void DrawSplashTexts(GraphicsAdapter& gfx, const SplashTexts& t) {
  const int s = SizeStep(gfx.GetMaxY());
  const int x = gfx.GetMaxX() / 2 + 1;
  gfx.SetColor(gfx.GetMaxColor());
  gfx.SetTextJustify(kCenterText, kCenterText);
  gfx.SetTextStyle(kTriplexFont, kHorizDir, s + 1);
  gfx.OutTextXY(x, gfx.TextHeight("M"), t.top);
  gfx.SetTextStyle(kDefaultFont, kHorizDir, s + 2);
  gfx.OutTextXY(x, gfx.GetMaxY() / 2, "DILUMIX");
  gfx.SetTextStyle(kSmallFont, kHorizDir, s + 2);
  const int hs = gfx.TextHeight("M");
  for (int i = 0; i < 3; ++i) gfx.OutTextXY(x, gfx.GetMaxY() - (6 - i) * hs + 2 * i, t.lines[i]);
  gfx.SetTextStyle(kSmallFont, kHorizDir, s);
  gfx.OutTextXY(x, gfx.GetMaxY() - hs - 2, t.key);
}

TEST(StrokedSizes, SplashLinesFitEveryModeTheProgramCanChoose) {
  for (const SplashMode& m :
       {SplashMode{kVgaDriver, 2, "splash_texts_vga.png"}, SplashMode{kVgaDriver, 0, "splash_texts_vga_low.png"},
        SplashMode{kEgaDriver, 1, "splash_texts_ega.png"}, SplashMode{kCgaDriver, 4, "splash_texts_cga.png"},
        SplashMode{kHercMonoDriver, 0, "splash_texts_herc.png"}}) {
    SCOPED_TRACE(m.picture);
    for (const SplashTexts* t : {&kEnglish, &kGerman}) {
      GraphicsAdapter gfx;
      StartGraphics(gfx, m.driver, m.mode);
      const int s = SizeStep(gfx.GetMaxY());
      gfx.SetTextStyle(kTriplexFont, kHorizDir, s + 1);
      EXPECT_LE(gfx.TextWidth(t->top), gfx.GetMaxX() + 1) << t->top;
      gfx.SetTextStyle(kSmallFont, kHorizDir, s + 2);
      for (const char* line : t->lines) EXPECT_LE(gfx.TextWidth(line), gfx.GetMaxX() + 1) << line;
      DrawSplashTexts(gfx, *t);
      // Nothing of the texts reaches the screen's outer columns.
      for (int y = 0; y <= gfx.GetMaxY(); ++y) {
        EXPECT_EQ(gfx.GetPixel(0, y), 0) << y;
        EXPECT_EQ(gfx.GetPixel(gfx.GetMaxX(), y), 0) << y;
      }
      if (t == &kGerman) WritePicture(gfx, m.picture);
    }
  }
}

}  // namespace
}  // namespace dlx
