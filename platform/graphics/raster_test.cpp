// Lines, rectangles, bars and filled polygons, pixel by pixel.
#include "platform/graphics/raster.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "testing/graphics_support.h"

namespace dlx {
namespace {

const std::map<int, char> kLegend = {{0, '.'}, {15, '#'}, {4, 'r'}, {2, 'g'}};

class RasterTest : public testing::Test {
 protected:
  void SetUp() override { StartGraphics(gfx_, kVgaDriver, 2); }
  std::string Pixels(int left, int top, int right, int bottom) const {
    return PixelText(gfx_.Screen(), {left, top, right, bottom}, kLegend);
  }
  GraphicsAdapter gfx_;
};

TEST_F(RasterTest, LinesIncludeBothEndsAndStepToTheNearestPixel) {
  gfx_.Line(0, 0, 7, 2);
  gfx_.Line(9, 0, 9, 2);
  gfx_.Line(11, 2, 13, 0);
  EXPECT_EQ(Pixels(0, 0, 14, 3),
            "##.......#...#.\n"
            "..####...#..#..\n"
            "......##.#.#...\n"
            "...............\n");
}

TEST_F(RasterTest, ALineDrawnBackwardsCoversTheSamePixels) {
  for (const auto& [a, b] :
       {std::pair{PixelPoint{0, 0}, PixelPoint{37, 11}}, std::pair{PixelPoint{5, 3}, PixelPoint{2, 40}},
        std::pair{PixelPoint{0, 20}, PixelPoint{50, 0}}}) {
    GraphicsAdapter forward;
    GraphicsAdapter backward;
    StartGraphics(forward, kVgaDriver, 2);
    StartGraphics(backward, kVgaDriver, 2);
    forward.Line(a.x, a.y, b.x, b.y);
    backward.Line(b.x, b.y, a.x, a.y);
    EXPECT_EQ(PixelText(forward.Screen(), {0, 0, 60, 45}), PixelText(backward.Screen(), {0, 0, 60, 45}));
  }
}

TEST_F(RasterTest, ClippingCutsALineAtTheViewportWithoutMovingItsPixels) {
  // The same lines once on the whole screen and once into a viewport: inside the viewport
  // the pixels agree, outside it nothing is drawn.
  GraphicsAdapter whole;
  StartGraphics(whole, kVgaDriver, 2);
  const PixelRect frame{20, 10, 60, 40};
  gfx_.SetViewPort(frame.left, frame.top, frame.right, frame.bottom, true);
  const std::array<std::array<int, 4>, 5> lines = {
      {{0, 0, 80, 50}, {70, 5, 5, 45}, {40, -30, 41, 90}, {-30000, 25, 30000, 26}, {15, 5, 25, 12}}};
  for (const auto& l : lines) {
    whole.Line(l[0], l[1], l[2], l[3]);
    gfx_.Line(l[0] - frame.left, l[1] - frame.top, l[2] - frame.left, l[3] - frame.top);
  }
  const Framebuffer& clipped = gfx_.Screen();
  int inside = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 90; ++x) {
      if (frame.Contains(x, y)) {
        EXPECT_EQ(clipped.At(x, y), whole.Screen().At(x, y)) << x << "," << y;
        inside += clipped.At(x, y) != 0;
      } else {
        EXPECT_EQ(clipped.At(x, y), 0) << x << "," << y;
      }
    }
  }
  EXPECT_GT(inside, 100);
  // The steep line enters at the top edge and leaves at the bottom edge.
  EXPECT_EQ(clipped.At(40, 10), 15);
  EXPECT_EQ(clipped.At(40, 9), 0);
}

TEST_F(RasterTest, LinesFarOffTheScreenAreCutAtItsEdge) {
  gfx_.Line(-1000000, 100, 1000000, 100);
  gfx_.Line(320, -2000000000, 320, 2000000000);
  EXPECT_EQ(gfx_.GetPixel(0, 100), 15);
  EXPECT_EQ(gfx_.GetPixel(639, 100), 15);
  EXPECT_EQ(gfx_.GetPixel(320, 0), 15);
  EXPECT_EQ(gfx_.GetPixel(320, 479), 15);
  EXPECT_EQ(gfx_.GetPixel(319, 0), 0);

  gfx_.SetViewPort(10, 10, 629, 469, true);
  gfx_.SetColor(4);
  gfx_.Line(std::numeric_limits<int>::max(), 5, std::numeric_limits<int>::min(), 5);  // extremes of int
  EXPECT_EQ(gfx_.GetPixel(0, 5), 4);
  EXPECT_EQ(gfx_.GetPixel(619, 5), 4);
}

