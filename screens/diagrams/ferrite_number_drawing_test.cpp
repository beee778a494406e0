/*
 * Checks the DeLong and WRC-1992 drawings by rendering them into frame buffers and looking for the
 * expected pixels. To find a text, a helper draws it alone on a fresh screen of the same mode and
 * requires each pixel lit there to be lit in the picture too. The comparison runs one way, so
 * lines crossing a text do no harm, but a misplaced text fails once one of its pixels falls on
 * background. Axis ticks are compared as exact pixel patterns on the VGA screen.
 */
#include "screens/diagrams/ferrite_number_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/diagrams/classic_drawing.h"
#include "screens/diagrams/diagram_axes.h"
#include "testing/diagram_graphics.h"

namespace dlx {
namespace {

using DrawFunction = void (*)(const DiagramScene&);

// A text with its anchor in diagram units and the justification it is expected to have, since that
// decides which way it extends from the anchor.
struct PlacedText {
  std::string text;
  DiagramPoint at;
  int horiz;
  int vert;
};

// Every pixel of `text` drawn alone at the pixel `at` is lit in `picture`.
::testing::AssertionResult ShowsTextAt(const Framebuffer& picture, TestMode mode, ScreenPoint at,
                                       const std::string& text, int horiz, int vert) {
  TestDiagramGraphics lone(mode);
  lone.EnterGraphics();
  // Any colour but 0 will do, because the comparison asks whether a pixel is lit and not in which
  // colour.
  lone.Adapter().SetColor(1);
  lone.Adapter().SetTextJustify(horiz, vert);
  lone.Adapter().OutTextXY(at.x, at.y, text);
  const std::vector<PixelPoint> lit = LitPixels(lone.Screen());
  // Without this a text that lights no pixel would pass, as the loop below would have nothing to
  // check.
  if (lit.empty()) return ::testing::AssertionFailure() << "'" << text << "' draws nothing";
  for (const PixelPoint& p : lit) {
    if (picture.At(p.x, p.y) == 0) {
      return ::testing::AssertionFailure() << "'" << text << "' misses " << p.x << "," << p.y;
    }
  }
  return ::testing::AssertionSuccess();
}

// The same at a diagram point.
::testing::AssertionResult ShowsText(const Framebuffer& picture, TestMode mode, DiagramKind kind, const PlacedText& t) {
  // This screen serves to supply the mode's frame for the conversion. On VGA the WRC-1992 point
  // 18, 15.5 becomes column 64 + 1 * 37 = 101 and row 402 - 6.5 * 42 = 129.
  TestDiagramGraphics g(mode);
  g.EnterGraphics();
  return ShowsTextAt(picture, mode, ToScreen(g.Frame(), kind, t.at.x, t.at.y), t.text, t.horiz, t.vert);
}

class FerriteNumberDrawing : public ::testing::Test {
 protected:
  // Each drawing starts on a fresh screen, so no setting carries over from an earlier one. The
  // picture is returned by value because the graphics object ends with the call.
  Framebuffer Draw(TestMode mode, DrawFunction draw, const LangText& text) {
    TestDiagramGraphics g(mode);
    g.EnterGraphics();
    draw({g, text});
    return g.Screen();
  }

