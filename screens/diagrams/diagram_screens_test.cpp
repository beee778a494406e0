#include "screens/diagrams/diagram_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "screens/diagrams/diagram_axes.h"
#include "testing/diagram_joint.h"

namespace dlx {
namespace {

bool Same(const Framebuffer& a, const Framebuffer& b) {
  return a.WidthPx() == b.WidthPx() && a.HeightPx() == b.HeightPx() &&
         std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin());
}

class DiagramScreens : public ::testing::Test {
 protected:
  ScreenRun Run(TestDiagramGraphics& g, bool withHardCopy = true) {
    return RunClassicScreen(pc_, g, text_, joint_, withHardCopy);
  }

  // The text drawn alone centred where the screens put it, compared over its box and a
  // character either side.
  bool ShowsLine(const Framebuffer& picture, TestMode mode, int y, int vert, const std::string& text) {
    TestDiagramGraphics lone(mode);
    lone.EnterGraphics();
    lone.Adapter().SetColor(1);
    lone.Adapter().SetTextJustify(kCenterText, vert);
    lone.Adapter().OutTextXY(lone.MaxX() / 2, y, text);
    const int top = vert == kBottomText ? y - 7 : y;
    const int width = 8 * static_cast<int>(text.size());
    const int left = std::max(lone.MaxX() / 2 - width / 2 - 8, 0);
    const int right = std::min(left + width + 16, lone.MaxX());
    for (int row = top; row < top + 8; ++row) {
      for (int x = left; x <= right; ++x) {
        if ((lone.Screen().At(x, row) != 0) != (picture.At(x, row) != 0)) return false;
      }
    }
    return true;
  }

  LangText text_ = EnglishText();
  TestJoint joint_ = DissimilarJoint();
  ScriptedPc pc_;
};

TEST(JointStatusText, SlotsAndNamesInOrderCutTo80) {
  const LangText& text = EnglishText();
  WeldSetup setup;
  setup.baseA.name = "1.4301";
  setup.baseB.name = "S235JR";
  setup.filler.name = "ER309L";
  EXPECT_EQ(JointStatusText(text, setup), "A: 1.4301   B: S235JR   F: ER309L   W: weld metal");
  setup.baseA.name = std::string(80, 'X');
  const std::string cut = JointStatusText(text, setup);
  EXPECT_EQ(cut, "A: " + std::string(77, 'X'));
  setup.baseA.name = std::string(40, 'X');
  EXPECT_EQ(JointStatusText(text, setup), "A: " + std::string(40, 'X') + "   B: S235JR   F: ER309L   W: weld me");
}

TEST_F(DiagramScreens, ClassicScreenEntersAndLeavesGraphicsOnce) {
  TestDiagramGraphics g(kVga);
  pc_.QueueKeys("\x1b");
  const ScreenRun run = Run(g);
  EXPECT_EQ(g.EnterCount(), 1);
  EXPECT_EQ(g.LeaveCount(), 1);
  EXPECT_FALSE(g.Adapter().GraphicsModeOn());
  ASSERT_EQ(run.pictures.size(), 1u);
  // Status line at MaxY - 3H, bottom line at MaxY - 2, the title at H.
  EXPECT_TRUE(ShowsLine(run.pictures[0], kVga, 479 - 24, kBottomText, JointStatusText(text_, joint_.setup)));
  EXPECT_TRUE(ShowsLine(run.pictures[0], kVga, 477, kBottomText, text_.Slot(122)));
  EXPECT_TRUE(ShowsLine(run.pictures[0], kVga, 8, kTopText, text_.Slot(117)));
  EXPECT_EQ(pc_.KeysLeft(), 0u);
}

// The status line in the point colour, the bottom line and captions in the label colour.
TEST_F(DiagramScreens, StatusLineInThePointColour) {
  TestDiagramGraphics g(kVga);
  pc_.QueueKeys("\x1b");
  const ScreenRun run = Run(g);
  std::set<int> statusColours;
  for (int y = 448; y <= 455; ++y) {
    for (int x = 0; x <= 639; ++x) statusColours.insert(run.pictures[0].At(x, y));
  }
  EXPECT_EQ(statusColours, (std::set<int>{0, 14}));
}

// Keys 1 to 4 and any other key but F1, F10, Enter, F8 and Esc do nothing on the classic
// screen.
TEST_F(DiagramScreens, OtherKeysDoNothingOnTheClassicScreen) {
  TestDiagramGraphics g(kEga);
  pc_.QueueKeys("1234x ");
  pc_.QueueExtended(scan::kF2);
  pc_.QueueExtended(scan::kUp);
  pc_.QueueExtended(scan::kF3);
  pc_.QueueExtended(scan::kF5);
  pc_.QueueKeys("\x1b");
  const ScreenRun run = Run(g);
  ASSERT_EQ(run.pictures.size(), 11u);
  for (std::size_t k = 1; k < run.pictures.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Same(run.pictures[k], run.pictures[0]));
  }
  EXPECT_TRUE(run.hardCopies.empty());
  EXPECT_EQ(g.EnterCount(), 1);
}

