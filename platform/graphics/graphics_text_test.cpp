// Text on the graphics screen: sizes, justification, direction, clipping, the three fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics/default_font.h"
#include "testing/graphics_support.h"

namespace dlx {
namespace {

const std::map<int, char> kLegend = {{0, '.'}, {15, '#'}};

// The smallest rectangle round every lit pixel.
PixelRect LitBox(const Framebuffer& fb) {
  PixelRect box{fb.WidthPx(), fb.HeightPx(), -1, -1};
  for (int y = 0; y < fb.HeightPx(); ++y) {
    for (int x = 0; x < fb.WidthPx(); ++x) {
      if (fb.At(x, y) == 0) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

class TextTest : public testing::Test {
 protected:
  void SetUp() override { StartGraphics(gfx_, kVgaDriver, 2); }
  GraphicsAdapter gfx_;
};

TEST_F(TextTest, DefaultFontMeasuresEightPixelsACharacterTimesTheSize) {
  EXPECT_EQ(gfx_.TextWidth("M"), 8);
  EXPECT_EQ(gfx_.TextHeight("M"), 8);
  EXPECT_EQ(gfx_.TextWidth("28"), 16);
  EXPECT_EQ(gfx_.TextWidth(" 100"), 32);
  EXPECT_EQ(gfx_.TextWidth(""), 0);
  gfx_.SetTextStyle(kDefaultFont, kVertDir, 7);
  EXPECT_EQ(gfx_.TextWidth("DILUMIX"), 7 * 56);  // along the text, also when it is vertical
  EXPECT_EQ(gfx_.TextHeight("M"), 56);
  gfx_.SetTextStyle(kDefaultFont, kHorizDir, 12);  // sizes stop at 10
  EXPECT_EQ(gfx_.TextHeight("M"), 80);
}

TEST_F(TextTest, TheLetterMIsDrawnFromTheGlyphTableAtItsTopLeftCorner) {
  gfx_.OutTextXY(2, 1, "M");
  EXPECT_EQ(PixelText(gfx_.Screen(), {0, 0, 11, 9}, kLegend),
            "............\n"
            "..##...##...\n"
            "..###.###...\n"
            "..#######...\n"
            "..#######...\n"
            "..##.#.##...\n"
            "..##...##...\n"
            "..##...##...\n"
            "............\n"
            "............\n");
}

TEST_F(TextTest, SizeTwoDoublesEveryPixel) {
  gfx_.SetTextStyle(kDefaultFont, kHorizDir, 2);
  gfx_.OutTextXY(0, 0, "\xDC");  // lower half block
  EXPECT_EQ(PixelText(gfx_.Screen(), {0, 6, 16, 16}, kLegend),
            ".................\n"
            ".................\n"
            "################.\n"
            "################.\n"
            "################.\n"
            "################.\n"
            "################.\n"
            "################.\n"
            "################.\n"
            "################.\n"
            ".................\n");
}

TEST_F(TextTest, JustificationPlacesTheTextBoxAroundTheAnchor) {
  struct JustifyCase {
    int horiz;
    int vert;
    PixelRect box;  // of two full blocks, 16 x 8, at (100, 50)
  };
  // clang-format off
  for (const JustifyCase& c : {JustifyCase{kLeftText,   kTopText,    {100, 50, 115, 57}},
                               JustifyCase{kCenterText, kTopText,    { 92, 50, 107, 57}},
                               JustifyCase{kRightText,  kTopText,    { 85, 50, 100, 57}},
                               JustifyCase{kLeftText,   kCenterText, {100, 46, 115, 53}},
                               JustifyCase{kCenterText, kCenterText, { 92, 46, 107, 53}},
                               JustifyCase{kRightText,  kBottomText, { 85, 43, 100, 50}}}) {
    // clang-format on
    SCOPED_TRACE(testing::Message() << "justify " << c.horiz << "," << c.vert);
    GraphicsAdapter gfx;
    StartGraphics(gfx, kVgaDriver, 2);
    gfx.SetTextJustify(c.horiz, c.vert);
    gfx.OutTextXY(100, 50, "\xDB\xDB");
    EXPECT_EQ(LitBox(gfx.Screen()), c.box);
  }
}

TEST_F(TextTest, VerticalTextIsTurnedALeftQuarterAndReadsBottomToTop) {
  gfx_.SetTextStyle(kDefaultFont, kVertDir, 1);
  gfx_.OutTextXY(0, 0, "F\xDB");  // the F first, at the bottom; a full block above it
  // Every pixel (x, y) of the upright glyph lands at (y, 15 - x) of the turned text.
  const auto& f = kDefaultFontGlyphs['F'];
  for (int gy = 0; gy < 8; ++gy) {
    for (int gx = 0; gx < 8; ++gx) {
      const int lit = (f[static_cast<std::size_t>(gy)] >> (7 - gx) & 1) != 0 ? 15 : 0;
      EXPECT_EQ(gfx_.GetPixel(gy, 15 - gx), lit) << gx << "," << gy;
    }
  }
  EXPECT_EQ(LitBox(gfx_.Screen()), (PixelRect{0, 0, 7, 15}));
  EXPECT_EQ(PixelText(gfx_.Screen(), {0, 0, 7, 0}, kLegend), "########\n");  // the block on top
}

TEST_F(TextTest, VerticalJustificationWorksOnTheScreensAxes) {
  // As the diagrams' right-hand caption: (Left, Center) at the right edge of the screen.
  gfx_.SetTextStyle(kDefaultFont, kVertDir, 1);
  gfx_.SetTextJustify(kLeftText, kCenterText);
  gfx_.OutTextXY(628, 200, "\xDB\xDB\xDB\xDB");
  EXPECT_EQ(LitBox(gfx_.Screen()), (PixelRect{628, 184, 635, 215}));
}

TEST_F(TextTest, TextIsCutAtTheViewportPixelByPixel) {
  gfx_.SetViewPort(0, 0, 11, 5, true);
  gfx_.OutTextXY(4, 0, "\xDB\xDB");
  EXPECT_EQ(PixelText(gfx_.Screen(), {0, 0, 14, 6}, kLegend),
            "....########...\n"
            "....########...\n"
            "....########...\n"
            "....########...\n"
            "....########...\n"
            "....########...\n"
            "...............\n");
}

TEST_F(TextTest, TextTakesTheCurrentColourAndLeavesTheBackgroundAlone) {
  gfx_.SetFillStyle(kSolidFill, 2);
  gfx_.Bar(0, 0, 9, 9);
  gfx_.SetColor(14);
  gfx_.OutTextXY(1, 1, "\xDF");  // upper half block
  EXPECT_EQ(PixelText(gfx_.Screen(), {0, 0, 9, 9}, {{2, '.'}, {14, 'Y'}}),
            "..........\n"
            ".YYYYYYYY.\n"
            ".YYYYYYYY.\n"
            ".YYYYYYYY.\n"
            ".YYYYYYYY.\n"
            "..........\n"
            "..........\n"
            "..........\n"
            "..........\n"
            "..........\n");
}

TEST_F(TextTest, StrokedFontsScaleWithTheSize) {
  struct SizeCase {
    int font;
    int size;
    int heightPx;
  };
  for (const SizeCase& c : {SizeCase{kTriplexFont, 4, 28}, SizeCase{kTriplexFont, 8, 56}, SizeCase{kTriplexFont, 6, 42},
                            SizeCase{kSmallFont, 4, 8}, SizeCase{kSmallFont, 7, 14}, SizeCase{kSmallFont, 2, 4}}) {
    SCOPED_TRACE(testing::Message() << "font " << c.font << " size " << c.size);
    gfx_.SetTextStyle(c.font, kHorizDir, c.size);
    EXPECT_EQ(gfx_.GraphResult(), kGrOk);
    EXPECT_EQ(gfx_.TextHeight("M"), c.heightPx);
  }
  gfx_.SetTextStyle(kTriplexFont, kHorizDir, 4);
  const int one = gfx_.TextWidth("MMMM");
  gfx_.SetTextStyle(kTriplexFont, kHorizDir, 8);
  EXPECT_EQ(gfx_.TextWidth("MMMM"), 2 * one);
  gfx_.SetTextStyle(kSmallFont, kHorizDir, 7);
  EXPECT_LE(gfx_.TextWidth("Schaeffler - DeLong - WRC-1992   Version 2.3.1"), 640);
}

// A stroked text is noted as drawn, for a terminal to show as characters: its box, and as its
// ink exactly the pixels it turned to its colour, not those of its colour that were there
// before (a bar under it).
TEST_F(TextTest, StrokedTextsAreNotedWithTheirInk) {
  gfx_.SetColor(14);
  gfx_.SetFillStyle(kSolidFill, 14);
  gfx_.Bar(100, 100, 139, 103);
  const Framebuffer before = gfx_.Screen();
  gfx_.SetTextStyle(kSmallFont, kHorizDir, 6);
  gfx_.OutTextXY(100, 100, "Press any key");
  ASSERT_EQ(gfx_.Texts().size(), 1u);
  const DrawnText& t = gfx_.Texts().front();
  EXPECT_TRUE(t.stroked);
  EXPECT_EQ(t.text, "Press any key");
  EXPECT_EQ(t.colour, 14);
  EXPECT_EQ(t.AlongPx(), gfx_.TextWidth("Press any key"));
  std::size_t changed = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) changed += before.At(x, y) != gfx_.Screen().At(x, y);
  }
  EXPECT_GT(changed, 50u);
  EXPECT_EQ(t.strokedInk.size(), changed);
  for (const PixelPoint p : t.strokedInk) {
    EXPECT_NE(before.At(p.x, p.y), 14) << p.x << ", " << p.y;
    EXPECT_EQ(gfx_.Screen().At(p.x, p.y), 14) << p.x << ", " << p.y;
    // Strokes reach a pixel or two past the box the font's measures give, never far.
    EXPECT_GE(p.y, t.Box().top - 3);
    EXPECT_LE(p.y, t.Box().bottom + 3);
  }
}

TEST_F(TextTest, AStrokedLineReachesFromTheCapitalsTopToTheDescendersFoot) {
  // The triplex at size 4 is drawn one pixel per font unit: capitals 21 high, descenders 7.
  gfx_.SetTextStyle(kTriplexFont, kHorizDir, 4);
  EXPECT_EQ(gfx_.TextHeight("M"), 28);
  struct BoxCase {
    const char* text;
    int vert;
    int top;
    int bottom;
  };
  for (const BoxCase& c :
       {BoxCase{"MIX", kTopText, 240, 261}, BoxCase{"gy", kTopText, 247, 268}, BoxCase{"MIX", kCenterText, 226, 247},
        BoxCase{"gy", kBottomText, 219, 240}, BoxCase{"Mg", kBottomText, 212, 240}}) {
    SCOPED_TRACE(c.text);
    GraphicsAdapter gfx;
    StartGraphics(gfx, kVgaDriver, 2);
    gfx.SetTextStyle(kTriplexFont, kHorizDir, 4);
    gfx.SetTextJustify(kLeftText, c.vert);
    gfx.OutTextXY(100, 240, c.text);
    const PixelRect lit = LitBox(gfx.Screen());
    EXPECT_EQ(lit.top, c.top);
    EXPECT_EQ(lit.bottom, c.bottom);
    EXPECT_GE(lit.left, 100);
    EXPECT_LE(lit.right, 100 + gfx.TextWidth(c.text));
  }
}

TEST_F(TextTest, VerticalStrokedTextIsTheHorizontalOneTurned) {
  GraphicsAdapter upright;
  StartGraphics(upright, kVgaDriver, 2);
  upright.SetTextStyle(kSmallFont, kHorizDir, 8);
  upright.OutTextXY(0, 0, "Weld");
  const int w = upright.TextWidth("Weld");
  gfx_.SetTextStyle(kSmallFont, kVertDir, 8);
  gfx_.OutTextXY(0, 0, "Weld");
  int lit = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < w; ++x) {
      EXPECT_EQ(gfx_.GetPixel(y, w - 1 - x), upright.GetPixel(x, y)) << x << "," << y;
      lit += upright.GetPixel(x, y) != 0;
    }
  }
  EXPECT_GT(lit, 50);
}

TEST_F(TextTest, UmlautsGetTwoDotsAndTheSharpSIsWrittenDouble) {
  gfx_.SetTextStyle(kSmallFont, kHorizDir, 10);
  EXPECT_EQ(gfx_.TextWidth("\xE1"), gfx_.TextWidth("ss"));
  EXPECT_EQ(gfx_.TextWidth("\x84"), gfx_.TextWidth("a"));
  GraphicsAdapter plain;
  StartGraphics(plain, kVgaDriver, 2);
  plain.SetTextStyle(kSmallFont, kHorizDir, 10);
  plain.OutTextXY(0, 20, "a");
  gfx_.OutTextXY(0, 20, "\x84");
  EXPECT_LT(LitBox(gfx_.Screen()).top, LitBox(plain.Screen()).top);  // the dots above the a
  EXPECT_EQ(LitBox(gfx_.Screen()).bottom, LitBox(plain.Screen()).bottom);
}

TEST_F(TextTest, UserCharSizeScalesAStrokedFontAgainstItsSizeFour) {
  gfx_.SetTextStyle(kTriplexFont, kHorizDir, 4);
  const int w = gfx_.TextWidth("Weld");
  const int h = gfx_.TextHeight("Weld");
  gfx_.SetUserCharSize(3, 1, 1, 1);
  gfx_.SetTextStyle(kTriplexFont, kHorizDir, kUserCharSize);
  EXPECT_NEAR(gfx_.TextWidth("Weld"), 3 * w, 1);
  EXPECT_EQ(gfx_.TextHeight("Weld"), h);
}

TEST_F(TextTest, AFontWeDoNotHaveLeavesTheDefaultFontSet) {
  gfx_.SetTextStyle(3, kHorizDir, 4);
  EXPECT_EQ(gfx_.GraphResult(), kGrFontNotFound);
  EXPECT_EQ(gfx_.GetTextSettings().font, kDefaultFont);
  EXPECT_EQ(gfx_.TextHeight("M"), 32);
  gfx_.SetTextStyle(11, kHorizDir, 1);
  EXPECT_EQ(gfx_.GraphResult(), kGrInvalidFontNum);

  GraphicsAdapter noFiles(InstalledAdapter::kVga, "/nonexistent-font-folder");
  StartGraphics(noFiles, kVgaDriver, 2);
  noFiles.SetTextStyle(kTriplexFont, kHorizDir, 4);
  EXPECT_EQ(noFiles.GraphResult(), kGrFontNotFound);
  EXPECT_EQ(noFiles.GetTextSettings().font, kDefaultFont);
}

}  // namespace
}  // namespace dlx
