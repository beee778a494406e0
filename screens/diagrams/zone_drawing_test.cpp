// The hatched zones of the classic diagram: which zone shows where they overlap, and what
// bringing one to the front changes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/diagrams/classic_tables.h"
#include "screens/diagrams/classic_drawing.h"
#include "testing/diagram_graphics.h"

namespace dlx {
namespace {

class ZoneDrawing : public ::testing::Test {
 protected:
  void SetUp() override { g_.EnterGraphics(); }

  DiagramScene Scene() { return {g_, text_, joint_}; }

  // The 8 x 8 pixels around a diagram point as they should look when `pattern` in the line
  // colour covers them (the patterns repeat from the screen's origin).
  PixelRect BlockAt(DiagramPoint p) const {
    const ScreenPoint s = ToScreen(g_.Frame(), DiagramKind::kClassic, p.x, p.y);
    return {s.x - 4, s.y - 4, s.x + 3, s.y + 3};
  }
  bool Hatched(DiagramPoint p, int pattern) const {
    const PixelRect b = BlockAt(p);
    const FillBits& bits = kFillPatterns[static_cast<std::size_t>(pattern)];
    for (int y = b.top; y <= b.bottom; ++y) {
      for (int x = b.left; x <= b.right; ++x) {
        const bool set = (bits[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7)) & 1) != 0;
        if (g_.Screen().At(x, y) != (set ? 15 : 0)) return false;
      }
    }
    return true;
  }

  LangText text_ = EnglishText();
  TestDiagramGraphics g_{kVga};
  JointPoints joint_{{18.7, 10.4}, {1.5, 4.9}, {10.1, 7.65}, {24.0, 14.6}, {19.8, 12.7}};
};

// Free of lines and labels: (1, 15) in zones 1 and 2, (30, 29) in zones 2 and 3, (33, 1) in
// zones 3 and 4, (5, 4) in zone 1 alone.
constexpr DiagramPoint kZones12{1, 15};
constexpr DiagramPoint kZones23{30, 29};
constexpr DiagramPoint kZones34{33, 1};
constexpr DiagramPoint kZone1Only{5, 4};

TEST_F(ZoneDrawing, TheZoneDrawnLastShowsWhereZonesOverlap) {
  DrawAllZones(Scene());
  EXPECT_TRUE(Hatched(kZones12, kCloseDotFill));  // zone 2 over zone 1
  EXPECT_TRUE(Hatched(kZones23, kWideDotFill));   // zone 3 over zone 2
  EXPECT_TRUE(Hatched(kZones34, kXHatchFill));    // zone 4 over zone 3
  EXPECT_TRUE(Hatched(kZone1Only, kLtSlashFill));
}

TEST_F(ZoneDrawing, RaiseZoneBringsItsHatchingToTheFront) {
  struct Case {
    int zone;
    DiagramPoint at;
    int pattern;
  };
  const std::vector<Case> cases = {
      {1, kZones12, kLtSlashFill}, {2, kZones12, kCloseDotFill}, {2, kZones23, kCloseDotFill},
      {3, kZones23, kWideDotFill}, {3, kZones34, kWideDotFill},  {4, kZones34, kXHatchFill},
  };
  DrawAllZones(Scene());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    RaiseZone(Scene(), c.zone);
    EXPECT_TRUE(Hatched(c.at, c.pattern));
    EXPECT_EQ(g_.Adapter().GetViewSettings(), (ViewSettings{0, 0, 639, 479, true}));
  }
}

// The pixels one zone's quadrilaterals cover, outline included.
std::set<std::pair<int, int>> ZoneMask(int zone) {
  TestDiagramGraphics g(kVga);
  g.EnterGraphics();
  g.Adapter().SetColor(1);
  g.Adapter().SetFillStyle(kSolidFill, 1);
  const ZoneQuadRange range = ClassicZoneQuadRanges[static_cast<std::size_t>(zone - 1)];
  for (int k = range.first; k < range.first + range.count; ++k) {
    std::vector<PixelPoint> corners;
    for (const DiagramPoint& p : ClassicZoneQuads[static_cast<std::size_t>(k)].p) {
      corners.push_back({ToScreenX(g.Frame(), p.x), ToScreenY(g.Frame(), p.y)});
    }
    g.Adapter().FillPoly(corners);
  }
  std::set<std::pair<int, int>> mask;
  for (const PixelPoint& p : LitPixels(g.Screen())) mask.insert({p.x, p.y});
  return mask;
}