TEST_F(DiagramScreens, F10PrintsWhatTheScreenShows) {
  TestDiagramGraphics g(kVga);
  pc_.QueueExtended(scan::kF10);
  pc_.QueueKeys("\r");
  pc_.QueueExtended(scan::kF10);
  pc_.QueueKeys("\x1b");
  pc_.QueueExtended(scan::kF8);
  pc_.QueueExtended(scan::kF10);
  pc_.QueueKeys("\x1b");
  pc_.QueueExtended(scan::kF1);
  pc_.QueueExtended(scan::kF10);
  pc_.QueueKeys("\x1b\x1b");
  const ScreenRun run = Run(g);
  // Waits: classic, classic, DeLong, DeLong, classic, WRC, WRC, classic, zones, zones, classic.
  ASSERT_EQ(run.pictures.size(), 11u);
  ASSERT_EQ(run.hardCopies.size(), 4u);
  EXPECT_TRUE(Same(run.hardCopies[0], run.pictures[0]));
  EXPECT_TRUE(Same(run.hardCopies[1], run.pictures[2]));
  EXPECT_TRUE(Same(run.hardCopies[2], run.pictures[5]));
  EXPECT_TRUE(Same(run.hardCopies[3], run.pictures[8]));
  // Every screen leaves the whole screen as the viewport for the hard copy, except the zone
  // view, which keeps its legend band.
  const ViewSettings whole{0, 0, 639, 479, true};
  EXPECT_EQ(run.hardCopyViewports[0], whole);
  EXPECT_EQ(run.hardCopyViewports[1], whole);
  EXPECT_EQ(run.hardCopyViewports[2], whole);
  EXPECT_EQ(run.hardCopyViewports[3], (ViewSettings{0, 3 * 8 + 384 + 3, 639, 479, true}));
}

TEST_F(DiagramScreens, F10WithoutAnActionDoesNothing) {
  TestDiagramGraphics g(kVga);
  pc_.QueueExtended(scan::kF10);
  pc_.QueueKeys("\r");
  pc_.QueueExtended(scan::kF10);
  pc_.QueueKeys("\x1b\x1b");
  const ScreenRun run = Run(g, false);
  ASSERT_EQ(run.pictures.size(), 5u);
  EXPECT_TRUE(Same(run.pictures[1], run.pictures[0]));
  EXPECT_TRUE(Same(run.pictures[3], run.pictures[2]));
}

