/*
 * Paints the classic diagram on the graphics screen: frame, axes, dividing lines, phase labels,
 * captions, hatched zones and the joint's points. DrawClassicDiagram makes the standing picture
 * without the joint; the redraw functions then repaint only what lies inside the frame, so axes
 * and captions outside it stay. Later drawing covers earlier, which is why zones come first and
 * the joint last. Colour, line style and text alignment live in the adapter and carry over from
 * one function to the next, so a new step must set what it depends on.
 */
#include "screens/diagrams/classic_drawing.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/diagrams/classic_tables.h"
#include "core/text/text_slots.h"
#include "screens/diagrams/diagram_axes.h"
#include "screens/diagrams/plot_primitives.h"

namespace dlx {

namespace {

constexpr DiagramKind kClassic = DiagramKind::kClassic;

// The position is in diagram units, not pixels, so the table fits all screen modes; the text is
// looked up by slot at drawing time and follows the language file.
struct PlacedSlot {
  int slot = 0;
  DiagramPoint at;
};

// clang-format off
constexpr std::array<PlacedSlot, 8> kPhaseLabels = {{
    { text_slot::kLabelA, { 15.0, 25.0 } },  // field 4
    { text_slot::kLabelAM, {  6.0, 18.0 } },  // field 3
    { text_slot::kLabelM, {  6.0,  7.0 } },  // field 2
    { text_slot::kLabelFP, {  1.5,  2.0 } },  // field 1
    { text_slot::kLabelMF, { 14.5,  3.0 } },  // field 5
    { text_slot::kLabelAMF, { 19.0,  9.0 } },  // field 6
    { text_slot::kLabelAF, { 30.0, 13.0 } },  // field 7
    { text_slot::kLabelF, { 33.0,  3.0 } },  // field 8
}};

struct PlacedNumber {
  std::string_view text;
  DiagramPoint at;
};

// The ends of the iso-ferrite lines on the right-hand edge of the frame, then on the top.
constexpr std::array<PlacedNumber, 5> kRightEdgeFerrite = {{
    { " 100", { 40.0,  8.5 } },
    { " 80",  { 40.0, 14.5 } },
    { " 40",  { 40.0, 19.5 } },
    { " 20",  { 40.0, 22.6 } },
    { " 10",  { 40.0, 28.0 } },
}};
constexpr std::array<PlacedNumber, 2> kTopEdgeFerrite = {{
    { "5", { 37.5, 30.0 } },
    { "0", { 34.5, 30.0 } },
}};
// clang-format on

void SetLineStyleOf(GraphicsAdapter& gfx, LineStyle style) {
  // The 0 is the pattern for user-defined lines and has no effect on these built-in styles.
  switch (style) {
    case LineStyle::kSolid: gfx.SetLineStyle(kSolidLine, 0, kNormWidth); return;
    case LineStyle::kThick: gfx.SetLineStyle(kSolidLine, 0, kThickWidth); return;
    case LineStyle::kDashedThick: gfx.SetLineStyle(kDashedLine, 0, kThickWidth); return;
  }
}

void DrawCaptions(const DiagramScene& scene) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const PlotFrame& f = g.Frame();
  const int h = g.CharHeight();
  const int w = g.CharWidth();
  // Half the frame's height added to its top, so the captions centre on the frame, not the screen:
  // top 20 and bottom 180 give 100.
  const int middleY = (f.bottom - f.top) / 2 + f.top;

  gfx.SetColor(g.Colours().label);
  gfx.SetTextJustify(kCenterText, kTopText);
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
  gfx.OutTextXY(g.MaxX() / 2, h, scene.text.Slot(text_slot::kClassicTitle));

  // No mode has MaxY 200 exactly; it counts with the short screens, as in the layout.
  if (g.MaxY() <= 200) {
    // Short screens get this caption horizontally in the top left corner, on the title's row; with
    // MaxY 349 or 479 it runs vertically beside the frame instead.
    gfx.SetTextJustify(kLeftText, kTopText);
    gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
    gfx.OutTextXY(w, h, scene.text.Slot(text_slot::kClassicNiEqCaption));
  } else {
    gfx.SetTextStyle(kDefaultFont, kVertDir, 1);
    gfx.SetTextJustify(kLeftText, kCenterText);
    gfx.OutTextXY(h + 5, middleY, scene.text.Slot(text_slot::kClassicNiEqCaption));
  }

  gfx.SetTextStyle(kDefaultFont, kVertDir, 1);
  gfx.SetTextJustify(kLeftText, kCenterText);
  gfx.OutTextXY(g.MaxX() - w - 3, middleY, scene.text.Slot(text_slot::kClassicFerriteCaption));

  gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
  gfx.SetTextJustify(kCenterText, kTopText);
  gfx.OutTextXY((f.right - f.left) / 2 + f.left, 2 * h + f.bottom + 2, scene.text.Slot(text_slot::kClassicCrEqCaption));

  gfx.SetTextJustify(kCenterText, kBottomText);
  gfx.OutTextXY(g.MaxX() / 2, g.MaxY() - 2, scene.text.Slot(text_slot::kClassicKeys));
}

// Keeps the corner order of the table, because the polygon's sides run from one corner to the
// next.
std::vector<PixelPoint> ZoneCorners(const PlotFrame& frame, const DiagramQuad& quad) {
  std::vector<PixelPoint> corners;
  for (const DiagramPoint& p : quad.p) corners.push_back({ToScreenX(frame, p.x), ToScreenY(frame, p.y)});
  return corners;
}

// The view port starts one pixel inside the frame, so clearing it leaves the border line.
// SetWholeScreen must follow: a view port also moves the origin, and later drawing would be
// shifted by left + 1 and top + 1.
void ClearClassicInterior(DiagramGraphics& g) {
  const PlotFrame& f = g.Frame();
  g.Adapter().SetViewPort(f.left + 1, f.top + 1, f.right - 1, f.bottom - 1, true);
  g.Adapter().ClearViewPort();
  SetWholeScreen(g);
}

}  // namespace

