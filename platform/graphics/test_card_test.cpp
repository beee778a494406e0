// Test cards: every line style, fill pattern and font on one screen per adapter, written as
// PNG pictures into the build tree for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "testing/graphics_support.h"

namespace dlx {
namespace {

void DrawCard(GraphicsAdapter& gfx) {
  const int maxX = gfx.GetMaxX();
  const int maxY = gfx.GetMaxY();
  const int maxColour = gfx.GetMaxColor();
  const auto colour = [&](int i) { return maxColour >= 15 ? i : maxColour; };
  gfx.SetColor(colour(15));
  gfx.Rectangle(0, 0, maxX, maxY);

  // Line styles, normal then thick, and a fan of lines in every direction.
  for (int style = kSolidLine; style <= kDashedLine; ++style) {
    for (int t = 0; t < 2; ++t) {
      gfx.SetColor(colour(9 + style));
      gfx.SetLineStyle(style, 0, t == 0 ? kNormWidth : kThickWidth);
      const int y = 8 + (style * 2 + t) * 8 * (maxY + 1) / 480;
      gfx.Line(8, y, maxX / 3, y);
    }
  }
  gfx.SetLineStyle(kSolidLine, 0, kNormWidth);
  const int cx = maxX / 2;
  const int cy = 40 * (maxY + 1) / 480;
  for (int k = 0; k <= 16; ++k) {
    gfx.SetColor(colour(1 + k % 15));
    const std::array<int, 17> dx = {30, 30, 30, 30, 30, 15, 0, -15, -30, -30, -30, -30, -30, -15, 0, 15, 30};
    const std::array<int, 17> dy = {0, 8, 15, 23, 30, 30, 30, 30, 30, 15, 0, -15, -30, -30, -30, -30, -30};
    gfx.Line(cx, cy, cx + dx[static_cast<std::size_t>(k)] * (maxY + 1) / 480,
             cy + dy[static_cast<std::size_t>(k)] * (maxY + 1) / 480);
  }

  // The twelve fill patterns, bars and a polygon with a dashed thick outline.
  const int barW = (maxX - 16) / 12;
  const int barTop = 80 * (maxY + 1) / 480;
  const int barBottom = barTop + 30 * (maxY + 1) / 480;
  for (int p = kEmptyFill; p <= kCloseDotFill; ++p) {
    gfx.SetFillStyle(p, colour(14));
    gfx.Bar(8 + p * barW, barTop, 8 + (p + 1) * barW - 4, barBottom);
    gfx.SetColor(colour(15));
    gfx.Rectangle(8 + p * barW, barTop, 8 + (p + 1) * barW - 4, barBottom);
  }
  gfx.SetFillStyle(kXHatchFill, colour(10));
  gfx.SetColor(colour(12));
  gfx.SetLineStyle(kDashedLine, 0, kThickWidth);
  const std::array<PixelPoint, 5> poly = {
      {{maxX - 150, 10}, {maxX - 20, 20}, {maxX - 40, barTop - 10}, {maxX - 100, barTop - 30}, {maxX - 150, 10}}};
  gfx.FillPoly(poly);
  gfx.SetLineStyle(kSolidLine, 0, kNormWidth);

  // The three fonts: default at sizes 1 to 3 with every code page 437 glyph, triplex, small.
  gfx.SetColor(colour(15));
  gfx.SetTextJustify(kLeftText, kTopText);
  int y = barBottom + 8;
  for (int row = 0; row < 4; ++row) {
    std::string chars;
    for (int c = 0; c < 64; ++c) chars += static_cast<char>(row * 64 + c);
    gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
    gfx.OutTextXY(8, y, chars.substr(0, static_cast<std::size_t>(std::min(64, (maxX - 16) / 8))));
    y += 10;
  }
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 2);
  gfx.OutTextXY(8, y, "Size 2: M\xF8 \x84\x94\x81\xE1");
  y += 20;
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 3);
  gfx.OutTextXY(8, y, "Size 3 Mg");
  y += 28;
  gfx.SetTextStyle(kTriplexFont, kHorizDir, maxY > 350 ? 6 : 4);
  gfx.SetColor(colour(11));
  gfx.OutTextXY(8, y, "Triplex: Dissimilar Welds");
  y += gfx.TextHeight("M") * 2;
  gfx.SetTextStyle(kSmallFont, kHorizDir, maxY > 350 ? 7 : 5);
  gfx.SetColor(colour(10));
  gfx.OutTextXY(8, y, "Small: Schwei\xE1gut f\x81r nichtrostende St\x84hle, 0123456789");
  y += gfx.TextHeight("M") + 4;
  gfx.SetTextStyle(kSmallFont, kHorizDir, maxY > 350 ? 5 : 4);
  gfx.OutTextXY(8, y, "Small, size below: Press any key to start, Esc to quit");