// Enter and F7 (the same key code) open the DeLong screen, F8 the WRC-1992 screen; Esc
// there brings back the complete classic picture, ready for the next key.
TEST_F(DiagramScreens, DeLongAndWrcScreensAndBack) {
  for (const TestMode mode : {kVga, kCga, kHercules}) {
    SCOPED_TRACE(mode.name);
    TestDiagramGraphics g(mode);
    ScriptedPc pc;
    pc.QueueKeys("\r");
    pc.QueueKeys("\x1b");
    pc.QueueExtended(scan::kF7);
    pc.QueueKeys("\x1b");
    pc.QueueExtended(scan::kF8);
    pc.QueueKeys("\x1b");
    pc.QueueExtended(scan::kF8);
    pc.QueueKeys("\x1b\x1b");
    const ScreenRun run = RunClassicScreen(pc, g, text_, joint_);
    ASSERT_EQ(run.pictures.size(), 9u);
    const Framebuffer& classic = run.pictures[0];
    for (const std::size_t k : {2u, 4u, 6u, 8u}) EXPECT_TRUE(Same(run.pictures[k], classic)) << k;
    EXPECT_TRUE(Same(run.pictures[3], run.pictures[1]));  // F7 as Enter
    EXPECT_TRUE(Same(run.pictures[7], run.pictures[5]));  // F8 twice alike

    const PlotFrame& f = g.Frame();
    const int statusY = g.MaxY() - 3 * g.CharHeight();
    const std::string status = JointStatusText(text_, joint_.setup);
    EXPECT_TRUE(ShowsLine(run.pictures[1], mode, 8, kTopText, text_.Slot(134)));
    EXPECT_TRUE(ShowsLine(run.pictures[1], mode, statusY, kBottomText, status));
    EXPECT_TRUE(ShowsLine(run.pictures[1], mode, g.MaxY() - 2, kBottomText, text_.Slot(139)));
    EXPECT_TRUE(ShowsLine(run.pictures[5], mode, 8, kTopText, text_.Slot(133)));
    EXPECT_TRUE(ShowsLine(run.pictures[5], mode, statusY, kBottomText, status));
    // The classic frame's right edge is gone from both.
    const int middle = (f.top + f.bottom) / 2;
    EXPECT_NE(classic.At(f.right, middle), 0);
    EXPECT_EQ(run.pictures[1].At(f.right, middle), 0);
    EXPECT_EQ(run.pictures[5].At(f.right, middle), 0);
    EXPECT_NE(run.pictures[1].At(f.Of(DiagramKind::kDeLong).right, middle), 0);
    EXPECT_NE(run.pictures[5].At(f.Of(DiagramKind::kWrc1992).right, middle), 0);
    EXPECT_EQ(g.EnterCount(), 1);
  }
}

// Keys other than F10 and Esc do nothing on the DeLong and WRC-1992 screens.
TEST_F(DiagramScreens, OtherKeysDoNothingOnTheDeLongAndWrcScreens) {
  TestDiagramGraphics g(kEga);
  for (const std::uint8_t open : {std::uint8_t{0}, scan::kF8}) {
    SCOPED_TRACE(int{open});
    if (open == 0) {
      pc_.QueueKeys("\r");
    } else {
      pc_.QueueExtended(open);
    }
    pc_.QueueExtended(scan::kF1);
    pc_.QueueExtended(scan::kF8);
    pc_.QueueKeys("\r1234x");
    pc_.QueueExtended(scan::kF7);
    pc_.QueueKeys("\x1b");
  }
  pc_.QueueKeys("\x1b");
  const ScreenRun run = Run(g);
  // classic, then twice: the diagram and 9 more waits on it, then classic again.
  ASSERT_EQ(run.pictures.size(), 1u + 2u * 11u);
  for (const std::size_t first : {1u, 12u}) {
    for (std::size_t k = first + 1; k < first + 10; ++k) EXPECT_TRUE(Same(run.pictures[k], run.pictures[first])) << k;
    EXPECT_TRUE(Same(run.pictures[first + 10], run.pictures[0]));
  }
  EXPECT_FALSE(Same(run.pictures[1], run.pictures[12]));
}