  LangText text_ = EnglishText();
};

// The upper ends of the iso-FN lines carry their numbers.
TEST_F(FerriteNumberDrawing, FnNumbersAtTheEndsOfTheirLines) {
  // Written out apart from the drawing's own tables, so a number moved there fails here until this
  // list follows.
  const std::vector<PlacedText> deLong = {
      {" 18", {27, 18.5}, kLeftText, kCenterText},   {" 16", {27, 19.2}, kLeftText, kCenterText},
      {" 14", {27, 19.9}, kLeftText, kCenterText},   {" 12", {27, 20.6}, kLeftText, kCenterText},
      {"10", {26.75, 21}, kCenterText, kBottomText}, {"8", {26.25, 21}, kCenterText, kBottomText},
      {"6", {25.7, 21}, kCenterText, kBottomText},   {"4", {25.2, 21}, kCenterText, kBottomText},
      {"2", {24.5, 21}, kCenterText, kBottomText},   {"0", {23.8, 21}, kCenterText, kBottomText},
  };
  const std::vector<PlacedText> wrc = {
      {"0", {21.5, 17.5}, kLeftText, kBottomText},   {" 10", {24.9, 17.1}, kLeftText, kBottomText},
      {" 20", {26.8, 16.7}, kLeftText, kBottomText}, {" 30", {27.9, 15.9}, kLeftText, kBottomText},
      {" 40", {28.4, 15.5}, kLeftText, kBottomText}, {" 50", {29, 14.8}, kLeftText, kBottomText},
      {" 60", {29.3, 14.4}, kLeftText, kBottomText}, {" 70", {29.8, 13.8}, kLeftText, kBottomText},
      {" 80", {30.1, 13.2}, kLeftText, kBottomText}, {"90", {30.1, 12.6}, kLeftText, kBottomText},
      {"100", {30.2, 11.7}, kLeftText, kBottomText},
  };
  for (const TestMode mode : {kVga, kEga, kHercules}) {
    SCOPED_TRACE(mode.name);
    const Framebuffer deLongPicture = Draw(mode, DrawDeLongDiagram, text_);
    for (const PlacedText& t : deLong) EXPECT_TRUE(ShowsText(deLongPicture, mode, DiagramKind::kDeLong, t));
    const Framebuffer wrcPicture = Draw(mode, DrawWrcDiagram, text_);
    for (const PlacedText& t : wrc) EXPECT_TRUE(ShowsText(wrcPicture, mode, DiagramKind::kWrc1992, t));
  }
}

TEST_F(FerriteNumberDrawing, FieldLabelsWithTheJustificationOfTheXAxis) {
  // The line drawings set no justification themselves; centre and bottom are what the axes leave
  // behind. A change to the last justification in DrawAxes would shift all the labels checked
  // here.
  const Framebuffer deLong = Draw(kVga, DrawDeLongDiagram, text_);
  EXPECT_TRUE(ShowsText(deLong, kVga, DiagramKind::kDeLong, {"Austenite", {18, 18.5}, kCenterText, kBottomText}));
  EXPECT_TRUE(
      ShowsText(deLong, kVga, DiagramKind::kDeLong, {"Austenite + ferrite", {24, 12}, kCenterText, kBottomText}));
  EXPECT_TRUE(
      ShowsText(deLong, kVga, DiagramKind::kDeLong, {"Austenite + martensite", {18, 11}, kCenterText, kBottomText}));
  const Framebuffer wrc = Draw(kVga, DrawWrcDiagram, text_);
  EXPECT_TRUE(ShowsText(wrc, kVga, DiagramKind::kWrc1992, {"A", {18, 15.5}, kCenterText, kBottomText}));
  EXPECT_TRUE(ShowsText(wrc, kVga, DiagramKind::kWrc1992, {"A+F", {19.2, 14}, kCenterText, kBottomText}));
  EXPECT_TRUE(ShowsText(wrc, kVga, DiagramKind::kWrc1992, {"F+A", {19.2, 12}, kCenterText, kBottomText}));
  EXPECT_TRUE(ShowsText(wrc, kVga, DiagramKind::kWrc1992, {"F", {22, 11}, kCenterText, kBottomText}));
}

// The DeLong and WRC-1992 labels have no boxes: every pixel of the lines stays lit under them.
TEST_F(FerriteNumberDrawing, LabelsLeaveTheLinesUnderThemWhole) {
  LangText noLabels = text_;
  // Blanks the field labels in a copy, so that text_ still has them for the full picture.
  for (const int slot : {4, 5, 8, 83, 89, 90}) noLabels.SetSlot(slot, "");
  struct Case {
    DrawFunction lines;
    DrawFunction whole;
  };
  for (const TestMode mode : {kVga, kCga}) {
    for (const Case c : {Case{DrawDeLongLines, DrawDeLongDiagram}, Case{DrawWrcLines, DrawWrcDiagram}}) {
      SCOPED_TRACE(mode.name);
      TestDiagramGraphics g(mode);
      g.EnterGraphics();
      // No axes are drawn on this screen, so the justification they would leave is set by hand.
      g.Adapter().SetTextJustify(kCenterText, kBottomText);
      c.lines({g, noLabels});
      const Framebuffer whole = Draw(mode, c.whole, text_);
      int covered = 0;
      for (const PixelPoint& p : LitPixels(g.Screen())) {
        ASSERT_NE(whole.At(p.x, p.y), 0) << p.x << "," << p.y;
        ++covered;
      }
      // Guards against a reference screen with hardly anything on it, which the loop would pass
      // without having shown much.
      EXPECT_GT(covered, 1000);
    }
  }
}

// The y-axis caption is centred on the classic frame's height on all three diagrams; the
// right-hand caption on the diagram's own frame.
TEST_F(FerriteNumberDrawing, CaptionsBesideTheAxes) {
  struct Case {
    DrawFunction draw;
    DiagramKind kind;
    int yCaptionSlot;
  };
  for (const Case c :
       {Case{DrawDeLongDiagram, DiagramKind::kDeLong, 135}, Case{DrawWrcDiagram, DiagramKind::kWrc1992, 136}}) {
    // These modes have MaxY above 200, where the y-axis caption is vertical; lower screens get it
    // horizontally beside the title.
    for (const TestMode mode : {kVga, kEga, kHercules}) {
      SCOPED_TRACE(mode.name);
      TestDiagramGraphics g(mode);
      g.EnterGraphics();
      const PlotFrame& f = g.Frame();
      const FrameCorner corner = FrameCornerOf(f, c.kind);
      const Framebuffer picture = Draw(mode, c.draw, text_);
      // Tells whether a vertical text drawn alone at x, y is fully lit in the picture; a text
      // without lit pixels counts as not found.
      const auto vertical = [&](int x, int y, const std::string& text) {
        TestDiagramGraphics lone(mode);
        lone.EnterGraphics();
        lone.Adapter().SetColor(15);
        lone.Adapter().SetTextStyle(kDefaultFont, kVertDir, 1);
        lone.Adapter().SetTextJustify(kLeftText, kCenterText);
        lone.Adapter().OutTextXY(x, y, text);
        const std::vector<PixelPoint> lit = LitPixels(lone.Screen());
        for (const PixelPoint& p : lit) {
          if (picture.At(p.x, p.y) == 0) return false;
        }
        return !lit.empty();
      };
      // The columns follow DrawCaptions with characters 8 pixels wide and high: H + 5 = 13 from
      // the left, and two characters in from MaxX, which is 639 - 16 = 623 on VGA.
      EXPECT_TRUE(vertical(8 + 5, (f.bottom - f.top) / 2 + f.top, text_.Slot(c.yCaptionSlot)));
      EXPECT_TRUE(vertical(g.MaxX() - 16, (corner.bottom - f.top) / 2 + f.top, text_.Slot(137)));
      // Centred on its own frame it would sit lower, and miss.
      EXPECT_FALSE(vertical(8 + 5, (corner.bottom - f.top) / 2 + f.top + 4, text_.Slot(c.yCaptionSlot)));
    }
  }
}

// A tick and a number at every unit; " 9" right-aligned in two characters.
TEST_F(FerriteNumberDrawing, WrcAxisNumbers) {
  const Framebuffer wrc = Draw(kVga, DrawWrcDiagram, text_);
  // Unit 9 at the frame bottom, row 402, its tick from 61 to 67 across the frame's left edge.
  EXPECT_EQ(PixelText(wrc, {40, 397, 70, 407}, {{0, '.'}, {15, '#'}}),
            "........................#......\n"
            ".............#####......#......\n"
            "............##...##.....#......\n"
            "............##...##.....#......\n"
            ".............######.....#......\n"
            ".................##..##########\n"
            "................##......#......\n"
            ".............####.......#......\n"
            "...............................\n"
            "...............................\n"
            "...............................\n");
  // The x-axis numbers are centred under their ticks, their foot H + 5 below the frame.
  for (int unit = 17; unit <= 31; ++unit) {
    SCOPED_TRACE(unit);
    // 37 pixels to a unit: 17 falls on column 64 and 31 on 64 + 14 * 37 = 582.
    const int x = 64 + (unit - 17) * 37;
    EXPECT_TRUE(ShowsTextAt(wrc, kVga, {static_cast<std::int16_t>(x), 402 + 8 + 5}, std::to_string(unit), kCenterText,
                            kBottomText));
    // The tick reaches two rows to either side of the frame's bottom edge at row 402.
    EXPECT_EQ(PixelText(wrc, {x, 400, x, 404}, {{0, '.'}, {15, '#'}}), "#\n#\n#\n#\n#\n");
  }
  for (int unit = 9; unit <= 18; ++unit) {
    SCOPED_TRACE(unit);
    // Rows count downwards, so higher units have smaller y: 9 is row 402 and 18 is 402 - 9 * 42 =
    // 24.
    const int y = 402 - (unit - 9) * 42;
    EXPECT_EQ(PixelText(wrc, {61, y, 67, y}, {{0, '.'}, {15, '#'}}), "#######\n");
  }
}

}  // namespace
}  // namespace dlx
