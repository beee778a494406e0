#include "screens/diagrams/diagram_axes.h"

#include <string>

#include "core/diagrams/diagram_windows.h"
#include "screens/diagrams/diagram_drawings.h"

namespace dlx {

namespace {

struct AxisPlan {
  int firstUnit = 0;
  int lastUnit = 0;          // stepped through up to here
  int labelEvery = 1;        // ticks and numbers only at multiples of this
  bool closingMark = false;  // the classic axes end with a mark of their own at the frame edge
};

struct KindAxes {
  AxisPlan y;
  AxisPlan x;
  int stepX = 0;
  int stepY = 0;
};

// The window's units from its lower to its upper edge, that edge left to the closing mark.
AxisPlan PlanOf(double low, double high, const DiagramDrawing& drawing) {
  const int last = static_cast<int>(high) - (drawing.closingMark ? 1 : 0);
  return {static_cast<int>(low), last, drawing.labelEvery, drawing.closingMark};
}

KindAxes AxesOf(const PlotFrame& f, DiagramKind kind) {
  const DiagramWindow& w = WindowOf(kind);
  const DiagramDrawing& drawing = kDrawings[kind];
  const FrameScale& scale = f.Of(kind);
  return {PlanOf(w.yMin, w.yMax, drawing), PlanOf(w.xMin, w.xMax, drawing), scale.stepX, scale.stepY};
}

// The y-axis numbers are right-aligned in two characters.
std::string YNumber(int value) {
  std::string s = std::to_string(value);
  return s.size() < 2 ? " " + s : s;
}

void YMark(GraphicsAdapter& gfx, int left, int y, int value) {
  gfx.Line(left - 3, y, left + 3, y);
  gfx.OutTextXY(left - 5, y, YNumber(value));
}

void XMark(GraphicsAdapter& gfx, int x, int frameBottom, int charHeight, int value) {
  gfx.Line(x, frameBottom + 2, x, frameBottom - 2);
  gfx.OutTextXY(x, frameBottom + charHeight + 5, std::to_string(value));
}

}  // namespace

FrameCorner FrameCornerOf(const PlotFrame& frame, DiagramKind kind) {
  const FrameScale& scale = frame.Of(kind);
  return {scale.right, scale.bottom};
}

void DrawAxes(DiagramGraphics& graphics, DiagramKind kind) {
  GraphicsAdapter& gfx = graphics.Adapter();
  const PlotFrame& f = graphics.Frame();
  const FrameCorner corner = FrameCornerOf(f, kind);
  const KindAxes axes = AxesOf(f, kind);
  const int h = graphics.CharHeight();
  gfx.SetLineStyle(kSolidLine, 0, kNormWidth);

  gfx.SetTextJustify(kRightText, kCenterText);
  for (int unit = axes.y.firstUnit; unit <= axes.y.lastUnit; ++unit) {
    if (unit % axes.y.labelEvery != 0) continue;
    YMark(gfx, f.left, corner.bottom - (unit - axes.y.firstUnit) * axes.stepY, unit);
  }
  if (axes.y.closingMark) YMark(gfx, f.left, f.top, axes.y.lastUnit + 1);

  gfx.SetTextJustify(kCenterText, kBottomText);
  for (int unit = axes.x.firstUnit; unit <= axes.x.lastUnit; ++unit) {
    if (unit % axes.x.labelEvery != 0) continue;
    XMark(gfx, f.left + (unit - axes.x.firstUnit) * axes.stepX, corner.bottom, h, unit);
  }
  if (axes.x.closingMark) {
    gfx.Line(corner.right, corner.bottom + 2, corner.right, f.top);
    gfx.OutTextXY(corner.right, corner.bottom + h + 5, std::to_string(axes.x.lastUnit + 1));
  }
}

}  // namespace dlx
