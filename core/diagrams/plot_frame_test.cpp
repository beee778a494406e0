/*
 * Checks how the plot area is laid out from a screen size and a character box, and how diagram
 * coordinates then become pixels. The layout tests compare margins, steps and corners with worked
 * numbers or with the formula repeated in the test. The mapping tests all start from one 640 x 480
 * layout, so their expected pixels rest on the layout values checked before them.
 */
#include "core/diagrams/plot_frame.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace dlx {
namespace {

// The screen height goes in twice: as the lower corner, and in the metrics, from which alone the
// bottom margin is chosen.
PlotFrame Vga() { return LayoutPlotFrame(0, 0, 639, 479, DefaultFontMetrics(479)); }

TEST(LayoutPlotFrame, VgaWorkedExample) {
  const PlotFrame f = Vga();
  EXPECT_EQ(f.left, 64);
  EXPECT_EQ(f.top, 24);
  // The margins leave 591 - 64 = 527 by 407 - 24 = 383 pixels. Division drops the remainder: 527 /
  // 40 = 13, so the right edge is 64 + 40 * 13 = 584, not 591.
  EXPECT_EQ(f.Of(DiagramKind::kClassic).stepX, 13);
  EXPECT_EQ(f.Of(DiagramKind::kClassic).stepY, 12);
  EXPECT_EQ(f.right, 584);
  EXPECT_EQ(f.bottom, 384);
  // Eleven units each way: 527 / 11 = 47 and 383 / 11 = 34, so this frame ends at other pixels
  // than the classic one.
  EXPECT_EQ(f.Of(DiagramKind::kDeLong).stepX, 47);
  EXPECT_EQ(f.Of(DiagramKind::kDeLong).stepY, 34);
  EXPECT_EQ(f.Of(DiagramKind::kDeLong).right, 581);
  EXPECT_EQ(f.Of(DiagramKind::kDeLong).bottom, 398);
  EXPECT_EQ(f.Of(DiagramKind::kWrc1992).stepX, 37);
  EXPECT_EQ(f.Of(DiagramKind::kWrc1992).stepY, 42);
  EXPECT_EQ(f.Of(DiagramKind::kWrc1992).right, 582);
  EXPECT_EQ(f.Of(DiagramKind::kWrc1992).bottom, 402);
  EXPECT_EQ(f.Of(DiagramKind::kClassic).scaleX, 13.0);
  EXPECT_EQ(f.Of(DiagramKind::kClassic).scaleY, 12.0);
  EXPECT_EQ(f.Of(DiagramKind::kDeLong).scaleX, 47.0);
  EXPECT_EQ(f.Of(DiagramKind::kDeLong).scaleY, 34.0);
  EXPECT_EQ(f.Of(DiagramKind::kWrc1992).scaleX, 37.0);
  EXPECT_EQ(f.Of(DiagramKind::kWrc1992).scaleY, 42.0);
}

TEST(LayoutPlotFrame, CgaWorkedExample) {
  const PlotFrame f = LayoutPlotFrame(0, 0, 319, 199, DefaultFontMetrics(199));
  // 207 / 40 = 5 and 119 / 30 = 3, after a bottom margin of seven lines.
  EXPECT_EQ(f.Of(DiagramKind::kClassic).stepX, 5);
  EXPECT_EQ(f.Of(DiagramKind::kClassic).stepY, 3);
  EXPECT_EQ(f.left, 64);
  EXPECT_EQ(f.top, 24);
  EXPECT_EQ(f.right, 264);
  EXPECT_EQ(f.bottom, 114);
}

// The bottom margin is 9, 8 or 7 lines by MaxY; the WRC step is the field it shows in.
TEST(LayoutPlotFrame, BottomMarginFollowsScreenHeight) {
  struct Case {
    int maxY;
    int marginLines;
  };
  // 351 and 350, and 201 and 200, sit on either side of the two limits.
  const std::vector<Case> cases = {{479, 9}, {399, 9}, {351, 9}, {350, 8}, {349, 8},
                                   {347, 8}, {201, 8}, {200, 7}, {199, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxY);
    const PlotFrame f = LayoutPlotFrame(0, 0, 639, c.maxY, DefaultFontMetrics(c.maxY));
    // With only 9 units of height, one 8-pixel line shows in the step: at 351, nine lines give 255
    // / 9 = 28 and eight would give 29. The classic 30 units give 8 both ways.
    const int expectedStep = (c.maxY - c.marginLines * 8 - 24) / 9;
    EXPECT_EQ(f.Of(DiagramKind::kWrc1992).stepY, expectedStep);
    EXPECT_EQ(f.Of(DiagramKind::kWrc1992).bottom, 24 + 9 * expectedStep);
  }
}

TEST(LayoutPlotFrame, UsesTheMeasuredCharacterBox) {
  // A 14-pixel-high font with 9-pixel-wide characters.
  const PlotFrame f = LayoutPlotFrame(0, 0, 719, 347, {347, 14, 9, 18, 36});
  EXPECT_EQ(f.left, 72);
  EXPECT_EQ(f.top, 42);
  EXPECT_EQ(f.Of(DiagramKind::kClassic).stepX, (719 - 36 - 18 - 72) / 40);
  EXPECT_EQ(f.Of(DiagramKind::kClassic).stepY, (347 - 8 * 14 - 42) / 30);
}

TEST(PlotMapping, WindowCornersMapOntoFrameCorners) {
  const PlotFrame f = Vga();
  // Diagram y grows upwards and screen y downwards, so the window's yMax lands on the frame's top.
  EXPECT_EQ(ToScreen(f, DiagramKind::kClassic, 40, 30), (ScreenPoint{f.right, f.top}));
  EXPECT_EQ(ToScreen(f, DiagramKind::kClassic, 0, 0), (ScreenPoint{f.left, f.bottom}));
  EXPECT_EQ(ToScreen(f, DiagramKind::kDeLong, 27, 21), (ScreenPoint{f.Of(DiagramKind::kDeLong).right, f.top}));
  EXPECT_EQ(ToScreen(f, DiagramKind::kDeLong, 16, 10), (ScreenPoint{f.left, f.Of(DiagramKind::kDeLong).bottom}));
  EXPECT_EQ(ToScreen(f, DiagramKind::kWrc1992, 31, 18), (ScreenPoint{f.Of(DiagramKind::kWrc1992).right, f.top}));
  EXPECT_EQ(ToScreen(f, DiagramKind::kWrc1992, 17, 9), (ScreenPoint{f.left, f.Of(DiagramKind::kWrc1992).bottom}));
  EXPECT_EQ(ToFrame(f, DiagramKind::kDeLong, 16, 10),
            (ScreenPoint{0, static_cast<std::int16_t>(f.Of(DiagramKind::kDeLong).bottom - f.top)}));
  EXPECT_EQ(ToFrame(f, DiagramKind::kDeLong, 27, 21),
            (ScreenPoint{static_cast<std::int16_t>(f.Of(DiagramKind::kDeLong).right - f.left), 0}));
  EXPECT_EQ(ToFrame(f, DiagramKind::kWrc1992, 31, 9),
            (ScreenPoint{static_cast<std::int16_t>(f.Of(DiagramKind::kWrc1992).right - f.left),
                         static_cast<std::int16_t>(f.Of(DiagramKind::kWrc1992).bottom - f.top)}));
}

TEST(PlotMapping, HalvesRoundAwayFromZero) {
  const PlotFrame f = Vga();  // classic 13 x 12 pixels per unit
  struct Case {
    double x, y;
    ScreenPoint expected;
  };
  // The distance is rounded before it is taken from the edge: 384 - 2 = 382, where rounding 384 -
  // 1.5 at the end would give 383.
  const std::vector<Case> cases = {
      {0.5, 0.125, {64 + 7, 384 - 2}},    // 6.5 and 1.5 pixels
      {-0.5, -0.125, {64 - 7, 384 + 2}},  // -6.5 and -1.5 pixels
      {1, 30, {64 + 13, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ToScreen(f, DiagramKind::kClassic, c.x, c.y), c.expected);
    EXPECT_EQ(ToScreenX(f, c.x), c.expected.x);
    EXPECT_EQ(ToScreenY(f, c.y), c.expected.y);
  }
}

TEST(PlotMapping, PointsOutsideTheWindowMapOutsideTheFrame) {
  const PlotFrame f = Vga();
  // One unit left of and below the window: x is -47 and y is 374 + 34 = 408.
  const ScreenPoint below = ToFrame(f, DiagramKind::kDeLong, 15, 9);
  EXPECT_LT(below.x, 0);
  EXPECT_GT(below.y, f.Of(DiagramKind::kDeLong).bottom - f.top);
  constexpr auto kMin = std::numeric_limits<std::int16_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int16_t>::max();
  EXPECT_EQ(ToScreen(f, DiagramKind::kClassic, 1e9, -1e9), (ScreenPoint{kMax, kMax}));
  EXPECT_EQ(ToScreen(f, DiagramKind::kClassic, -1e9, 1e9), (ScreenPoint{kMin, kMin}));
  // (3000 - 17) * 37 = 110371 exceeds the 16-bit range, so x is held at its end while y keeps its
  // exact pixel.
  EXPECT_EQ(ToFrame(f, DiagramKind::kWrc1992, 3000, 9),
            (ScreenPoint{kMax, static_cast<std::int16_t>(f.Of(DiagramKind::kWrc1992).bottom - f.top)}));
}

}  // namespace
}  // namespace dlx