// Raising zone 2 after all four changes only where zone 2 overlaps zone 3 or 4, drawn after
// it; where zone 1 lies under it, zone 2 already showed.
TEST_F(ZoneDrawing, RaisingZone2ChangesOnlyItsOverlapsWithLaterZones) {
  DrawAllZones(Scene());
  const Framebuffer before = g_.Screen();
  RaiseZone(Scene(), 2);
  const auto zone2 = ZoneMask(2);
  const auto zone3 = ZoneMask(3);
  const auto zone4 = ZoneMask(4);
  int changed = 0;
  for (int y = 0; y <= g_.MaxY(); ++y) {
    for (int x = 0; x <= g_.MaxX(); ++x) {
      if (before.At(x, y) == g_.Screen().At(x, y)) continue;
      ++changed;
      EXPECT_TRUE(zone2.contains({x, y})) << x << "," << y;
      EXPECT_TRUE(zone3.contains({x, y}) || zone4.contains({x, y})) << x << "," << y;
    }
  }
  EXPECT_GT(changed, 100);
}

// Colour 0 outlines where the callers leave the background colour, so the zone's own
// outline never shows as a line of the line colour.
TEST_F(ZoneDrawing, ZoneFillUsesItsPatternInTheLineColour) {
  const LangText text;
  g_.Adapter().SetColor(0);
  DrawZone({g_, text}, 3);
  std::set<int> colours;
  for (const std::uint8_t p : g_.Screen().Pixels()) colours.insert(p);
  EXPECT_EQ(colours, (std::set<int>{0, 15}));
  EXPECT_EQ(g_.Adapter().GetFillSettings().pattern, kWideDotFill);
  EXPECT_EQ(g_.Adapter().GetFillSettings().colour, 15);
}

// Fills the inside of the frame and a margin around it with colour 5, to see what is cleared.
void Smear(DiagramGraphics& g) {
  const PlotFrame& f = g.Frame();
  g.Adapter().SetFillStyle(kSolidFill, 5);
  g.Adapter().Bar(f.left - 10, f.top - 10, f.right + 10, f.bottom + 10);
}

int CountColour(const Framebuffer& fb, const PixelRect& area, int colour) {
  int n = 0;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) n += fb.At(x, y) == colour ? 1 : 0;
  }
  return n;
}

TEST_F(ZoneDrawing, AllZonesAndTheRedrawClearTheInsideOfTheFrameOnly) {
  const PlotFrame& f = g_.Frame();
  const PixelRect inside{f.left + 1, f.top + 1, f.right - 1, f.bottom - 1};
  const PixelRect margin{f.left - 10, f.top - 10, f.right + 10, f.bottom + 10};
  const int marginPixels = (f.right - f.left + 21) * (f.bottom - f.top + 21);
  const int framePixels = (f.right - f.left + 1) * (f.bottom - f.top + 1);

  Smear(g_);
  DrawAllZones(Scene());
  EXPECT_EQ(CountColour(g_.Screen(), inside, 5), 0);
  EXPECT_EQ(CountColour(g_.Screen(), margin, 5), marginPixels - framePixels);

  // The redraw takes the hatching away: the inside is as the content alone draws it.
  RedrawClassicInterior(Scene());
  TestDiagramGraphics plain(kVga);
  plain.EnterGraphics();
  DrawClassicContent({plain, text_, joint_});
  for (int y = inside.top; y <= inside.bottom; ++y) {
    for (int x = inside.left; x <= inside.right; ++x) {
      ASSERT_EQ(g_.Screen().At(x, y), plain.Screen().At(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(CountColour(g_.Screen(), margin, 5), marginPixels - framePixels);
}

}  // namespace
}  // namespace dlx