// Joint points outside the DeLong and WRC-1992 windows: lines and labels end at the frame.
// On the classic screen the same kind of points are drawn beyond the frame to the screen edge.
TEST_F(DiagramScreens, JointOutsideTheWindows) {
  joint_.result.diagrams[DiagramKind::kDeLong].points = {{10, 5}, {30, 25}, {20, 15}, {22, 30}, {21, 20}};
  joint_.result.diagrams[DiagramKind::kWrc1992].points = {{40, 5}, {10, 15}, {25, 10}, {24, 25}, {24.5, 17.5}};
  joint_.result.diagrams[DiagramKind::kClassic].points = {{-10, -5}, {45, 35}, {17.5, 15}, {30, 40}, {24, 28}};
  TestDiagramGraphics g(kVga);
  pc_.QueueKeys("\r\x1b");
  pc_.QueueExtended(scan::kF8);
  pc_.QueueKeys("\x1b\x1b");
  const ScreenRun run = Run(g);
  ASSERT_EQ(run.pictures.size(), 5u);
  const PlotFrame& f = g.Frame();
  const auto outsideColours = [&](const Framebuffer& fb, DiagramKind kind) {
    const FrameCorner corner = FrameCornerOf(f, kind);
    std::set<int> colours;
    for (int y = 0; y < 479 - 24 - 8; ++y) {  // above the status line
      for (int x = 0; x <= 639; ++x) {
        if (x >= f.left && x <= corner.right && y >= f.top && y <= corner.bottom) continue;
        colours.insert(fb.At(x, y));
      }
    }
    return colours;
  };
  EXPECT_EQ(outsideColours(run.pictures[1], DiagramKind::kDeLong), (std::set<int>{0, 15}));
  EXPECT_EQ(outsideColours(run.pictures[3], DiagramKind::kWrc1992), (std::set<int>{0, 15}));
  // Inside, the mixing lines and labels do show.
  for (const std::size_t k : {1u, 3u}) {
    int mix = 0;
    int point = 0;
    for (const std::uint8_t p : run.pictures[k].Pixels()) {
      mix += p == 12 ? 1 : 0;
      point += p == 14 ? 1 : 0;
    }
    EXPECT_GT(mix, 100) << k;
    EXPECT_GT(point, 20) << k;
  }
  // Classic: A-B runs from off the lower left to off the upper right, across the screen.
  const Framebuffer& classic = run.pictures[0];
  bool leftEdge = false;
  bool topEdge = false;
  for (int y = 0; y <= 479; ++y) leftEdge = leftEdge || classic.At(0, y) == 12;
  for (int x = 0; x <= 639; ++x) topEdge = topEdge || classic.At(x, 0) == 12;
  EXPECT_TRUE(leftEdge);
  EXPECT_TRUE(topEdge);
}

// Points so far out that their pixels leave the 16-bit range are held at its ends: the
// lines still run off the screen towards them, and nothing wraps round into the picture.
TEST_F(DiagramScreens, JointFarOutsideEveryWindow) {
  const JointPoints far = {{1e9, 15}, {-1e9, 15}, {20, 1e9}, {20, -1e9}, {1e12, 1e12}};
  for (DiagramResult& d : joint_.result.diagrams.items) d.points = far;
  TestDiagramGraphics g(kVga);
  pc_.QueueKeys("\r\x1b");
  pc_.QueueExtended(scan::kF8);
  pc_.QueueKeys("\x1b\x1b");
  const ScreenRun run = Run(g);
  ASSERT_EQ(run.pictures.size(), 5u);
  // A-B is the row of Ni-eq 15 across the whole screen, P-F the column of Cr-eq 20.
  const PlotFrame& f = g.Frame();
  const int row = f.bottom - 15 * f.Of(DiagramKind::kClassic).stepY;
  const int column = f.left + 20 * f.Of(DiagramKind::kClassic).stepX;
  EXPECT_EQ(run.pictures[0].At(0, row), 12);
  EXPECT_EQ(run.pictures[0].At(639, row), 12);
  EXPECT_EQ(run.pictures[0].At(column, 0), 12);
  EXPECT_EQ(run.pictures[0].At(column, 479), 12);
  EXPECT_EQ(run.pictures[0].At(f.left, row), 12);
  // On the DeLong screen the same lines end at its frame.
  const int deLongRow = f.Of(DiagramKind::kDeLong).bottom - 5 * f.Of(DiagramKind::kDeLong).stepY;
  EXPECT_EQ(run.pictures[1].At(f.left, deLongRow), 12);
  EXPECT_EQ(run.pictures[1].At(f.Of(DiagramKind::kDeLong).right, deLongRow), 12);
  EXPECT_EQ(run.pictures[1].At(f.left - 4, deLongRow), 0);  // between the tick and its number
  EXPECT_EQ(run.pictures[1].At(f.Of(DiagramKind::kDeLong).right + 1, deLongRow), 0);
}

