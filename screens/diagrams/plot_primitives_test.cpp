#include "screens/diagrams/plot_primitives.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/diagrams/diagram_windows.h"
#include "screens/diagrams/diagram_axes.h"
#include "testing/diagram_graphics.h"

namespace dlx {
namespace {

// The 320 x 200 CGA mode, which the program's options never choose: the small worked example.
constexpr TestMode kCga320{"cga320", kCgaDriver, 0};

// A frame's corner and steps.
struct ExpectedFrame {
  int right, bottom, stepX, stepY;
};

struct FrameCase {
  TestMode mode;
  int maxX, maxY;
  int left, top;
  PerDiagram<ExpectedFrame> frames;
};

// The classic, DeLong and WRC-1992 frames as the first graphics entry lays them out with the
// adapter's own measure of the 8 x 8 font.
const std::vector<FrameCase>& FrameCases() {
  static const std::vector<FrameCase> cases = {
      // clang-format off
      //                   left top  classic: right bottom stepX stepY, DeLong: ..., WRC-1992: ...
      {kVga,       639, 479, 64, 24, {{{{584, 384, 13, 12}, {581, 398, 47, 34}, {582, 402, 37, 42}}}}},
      {kEga,       639, 349, 64, 24, {{{{584, 264, 13, 8}, {581, 277, 47, 23}, {582, 285, 37, 29}}}}},
      {kCga,       639, 199, 64, 24, {{{{584, 114, 13, 3}, {581, 134, 47, 10}, {582, 141, 37, 13}}}}},
      {kCga320,    319, 199, 64, 24, {{{{264, 114, 5, 3}, {262, 134, 18, 10}, {260, 141, 14, 13}}}}},
      {kHercules,  719, 347, 64, 24, {{{{664, 264, 15, 8}, {669, 277, 55, 23}, {666, 276, 43, 28}}}}},
      // clang-format on
  };
  return cases;
}

TEST(PlotFrameOnTheAdapter, CornersForEachAdapter) {
  for (const FrameCase& c : FrameCases()) {
    SCOPED_TRACE(c.mode.name);
    TestDiagramGraphics g(c.mode);
    g.EnterGraphics();
    EXPECT_EQ(g.MaxX(), c.maxX);
    EXPECT_EQ(g.MaxY(), c.maxY);
    EXPECT_EQ(g.CharHeight(), 8);
    EXPECT_EQ(g.CharWidth(), 8);
    const PlotFrame& f = g.Frame();
    EXPECT_EQ(f.left, c.left);
    EXPECT_EQ(f.top, c.top);
    EXPECT_EQ(f.right, c.frames[DiagramKind::kClassic].right);
    EXPECT_EQ(f.bottom, c.frames[DiagramKind::kClassic].bottom);
    for (const DiagramKind kind : kDiagramKinds) {
      SCOPED_TRACE(static_cast<int>(kind));
      const ExpectedFrame& e = c.frames[kind];
      EXPECT_EQ(f.Of(kind).right, e.right);
      EXPECT_EQ(f.Of(kind).bottom, e.bottom);
      EXPECT_EQ(f.Of(kind).stepX, e.stepX);
      EXPECT_EQ(f.Of(kind).stepY, e.stepY);
    }
  }
}

// A line along each unit of either axis lights exactly the row or column of that unit's
// tick: left + k x-steps across, frame bottom - k y-steps up.
TEST(DiagramLine, EveryUnitLandsOnItsStepOnEachAdapter) {
  for (const FrameCase& c : FrameCases()) {
    TestDiagramGraphics g(c.mode);
    g.EnterGraphics();
    GraphicsAdapter& gfx = g.Adapter();
    gfx.SetColor(1);
    for (const DiagramKind kind : kDiagramKinds) {
      const DiagramWindow& w = WindowOf(kind);
      const FrameCorner corner = FrameCornerOf(g.Frame(), kind);
      const PlotFrame& f = g.Frame();
      const int stepX = f.Of(kind).stepX;
      const int stepY = f.Of(kind).stepY;
      for (int k = 0; k <= static_cast<int>(w.yMax - w.yMin); ++k) {
        SCOPED_TRACE(::testing::Message() << c.mode.name << " kind " << static_cast<int>(kind) << " y unit " << k);
        gfx.ClearDevice();
        DiagramLine(g, kind, w.xMin, w.yMin + k, w.xMax, w.yMin + k);
        const std::vector<PixelPoint> lit = LitPixels(g.Screen());
        ASSERT_EQ(lit.size(), static_cast<std::size_t>(corner.right - f.left + 1));
        EXPECT_EQ(lit.front(), (PixelPoint{f.left, corner.bottom - k * stepY}));
        EXPECT_EQ(lit.back(), (PixelPoint{corner.right, corner.bottom - k * stepY}));
      }
      for (int k = 0; k <= static_cast<int>(w.xMax - w.xMin); ++k) {
        SCOPED_TRACE(::testing::Message() << c.mode.name << " kind " << static_cast<int>(kind) << " x unit " << k);
        gfx.ClearDevice();
        DiagramLine(g, kind, DiagramPoint{w.xMin + k, w.yMax}, DiagramPoint{w.xMin + k, w.yMin});
        const std::vector<PixelPoint> lit = LitPixels(g.Screen());
        ASSERT_EQ(lit.size(), static_cast<std::size_t>(corner.bottom - f.top + 1));
        EXPECT_EQ(lit.front(), (PixelPoint{f.left + k * stepX, f.top}));
        EXPECT_EQ(lit.back(), (PixelPoint{f.left + k * stepX, corner.bottom}));
      }
    }
  }
}

TEST(DiagramLine, WorkedExampleOnVga) {
  TestDiagramGraphics g(kVga);
  g.EnterGraphics();
  g.Adapter().SetColor(9);
  // (20, 15) is 260 pixels right of left = 64 and 180 up from bottom = 384.
  DiagramLine(g, DiagramKind::kClassic, 20, 15, 20, 15);
  EXPECT_EQ(LitPixels(g.Screen()), (std::vector<PixelPoint>{{324, 204}}));
  g.Adapter().ClearDevice();
  // DeLong (21.5, 15.5): 5.5 x 47 = 258.5 rounds up, 5.5 x 34 = 187 up from 398.
  DiagramLine(g, DiagramKind::kDeLong, 21.5, 15.5, 21.5, 15.5);
  EXPECT_EQ(LitPixels(g.Screen()), (std::vector<PixelPoint>{{64 + 259, 398 - 187}}));
}

struct ClipCase {
  DiagramKind kind;
  DiagramPoint outside;
  DiagramPoint inside;
};

// On the frame's viewport a frame-relative line ends at the frame; inside it lights the
// same pixels as the absolute line on the whole screen.
TEST(FrameLine, CutOffAtTheDeLongAndWrcFrames) {
  const std::vector<ClipCase> cases = {
      {DiagramKind::kDeLong, {12, 5}, {20, 15}},       // from below left
      {DiagramKind::kDeLong, {30, 25}, {20, 15}},      // from above right
      {DiagramKind::kDeLong, {40, 16}, {10, 16}},      // across, both ends outside
      {DiagramKind::kWrc1992, {15, 7}, {25, 14}},      // from below left
      {DiagramKind::kWrc1992, {35, 20}, {25, 14}},     // from above right
      {DiagramKind::kWrc1992, {24, -100}, {24, 100}},  // up and down, both ends outside
  };
  for (const TestMode mode : {kVga, kCga, kHercules}) {
    TestDiagramGraphics g(mode);
    g.EnterGraphics();
    GraphicsAdapter& gfx = g.Adapter();
    const PlotFrame& f = g.Frame();
    for (const ClipCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << mode.name << " kind " << static_cast<int>(c.kind) << " from " << c.outside.x
                                        << "," << c.outside.y);
      const FrameCorner corner = FrameCornerOf(f, c.kind);
      const PixelRect frameRect{f.left, f.top, corner.right, corner.bottom};
      gfx.SetColor(3);
      SetWholeScreen(g);
      gfx.ClearDevice();
      DiagramLine(g, c.kind, c.outside, c.inside);
      std::vector<PixelPoint> absoluteInside;
      bool absoluteLeavesFrame = false;
      for (const PixelPoint& p : LitPixels(g.Screen())) {
        if (frameRect.Contains(p.x, p.y)) {
          absoluteInside.push_back(p);
        } else {
          absoluteLeavesFrame = true;
        }
      }
      EXPECT_TRUE(absoluteLeavesFrame);

      gfx.ClearDevice();
      gfx.SetViewPort(f.left, f.top, corner.right, corner.bottom, true);
      FrameLine(g, c.kind, c.outside, c.inside);
      EXPECT_EQ(LitPixels(g.Screen()), absoluteInside);
      EXPECT_FALSE(absoluteInside.empty());
    }
  }
}

TEST(FrameText, CutOffAtTheFrame) {
  TestDiagramGraphics g(kVga);
  g.EnterGraphics();
  GraphicsAdapter& gfx = g.Adapter();
  const PlotFrame& f = g.Frame();
  gfx.SetColor(14);
  gfx.SetTextJustify(kCenterText, kCenterText);
  gfx.SetViewPort(f.left, f.top, f.Of(DiagramKind::kDeLong).right, f.Of(DiagramKind::kDeLong).bottom, true);
  // "WW" centred on the right-hand edge: its first letter inside, its second outside.
  FrameText(g, DiagramKind::kDeLong, 27, 15, "WW");
  const std::vector<PixelPoint> lit = LitPixels(g.Screen());
  ASSERT_FALSE(lit.empty());
  for (const PixelPoint& p : lit) {
    EXPECT_LE(p.x, f.Of(DiagramKind::kDeLong).right);
    EXPECT_GE(p.x, f.Of(DiagramKind::kDeLong).right - 8);
  }
  // The same text absolute on the whole screen also shows its second letter.
  SetWholeScreen(g);
  gfx.ClearDevice();
  DiagramText(g, DiagramKind::kDeLong, 27, 15, "WW");
  EXPECT_GT(LitPixels(g.Screen()).back().x, f.Of(DiagramKind::kDeLong).right);
}

TEST(DiagramText, CutTo80Characters) {
  // The 720-pixel Hercules screen has room for 90 characters.
  TestDiagramGraphics g(kHercules);
  g.EnterGraphics();
  g.Adapter().SetTextJustify(kLeftText, kTopText);
  // x = -64 / 15 maps to pixel 0, so the 80 characters end at pixel 639.
  DiagramText(g, DiagramKind::kClassic, -64.0 / 15.0, 20, std::string(81, 'M'));
  const std::vector<PixelPoint> lit = LitPixels(g.Screen());
  ASSERT_FALSE(lit.empty());
  int leftmost = g.MaxX();
  int rightmost = 0;
  for (const PixelPoint& p : lit) {
    leftmost = std::min(leftmost, p.x);
    rightmost = std::max(rightmost, p.x);
  }
  EXPECT_EQ(leftmost, 0);
  EXPECT_GE(rightmost, 632);
  EXPECT_LT(rightmost, 640);
}

// Fills the screen with colour 5, so that what BoxedText clears shows as '.'.
void FillScreen(DiagramGraphics& g) {
  g.Adapter().SetFillStyle(kSolidFill, 5);
  g.Adapter().Bar(0, 0, g.MaxX(), g.MaxY());
}

TEST(BoxedText, EmptyTextClearsFiveByElevenPixels) {
  TestDiagramGraphics g(kVga);
  g.EnterGraphics();
  FillScreen(g);
  // (20, 15) is pixel (324, 204); the box reaches 2 pixels across and H div 2 + 1 = 5 up and
  // down: 5 by 11 pixels.
  BoxedText(g, 20, 15, "");
  EXPECT_EQ(PixelText(g.Screen(), {320, 197, 328, 211}, {{0, '.'}, {5, '#'}}),
            "#########\n"
            "#########\n"
            "##.....##\n"
            "##.....##\n"
            "##.....##\n"
            "##.....##\n"
            "##.....##\n"
            "##.....##\n"
            "##.....##\n"
            "##.....##\n"
            "##.....##\n"
            "##.....##\n"
            "##.....##\n"
            "#########\n"
            "#########\n");
  EXPECT_EQ(g.Adapter().GetViewSettings(), (ViewSettings{0, 0, 639, 479, true}));
}

TEST(BoxedText, TextSitsInTheMiddleOfItsClearedBox) {
  TestDiagramGraphics g(kEga);
  g.EnterGraphics();
  FillScreen(g);
  g.Adapter().SetColor(15);
  g.Adapter().SetTextJustify(kCenterText, kCenterText);
  // "A+M" is 24 pixels wide: the box reaches 14 pixels either side of (324, 144), 5 up and
  // down; the text covers 312 to 335 and 140 to 147.
  BoxedText(g, 20, 15, "A+M");
  EXPECT_EQ(PixelText(g.Screen(), {308, 137, 340, 151}, {{0, '.'}, {5, '#'}, {15, '@'}}),
            "#################################\n"
            "#################################\n"
            "##.............................##\n"
            "##....@@@...........@@...@@....##\n"
            "##...@@.@@.....@@...@@@.@@@....##\n"
            "##..@@...@@....@@...@@@@@@@....##\n"
            "##..@@@@@@@..@@@@@@.@@@@@@@....##\n"
            "##..@@...@@....@@...@@.@.@@....##\n"
            "##..@@...@@....@@...@@...@@....##\n"
            "##..@@...@@.........@@...@@....##\n"
            "##.............................##\n"
            "##.............................##\n"
            "##.............................##\n"
            "#################################\n"
            "#################################\n");
}

// A label near the screen's edge clears only the part of its box on the screen, and one
// wholly off the screen clears nothing.
TEST(BoxedText, BoxAtTheScreenEdgeClearsOnlyWhatIsOnTheScreen) {
  TestDiagramGraphics g(kVga);
  g.EnterGraphics();
  FillScreen(g);
  // x = -4.7 maps to 64 - 61.1 = pixel 3; "" clears 3 - 2 = 1 to 5, y 204 +- 5.
  BoxedText(g, -4.7, 15, "");
  // x = -4.9 maps to pixel 0 (63.7 rounds to 64): the box would start at -2; y 84 +- 5.
  BoxedText(g, -4.9, 25, "");
  BoxedText(g, -50, 15, "W");
  EXPECT_EQ(PixelText(g.Screen(), {0, 199, 7, 209}, {{0, '.'}, {5, '#'}}),
            "#.....##\n"
            "#.....##\n"
            "#.....##\n"
            "#.....##\n"
            "#.....##\n"
            "#.....##\n"
            "#.....##\n"
            "#.....##\n"
            "#.....##\n"
            "#.....##\n"
            "#.....##\n");
  EXPECT_EQ(PixelText(g.Screen(), {0, 79, 4, 91}, {{0, '.'}, {5, '#'}}),
            "...##\n"
            "...##\n"
            "...##\n"
            "...##\n"
            "...##\n"
            "...##\n"
            "...##\n"
            "...##\n"
            "...##\n"
            "...##\n"
            "...##\n"
            "#####\n"
            "#####\n");
  std::size_t cleared = 0;
  for (const std::uint8_t p : g.Screen().Pixels()) cleared += p == 0 ? 1 : 0;
  EXPECT_EQ(cleared, 5u * 11u + 3u * 11u);
}

}  // namespace
}  // namespace dlx