TEST_F(RasterTest, LineStylesRepeatTheirPatternFromEachLinesStart) {
  struct StyleCase {
    int style;
    const char* pixels;
  };
  for (const StyleCase& c : {StyleCase{kSolidLine, "################################\n"},
                             StyleCase{kDottedLine, "##..##..##..##..##..##..##..##..\n"},
                             StyleCase{kCenterLine, "#########..##...#########..##...\n"},
                             StyleCase{kDashedLine, "##########......##########......\n"}}) {
    SCOPED_TRACE(c.style);
    GraphicsAdapter gfx;
    StartGraphics(gfx, kVgaDriver, 2);
    gfx.SetLineStyle(c.style, 0, kNormWidth);
    gfx.Line(0, 0, 31, 0);
    gfx.Line(31, 1, 0, 1);  // drawn from the right: the pattern starts there
    EXPECT_EQ(PixelText(gfx.Screen(), {0, 0, 31, 0}, kLegend), c.pixels);
    std::string mirrored(c.pixels, 32);
    std::reverse(mirrored.begin(), mirrored.end());
    EXPECT_EQ(PixelText(gfx.Screen(), {0, 1, 31, 1}, kLegend), mirrored + "\n");
  }
  gfx_.SetLineStyle(kUserBitLine, 0xA000, kNormWidth);
  gfx_.Line(0, 0, 19, 0);
  EXPECT_EQ(Pixels(0, 0, 19, 0), "#.#.............#.#.\n");
}

TEST_F(RasterTest, ThickLinesAreThreePixelsAcrossTheirMainDirection) {
  gfx_.SetLineStyle(kSolidLine, 0, kThickWidth);
  gfx_.Line(1, 1, 6, 1);
  gfx_.Line(9, 0, 10, 4);
  gfx_.SetLineStyle(kDashedLine, 0, kThickWidth);
  gfx_.Line(1, 6, 20, 6);
  EXPECT_EQ(Pixels(0, 0, 21, 8),
            ".######.###...........\n"
            ".######.###...........\n"
            ".######..###..........\n"
            ".........###..........\n"
            ".........###..........\n"
            ".##########......####.\n"
            ".##########......####.\n"
            ".##########......####.\n"
            "......................\n");
}

TEST_F(RasterTest, RectangleIsFourLinesInTheLineStyle) {
  gfx_.SetColor(4);
  gfx_.Rectangle(1, 1, 6, 4);
  gfx_.SetColor(2);
  gfx_.SetLineStyle(kDottedLine, 0, kNormWidth);
  gfx_.Rectangle(9, 0, 18, 5);
  EXPECT_EQ(Pixels(0, 0, 19, 5),
            ".........gg..gg..gg.\n"
            ".rrrrrr..g........g.\n"
            ".r....r.............\n"
            ".r....r.............\n"
            ".rrrrrr..g........g.\n"
            ".........gg..gg..gg.\n");
}

TEST_F(RasterTest, BarsFillCornerToCornerWithThePatternFixedToTheScreen) {
  gfx_.SetFillStyle(kSolidFill, 15);
  gfx_.Bar(0, 0, 19, 9);
  gfx_.SetFillStyle(kLtSlashFill, 4);
  gfx_.Bar(10, 1, 2, 6);  // corners in either order; empty pattern bits become colour 0
  gfx_.SetFillStyle(kLtSlashFill, 4);
  gfx_.Bar(11, 1, 18, 6);  // continues the slashes of its neighbour
  gfx_.SetFillStyle(kEmptyFill, 4);
  gfx_.Bar(3, 8, 5, 8);
  EXPECT_EQ(Pixels(0, 0, 19, 9),
            "####################\n"
            "##r...r...r...r...r#\n"
            "##...r...r...r...r.#\n"
            "##..r...r...r...r..#\n"
            "##.r...r...r...r...#\n"
            "##r...r...r...r...r#\n"
            "##...r...r...r...r.#\n"
            "####################\n"
            "###...##############\n"
            "####################\n");
}