// F1 shows the zones and their legend; keys 1 to 4 bring a zone to the front; F1, Enter and
// F8 do nothing there; Esc takes the hatching and the legend away and puts the status line
// and the bottom line back.
TEST_F(DiagramScreens, ZoneViewKeys) {
  TestDiagramGraphics g(kVga);
  pc_.QueueExtended(scan::kF1);
  pc_.QueueExtended(scan::kF1);
  pc_.QueueKeys("\r");
  pc_.QueueExtended(scan::kF8);
  pc_.QueueKeys("x4");  // zone 4 is drawn last already
  pc_.QueueKeys("2");
  pc_.QueueKeys("\x1b\x1b");
  const ScreenRun run = Run(g);
  // Waits: classic, then zones for F1, Enter, F8, x, 4, 2 and Esc, then classic.
  ASSERT_EQ(run.pictures.size(), 9u);
  const Framebuffer& zones = run.pictures[1];
  for (std::size_t k = 2; k <= 6; ++k) EXPECT_TRUE(Same(run.pictures[k], zones)) << k;
  EXPECT_FALSE(Same(run.pictures[7], zones));  // zone 2 raised
  EXPECT_TRUE(ShowsLine(zones, kVga, 477, kBottomText, text_.Slot(103)));
  // The legend: a hatched bar and two lines of text in each of four columns.
  const int legendTop = 3 * 8 + 384 + 3 + 8;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int x = 159 / 5 + i * 159;
    EXPECT_EQ(PixelText(zones, {x, legendTop, x + 16, legendTop}, {{0, '.'}, {15, '#'}}), "#################\n");
    TestDiagramGraphics lone(kVga);
    lone.EnterGraphics();
    lone.Adapter().SetColor(15);
    lone.Adapter().OutTextXY(x, legendTop + 8 + 4, text_.Slot(95 + 2 * i));
    lone.Adapter().OutTextXY(x, legendTop + 16 + 6, text_.Slot(96 + 2 * i));
    for (const PixelPoint& p : LitPixels(lone.Screen())) ASSERT_EQ(zones.At(p.x, p.y), 15) << p.x << "," << p.y;
  }

  // Back on the classic screen everything is as before but the inner ends of the ticks,
  // which the cleared inside of the frame took away.
  const Framebuffer& before = run.pictures[0];
  const Framebuffer& after = run.pictures[8];
  const PlotFrame& f = g.Frame();
  std::vector<PixelPoint> differ;
  for (int y = 0; y <= 479; ++y) {
    for (int x = 0; x <= 639; ++x) {
      if (before.At(x, y) != after.At(x, y)) differ.push_back({x, y});
    }
  }
  std::vector<PixelPoint> tickEnds;
  for (const int y :
       {f.bottom - 10 * f.Of(DiagramKind::kClassic).stepY, f.bottom - 20 * f.Of(DiagramKind::kClassic).stepY}) {
    for (int x = f.left + 1; x <= f.left + 3; ++x) tickEnds.push_back({x, y});
  }
  for (const int unit : {10, 20, 30}) {
    const int x = f.left + unit * f.Of(DiagramKind::kClassic).stepX;
    for (int y = f.bottom - 2; y <= f.bottom - 1; ++y) tickEnds.push_back({x, y});
  }
  std::sort(tickEnds.begin(), tickEnds.end(),
            [](PixelPoint a, PixelPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  for (const PixelPoint& p : differ) {
    EXPECT_EQ(after.At(p.x, p.y), 0) << p.x << "," << p.y;
  }
  EXPECT_EQ(differ, tickEnds);
}

// The second visit of the program's run switches graphics on again, with every setting reset:
// the picture is the same.
TEST_F(DiagramScreens, SecondVisitDrawsTheSamePicture) {
  TestDiagramGraphics g(kHercules);
  pc_.QueueKeys("\x1b");
  const ScreenRun first = Run(g);
  pc_.QueueKeys("\x1b");
  const ScreenRun second = Run(g);
  EXPECT_EQ(g.EnterCount(), 2);
  EXPECT_EQ(g.LeaveCount(), 2);
  ASSERT_EQ(second.pictures.size(), 1u);
  EXPECT_TRUE(Same(first.pictures[0], second.pictures[0]));
}

}  // namespace
}  // namespace dlx