void DrawClassicLines(const DiagramScene& scene) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const PlotFrame& f = g.Frame();
  gfx.SetColor(g.Colours().line);
  gfx.SetLineStyle(kSolidLine, 0, kNormWidth);
  gfx.Rectangle(f.left, f.top, f.right, f.bottom);
  // The style is set per segment and that of the last one stays in force afterwards, so
  // DrawClassicJoint sets a solid line again.
  for (const DiagramSegment& s : ClassicLinePoints) {
    SetLineStyleOf(gfx, s.style);
    DiagramLine(g, kClassic, s.from, s.to);
  }
}

void DrawPhaseLabels(const DiagramScene& scene) {
  DiagramGraphics& g = scene.graphics;
  g.Adapter().SetColor(g.Colours().label);
  g.Adapter().SetTextJustify(kCenterText, kCenterText);
  for (const PlacedSlot& label : kPhaseLabels) BoxedText(g, label.at.x, label.at.y, scene.text.Slot(label.slot));
}

// Both lines come before the labels, so that the labels lie on top of the line ends. Where points
// coincide, the one drawn later wins, in the order B, A, F, W. P only ends a line and gets no
// label.
void DrawClassicJoint(const DiagramScene& scene) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const JointPoints& j = scene.classicJoint;
  gfx.SetLineStyle(kSolidLine, 0, kNormWidth);
  gfx.SetColor(g.Colours().mix);
  DiagramLine(g, kClassic, j.A, j.B);
  DiagramLine(g, kClassic, j.P, j.F);
  gfx.SetColor(g.Colours().point);
  gfx.SetTextJustify(kCenterText, kCenterText);
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
  BoxedText(g, j.B.x, j.B.y, scene.text.Slot(text_slot::kPointB));
  BoxedText(g, j.A.x, j.A.y, scene.text.Slot(text_slot::kPointA));
  BoxedText(g, j.F.x, j.F.y, scene.text.Slot(text_slot::kPointF));
  BoxedText(g, j.W.x, j.W.y, scene.text.Slot(text_slot::kPointW));
}

void DrawClassicContent(const DiagramScene& scene) {
  DrawClassicLines(scene);
  DrawPhaseLabels(scene);
  DrawClassicJoint(scene);
}

// Clearing first removes the joint's former position, which drawing over it would leave on the
// screen.
void RedrawClassicInterior(const DiagramScene& scene) {
  ClearClassicInterior(scene.graphics);
  DrawClassicContent(scene);
}

void DrawClassicDiagram(const DiagramScene& scene) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const PlotFrame& f = g.Frame();
  gfx.SetColor(g.Colours().line);
  gfx.Rectangle(f.left, f.top, f.right, f.bottom);
  DrawAxes(g, kClassic);
  DrawClassicLines(scene);
  DrawPhaseLabels(scene);

  // Left-aligned text at x = 40 starts at the right-hand edge and runs outward, and bottom-aligned
  // text at y = 30 stands above the top edge. Both rows lie outside the frame, so clearing the
  // interior doesn't touch them.
  gfx.SetTextJustify(kLeftText, kCenterText);
  for (const PlacedNumber& n : kRightEdgeFerrite) DiagramText(g, kClassic, n.at.x, n.at.y, n.text);
  gfx.SetTextJustify(kCenterText, kBottomText);
  for (const PlacedNumber& n : kTopEdgeFerrite) DiagramText(g, kClassic, n.at.x, n.at.y, n.text);

  DrawCaptions(scene);
}

// Zones count from 1 to 4 and the tables from 0. A zone of 0 would turn into a huge index, which
// at() refuses. The polygon outline takes the current colour, so callers set the background colour
// first.
void DrawZone(const DiagramScene& scene, int zone) {
  DiagramGraphics& g = scene.graphics;
  const auto index = static_cast<std::size_t>(zone - 1);
  g.Adapter().SetFillStyle(ZoneFillPatterns.at(index), g.Colours().line);
  const ZoneQuadRange range = ClassicZoneQuadRanges.at(index);
  for (int k = 0; k < range.count; ++k) {
    // Zone 3 takes its quads in a special order, because later ones cover earlier ones. The table
    // gives offsets within the zone: with first = 10, an entry of 2 means quad 12.
    const int inZone = zone == 3 ? Zone3FillOrder[static_cast<std::size_t>(k)] : k;
    const int quadIndex = range.first + inZone;
    const DiagramQuad& quad = ClassicZoneQuads[static_cast<std::size_t>(quadIndex)];
    g.Adapter().FillPoly(ZoneCorners(g.Frame(), quad));
  }
}

// Paints one zone over its neighbours without clearing, then puts the lines, labels and joint,
// which the fill has covered, back on top.
void RaiseZone(const DiagramScene& scene, int zone) {
  SetWholeScreen(scene.graphics);
  scene.graphics.Adapter().SetColor(scene.graphics.Colours().back);
  DrawZone(scene, zone);
  DrawClassicContent(scene);
}

void DrawAllZones(const DiagramScene& scene) {
  ClearClassicInterior(scene.graphics);
  scene.graphics.Adapter().SetColor(scene.graphics.Colours().back);
  // Where zones meet or overlap, the higher number ends up on top; RaiseZone can change that
  // afterwards for a single zone.
  for (int zone = 1; zone <= 4; ++zone) DrawZone(scene, zone);
  DrawClassicContent(scene);
}

}  // namespace dlx