  // Vertical text of each font, reading bottom to top, at the right edge.
  gfx.SetColor(colour(15));
  gfx.SetTextJustify(kLeftText, kCenterText);
  gfx.SetTextStyle(kDefaultFont, kVertDir, 1);
  gfx.OutTextXY(maxX - 12, maxY / 2 + 40, "Ferrite (%) M");
  gfx.SetTextStyle(kTriplexFont, kVertDir, 3);
  gfx.OutTextXY(maxX - 50, maxY / 2 + 40, "Triplex up");
  gfx.SetTextStyle(kSmallFont, kVertDir, 5);
  gfx.OutTextXY(maxX - 75, maxY / 2 + 40, "Small up");

  // Justification: nine texts around one cross.
  const int jx = maxX - 220;
  const int jy = maxY - 40;
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
  gfx.SetColor(colour(12));
  gfx.Line(jx - 100, jy, jx + 100, jy);
  gfx.Line(jx, jy - 30, jx, jy + 30);
  gfx.SetColor(colour(15));
  for (int h = kLeftText; h <= kRightText; ++h) {
    for (int v = kBottomText; v <= kTopText; ++v) {
      gfx.SetTextJustify(h, v);
      gfx.OutTextXY(jx + (h - 1) * 60, jy + (1 - v) * 16, "Jy");
    }
  }
}

struct CardCase {
  int driver;
  int mode;
  const char* file;
};

TEST(TestCard, EachAdapterDrawsTheCardIntoItsOwnSizeAndPalette) {
  for (const CardCase& c :
       {CardCase{kVgaDriver, 2, "test_card_vga.png"}, CardCase{kEgaDriver, 1, "test_card_ega.png"},
        CardCase{kCgaDriver, 4, "test_card_cga.png"}, CardCase{kHercMonoDriver, 0, "test_card_herc.png"}}) {
    SCOPED_TRACE(c.file);
    GraphicsAdapter gfx;
    StartGraphics(gfx, c.driver, c.mode);
    DrawCard(gfx);
    EXPECT_EQ(gfx.GraphResult(), kGrOk);
    // The frame round the card reaches the last pixel column and row of the mode.
    EXPECT_EQ(gfx.GetPixel(gfx.GetMaxX(), gfx.GetMaxY()), gfx.GetMaxColor() >= 15 ? 15 : gfx.GetMaxColor());
    WritePicture(gfx, c.file);
  }
}

TEST(TestCard, OverlappingPatternFillsShowTheOneDrawnLast) {
  // Four overlapping quadrilaterals filled like the hatched zones: pattern in the line colour,
  // outline in colour 0. Where they overlap, the last one's pattern shows, empty bits and all.
  for (const CardCase& c :
       {CardCase{kVgaDriver, 2, "zone_fills_vga.png"}, CardCase{kCgaDriver, 4, "zone_fills_cga.png"}}) {
    SCOPED_TRACE(c.file);
    GraphicsAdapter gfx;
    StartGraphics(gfx, c.driver, c.mode);
    const int maxX = gfx.GetMaxX();
    const int maxY = gfx.GetMaxY();
    const int line = gfx.GetMaxColor() >= 15 ? 15 : gfx.GetMaxColor();
    gfx.SetColor(line);
    gfx.Rectangle(10, 10, maxX - 10, maxY - 10);
    const std::array<int, 4> patterns = {kLtSlashFill, kCloseDotFill, kWideDotFill, kXHatchFill};
    for (int i = 0; i < 4; ++i) {
      const int x0 = 20 + i * (maxX - 40) / 6;
      const std::array<PixelPoint, 4> quad = {{{x0, 20},
                                               {x0 + (maxX - 40) / 3, 20 + maxY / 8},
                                               {x0 + (maxX - 40) / 3, maxY - 20},
                                               {x0, maxY - 20 - maxY / 8}}};
      gfx.SetFillStyle(patterns[static_cast<std::size_t>(i)], line);
      gfx.SetColor(0);
      gfx.FillPoly(quad);
    }
    // Where the last two overlap, the cross hatch shows with its own empty bits.
    const int x = 20 + 3 * (maxX - 40) / 6 + 8;
    for (int y = maxY / 2; y < maxY / 2 + 8; ++y) {
      const bool set = (kFillPatterns[kXHatchFill][static_cast<std::size_t>(y & 7)] >> (7 - (x & 7)) & 1) != 0;
      EXPECT_EQ(gfx.GetPixel(x, y), set ? line : 0) << y;
    }
    WritePicture(gfx, c.file);
  }
}

}  // namespace
}  // namespace dlx
