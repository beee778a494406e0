#include "screens/diagrams/plot_primitives.h"

#include <algorithm>

namespace dlx {

namespace {

constexpr std::size_t kMaxTextLength = 80;

std::string_view Cut(std::string_view text) { return text.substr(0, std::min(text.size(), kMaxTextLength)); }

}  // namespace

void SetWholeScreen(DiagramGraphics& graphics) {
  graphics.Adapter().SetViewPort(0, 0, graphics.MaxX(), graphics.MaxY(), true);
}

void DiagramLine(DiagramGraphics& graphics, DiagramKind kind, DiagramPoint a, DiagramPoint b) {
  const ScreenPoint from = ToScreen(graphics.Frame(), kind, a.x, a.y);
  const ScreenPoint to = ToScreen(graphics.Frame(), kind, b.x, b.y);
  graphics.Adapter().Line(from.x, from.y, to.x, to.y);
}

void DiagramLine(DiagramGraphics& graphics, DiagramKind kind, double x1, double y1, double x2, double y2) {
  DiagramLine(graphics, kind, DiagramPoint{x1, y1}, DiagramPoint{x2, y2});
}

void DiagramText(DiagramGraphics& graphics, DiagramKind kind, double x, double y, std::string_view text) {
  const ScreenPoint at = ToScreen(graphics.Frame(), kind, x, y);
  graphics.Adapter().OutTextXY(at.x, at.y, Cut(text));
}

void FrameLine(DiagramGraphics& graphics, DiagramKind kind, DiagramPoint a, DiagramPoint b) {
  const ScreenPoint from = ToFrame(graphics.Frame(), kind, a.x, a.y);
  const ScreenPoint to = ToFrame(graphics.Frame(), kind, b.x, b.y);
  graphics.Adapter().Line(from.x, from.y, to.x, to.y);
}

void FrameText(DiagramGraphics& graphics, DiagramKind kind, double x, double y, std::string_view text) {
  const ScreenPoint at = ToFrame(graphics.Frame(), kind, x, y);
  graphics.Adapter().OutTextXY(at.x, at.y, Cut(text));
}

void BoxedText(DiagramGraphics& graphics, double x, double y, std::string_view text) {
  GraphicsAdapter& gfx = graphics.Adapter();
  text = Cut(text);
  const ScreenPoint at = ToScreen(graphics.Frame(), DiagramKind::kClassic, x, y);
  const int halfWidth = gfx.TextWidth(text) / 2 + 2;
  const int halfHeight = graphics.CharHeight() / 2 + 1;
  // A label near or beyond the screen's edge (a joint point outside the classic window) gets
  // the part of its box that lies on the screen. A box reaching off the screen would be
  // refused as a viewport, and the clear would then wipe the whole screen instead.
  const int left = std::max(at.x - halfWidth, 0);
  const int top = std::max(at.y - halfHeight, 0);
  const int right = std::min(at.x + halfWidth, graphics.MaxX());
  const int bottom = std::min(at.y + halfHeight, graphics.MaxY());
  if (left <= right && top <= bottom) {
    gfx.SetViewPort(left, top, right, bottom, true);
    gfx.ClearViewPort();
  }
  SetWholeScreen(graphics);
  gfx.OutTextXY(at.x, at.y, text);
}

}  // namespace dlx
