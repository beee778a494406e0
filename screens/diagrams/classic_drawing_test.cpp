#include "screens/diagrams/classic_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "screens/diagrams/diagram_axes.h"
#include "screens/diagrams/plot_primitives.h"
#include "testing/diagram_graphics.h"

namespace dlx {
namespace {

// Text alone, as the diagram places it, on a blank screen of the same mode.
Framebuffer LoneText(TestMode mode, int x, int y, int horiz, int vert, int direction, const std::string& text) {
  TestDiagramGraphics g(mode);
  g.EnterGraphics();
  g.Adapter().SetColor(g.Colours().label);
  g.Adapter().SetTextStyle(kDefaultFont, direction, 1);
  g.Adapter().SetTextJustify(horiz, vert);
  g.Adapter().OutTextXY(x, y, text);
  return g.Screen();
}

bool SameArea(const Framebuffer& a, const Framebuffer& b, const PixelRect& area) {
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      if (a.At(x, y) != b.At(x, y)) return false;
    }
  }
  return true;
}

class ClassicDrawing : public ::testing::Test {
 protected:
  LangText text_ = EnglishText();
};

// On a 200-line screen the y-axis caption goes horizontally to the upper left; on taller
// screens it runs up beside the y axis, centred on the frame's height.
TEST_F(ClassicDrawing, YAxisCaptionByScreenHeight) {
  const std::string caption = text_.Slot(118);
  const int along = 8 * static_cast<int>(caption.size());
  struct Case {
    TestMode mode;
    bool vertical;
  };
  for (const Case c : {Case{kCga, false}, Case{kEga, true}, Case{kVga, true}, Case{kHercules, true}}) {
    SCOPED_TRACE(c.mode.name);
    TestDiagramGraphics g(c.mode);
    g.EnterGraphics();
    DrawClassicDiagram({g, text_});
    const PlotFrame& f = g.Frame();
    const int middle = (f.bottom - f.top) / 2 + f.top;
    // Where each placement would put the caption.
    const PixelRect upperLeft{8, 8, 8 + along - 1, 15};
    const PixelRect besideAxis{13, middle - along / 2, 20, middle - along / 2 + along - 1};
    const Framebuffer lone = c.vertical ? LoneText(c.mode, 13, middle, kLeftText, kCenterText, kVertDir, caption)
                                        : LoneText(c.mode, 8, 8, kLeftText, kTopText, kHorizDir, caption);
    const PixelRect used = c.vertical ? besideAxis : upperLeft;
    const PixelRect unused = c.vertical ? upperLeft : besideAxis;
    EXPECT_TRUE(SameArea(g.Screen(), lone, used));
    EXPECT_FALSE(LitPixels(g.Screen(), used).empty());
    if (c.vertical) {
      // The title shares the top line with where a horizontal caption would be.
      EXPECT_TRUE(SameArea(
          g.Screen(), LoneText(c.mode, g.MaxX() / 2, 8, kCenterText, kTopText, kHorizDir, text_.Slot(117)), upperLeft));
    } else {
      // Below the top line, where nothing else is drawn that far left.
      EXPECT_TRUE(LitPixels(g.Screen(), {unused.left, 16, unused.right, unused.bottom}).empty());
    }
  }
}

// The y-axis number 10 right of left - 5, vertically centred on its tick from left - 3 to
// left + 3; the x-axis 40 centred under the line that closes the axis at the frame's right.
TEST_F(ClassicDrawing, TicksAndNumbersOnVga) {
  TestDiagramGraphics g(kVga);
  g.EnterGraphics();
  DrawClassicDiagram({g, text_});
  // Unit 10 is at row 384 - 10 x 12 = 264; the frame's left edge is column 64.
  EXPECT_EQ(PixelText(g.Screen(), {40, 259, 70, 269}, {{0, '.'}, {15, '#'}}),
            "........................#......\n"
            ".......##.....###.......#......\n"
            "......###....##.##......#......\n"
            ".......##...##...##.....#......\n"
            ".......##...##.#.##.....#......\n"
            ".......##...##...##..#######...\n"
            ".......##....##.##......#......\n"
            ".....######...###.......#......\n"
            "........................#......\n"
            "........................#......\n"
            "........................#......\n");
  // (584, 384) is the lower-right corner; the number's foot is at 384 + 8 + 5 = 397.
  EXPECT_EQ(PixelText(g.Screen(), {574, 378, 594, 398}, {{0, '.'}, {15, '#'}}),
            "..........#..........\n"
            "..........#..........\n"
            "..........#..........\n"
            "..........#..........\n"
            "..........#..........\n"
            "..........#..........\n"
            "###########..........\n"
            "..........#..........\n"
            "..........#..........\n"
            ".....................\n"
            ".....................\n"
            ".....................\n"
            ".....###....###......\n"
            "....####...##.##.....\n"
            "...##.##..##...##....\n"
            "..##..##..##.#.##....\n"
            "..#######.##...##....\n"
            "......##...##.##.....\n"
            ".....####...###......\n"
            ".....................\n"
            ".....................\n");
}