TEST_F(RasterTest, PredefinedPatternsLookLikeTheirNames) {
  struct PatternCase {
    int pattern;
    const char* pixels;  // rows 0 to 7 at columns 0 to 7
  };
  for (const PatternCase& c :
       {PatternCase{kXHatchFill, "#......#\n.#....#.\n..#..#..\n...##...\n...##...\n..#..#..\n.#....#.\n#......#\n"},
        PatternCase{kWideDotFill, "#.......\n........\n........\n........\n....#...\n........\n........\n........\n"},
        PatternCase{kCloseDotFill, "#...#...\n........\n..#...#.\n........\n#...#...\n........\n..#...#.\n........\n"},
        PatternCase{kLtSlashFill,
                    "...#...#\n..#...#.\n.#...#..\n#...#...\n...#...#\n..#...#.\n.#...#..\n#...#...\n"}}) {
    SCOPED_TRACE(c.pattern);
    GraphicsAdapter gfx;
    StartGraphics(gfx, kVgaDriver, 2);
    gfx.SetFillStyle(c.pattern, 15);
    gfx.Bar(0, 0, 15, 15);
    EXPECT_EQ(PixelText(gfx.Screen(), {0, 0, 7, 7}, kLegend), c.pixels);
    EXPECT_EQ(PixelText(gfx.Screen(), {8, 8, 15, 15}, kLegend), c.pixels) << "repeats every 8 pixels";
  }
}

TEST_F(RasterTest, FillPolyFillsThenOutlinesInTheCurrentColourAndLineStyle) {
  gfx_.SetFillStyle(kSolidFill, 2);
  gfx_.SetColor(4);
  const std::array<PixelPoint, 3> triangle = {{{1, 1}, {13, 1}, {7, 7}}};
  gfx_.FillPoly(triangle);
  EXPECT_EQ(Pixels(0, 0, 14, 8),
            "...............\n"
            ".rrrrrrrrrrrrr.\n"
            "..rgggggggggr..\n"
            "...rgggggggr...\n"
            "....rgggggr....\n"
            ".....rgggr.....\n"
            "......rgr......\n"
            ".......r.......\n"
            "...............\n");
}

TEST_F(RasterTest, AnOutlineInColourZeroLeavesTheFillInsideIt) {
  // How the hatched zones are drawn: a dotted fill whose outline is in the background colour.
  gfx_.SetFillStyle(kSolidFill, 15);
  gfx_.Bar(0, 0, 11, 7);
  gfx_.SetFillStyle(kCloseDotFill, 4);
  gfx_.SetColor(0);
  const std::array<PixelPoint, 4> quad = {{{2, 1}, {9, 1}, {9, 6}, {2, 6}}};
  gfx_.FillPoly(quad);
  EXPECT_EQ(Pixels(0, 0, 11, 7),
            "############\n"
            "##........##\n"
            "##....r...##\n"
            "##........##\n"
            "##..r...r.##\n"
            "##........##\n"
            "##........##\n"
            "############\n");
}

TEST_F(RasterTest, ASevenPointPolygonClosedOnItsFirstPointFillsLikeTheSplashBars) {
  gfx_.SetFillStyle(kSolidFill, 15);
  const std::array<PixelPoint, 7> bar = {{{4, 6}, {4, 5}, {6, 1}, {14, 1}, {14, 2}, {12, 6}, {4, 6}}};
  gfx_.FillPoly(bar);
  EXPECT_EQ(Pixels(3, 0, 15, 7),
            ".............\n"
            "...#########.\n"
            "...#########.\n"
            "..#########..\n"
            "..#########..\n"
            ".#########...\n"
            ".#########...\n"
            ".............\n");
}

TEST_F(RasterTest, FillsAreClippedToTheViewport) {
  gfx_.SetViewPort(2, 2, 5, 4, true);
  gfx_.SetFillStyle(kSolidFill, 15);
  gfx_.Bar(-10, -10, 10, 10);
  const std::array<PixelPoint, 3> big = {{{-100, -100}, {100, -100}, {0, 100}}};
  gfx_.FillPoly(big);
  EXPECT_EQ(Pixels(0, 0, 7, 6),
            "........\n"
            "........\n"
            "..####..\n"
            "..####..\n"
            "..####..\n"
            "........\n"
            "........\n");
}

}  // namespace
}  // namespace dlx
