#include "screens/diagrams/diagram_axes.h"

#include <string>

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

KindAxes AxesOf(const PlotFrame& f, DiagramKind kind) {
  switch (kind) {
    case DiagramKind::DeLong: return {{10, 21, 1, false}, {16, 27, 1, false}, f.deLongStepX, f.deLongStepY};
    case DiagramKind::Wrc1992: return {{9, 18, 1, false}, {17, 31, 1, false}, f.wrcStepX, f.wrcStepY};
    case DiagramKind::Classic: break;
  }
  return {{0, 29, 10, true}, {0, 39, 10, true}, f.classicStepX, f.classicStepY};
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
  switch (kind) {
    case DiagramKind::DeLong: return {frame.deLongRight, frame.deLongBottom};
    case DiagramKind::Wrc1992: return {frame.wrcRight, frame.wrcBottom};
    case DiagramKind::Classic: break;
  }
  return {frame.right, frame.bottom};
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