struct LabelBox {
  std::string text;
  DiagramPoint at;
};

// The phase-field names of the diagram and where they sit.
std::vector<LabelBox> PhaseLabels(const LangText& text) {
  const std::vector<std::pair<int, DiagramPoint>> placed = {{83, {15, 25}}, {84, {6, 18}},   {85, {6, 7}},
                                                            {86, {1.5, 2}}, {87, {14.5, 3}}, {88, {19, 9}},
                                                            {89, {30, 13}}, {90, {33, 3}}};
  std::vector<LabelBox> labels;
  labels.reserve(placed.size());
  for (const auto& [slot, at] : placed) labels.push_back({text.Slot(slot), at});
  return labels;
}

// Inside each name's box only the name shows: the lines under it are interrupted.
TEST_F(ClassicDrawing, PhaseFieldNamesOnClearedBoxes) {
  for (const TestMode mode : {kVga, kCga, kHercules}) {
    SCOPED_TRACE(mode.name);
    TestDiagramGraphics g(mode);
    g.EnterGraphics();
    DrawClassicDiagram({g, text_});
    TestDiagramGraphics linesOnly(mode);
    linesOnly.EnterGraphics();
    DrawClassicLines({linesOnly, text_});
    int interrupted = 0;
    for (const LabelBox& label : PhaseLabels(text_)) {
      SCOPED_TRACE(label.text);
      const ScreenPoint at = ToScreen(g.Frame(), DiagramKind::kClassic, label.at.x, label.at.y);
      const int w = 8 * static_cast<int>(label.text.size()) / 2 + 2;
      const PixelRect box{at.x - w, at.y - 5, at.x + w, at.y + 5};
      EXPECT_TRUE(
          SameArea(g.Screen(), LoneText(mode, at.x, at.y, kCenterText, kCenterText, kHorizDir, label.text), box));
      if (!LitPixels(linesOnly.Screen(), box).empty()) ++interrupted;
    }
    // "A+F" sits on iso-ferrite line 9 on every adapter, "A+M+F" on the hexagon on some.
    EXPECT_GE(interrupted, 1);
  }
}

TEST_F(ClassicDrawing, LinesLeaveTheDashedThickStyleSet) {
  TestDiagramGraphics g(kEga);
  g.EnterGraphics();
  DrawClassicLines({g, text_});
  EXPECT_EQ(g.Adapter().GetLineSettings().style, kDashedLine);
  EXPECT_EQ(g.Adapter().GetLineSettings().thickness, kThickWidth);
  // The frame is solid, one pixel wide: every pixel of the top edge is lit, the row above not.
  const PlotFrame& f = g.Frame();
  EXPECT_EQ(LitPixels(g.Screen(), {f.left, f.top, f.right, f.top}).size(),
            static_cast<std::size_t>(f.right - f.left + 1));
  EXPECT_TRUE(LitPixels(g.Screen(), {f.left, f.top - 1, f.right, f.top - 1}).empty());
}

// Mixing lines A-B and P-F in the mixing colour; B, A, F and W labelled on cleared boxes in
// the point colour; P, on line A-B, has no label, so the line runs through it.
TEST_F(ClassicDrawing, JointLinesAndLabels) {
  TestDiagramGraphics g(kVga);
  g.EnterGraphics();
  JointPoints joint;
  joint.A = {30, 20};
  joint.B = {2, 28};
  joint.P = {16, 24};
  joint.F = {10, 2};
  joint.W = {14.2, 18.4};
  DrawClassicJoint({g, text_, joint});
  const auto pixel = [&](DiagramPoint p) {
    const ScreenPoint s = ToScreen(g.Frame(), DiagramKind::kClassic, p.x, p.y);
    return g.Screen().At(s.x, s.y);
  };
  EXPECT_EQ(pixel(joint.P), 12);
  EXPECT_EQ(pixel({23, 22}), 12);  // on A-B
  EXPECT_EQ(pixel({13, 13}), 12);  // on P-F
  const std::vector<std::pair<int, DiagramPoint>> labels = {
      {189, joint.B}, {190, joint.A}, {191, joint.F}, {192, joint.W}};
  for (const auto& [slot, at] : labels) {
    SCOPED_TRACE(slot);
    const ScreenPoint s = ToScreen(g.Frame(), DiagramKind::kClassic, at.x, at.y);
    const PixelRect box{s.x - 6, s.y - 5, s.x + 6, s.y + 5};
    TestDiagramGraphics lone(kVga);
    lone.EnterGraphics();
    lone.Adapter().SetColor(14);
    lone.Adapter().SetTextJustify(kCenterText, kCenterText);
    lone.Adapter().OutTextXY(s.x, s.y, text_.Slot(slot));
    EXPECT_TRUE(SameArea(g.Screen(), lone.Screen(), box));
  }
  std::set<int> colours;
  for (const std::uint8_t p : g.Screen().Pixels()) colours.insert(p);
  EXPECT_EQ(colours, (std::set<int>{0, 12, 14}));
}

}  // namespace
}  // namespace dlx
