#include "core/diagrams/plot_frame.h"

#include <cmath>
#include <limits>

#include "core/diagrams/diagram_windows.h"

namespace dlx {

namespace {

std::int16_t Pixel(int value) { return static_cast<std::int16_t>(value); }

int BottomMarginLines(int maxY) {
  if (maxY > 350) return 9;
  if (maxY > 200) return 8;
  return 7;
}

// Rounded half away from zero. A point so far outside a window that its pixel leaves the
// 16-bit range is held at the range's end, so it still lies off screen on the right side
// instead of wrapping round to a pixel inside the picture; NaN, which no composition
// yields, goes to the low end.
std::int16_t RoundToPixel(double value) {
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  if (!(value >= kLow)) return std::numeric_limits<std::int16_t>::min();
  if (value >= kHigh) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(std::lround(value));
}

// Each frame holds a whole number of steps, so every axis unit falls on a whole pixel.
FrameScale ScaleIn(int left, int top, int right, int bottom, const DiagramWindow& window) {
  const int unitsX = static_cast<int>(window.xMax - window.xMin);
  const int unitsY = static_cast<int>(window.yMax - window.yMin);
  FrameScale s;
  s.stepX = Pixel((right - left) / unitsX);
  s.stepY = Pixel((bottom - top) / unitsY);
  s.right = Pixel(left + unitsX * s.stepX);
  s.bottom = Pixel(top + unitsY * s.stepY);
  s.scaleX = (s.right - left) / static_cast<double>(unitsX);
  s.scaleY = (s.bottom - top) / static_cast<double>(unitsY);
  return s;
}

}  // namespace

PlotFrame LayoutPlotFrame(int x0, int y0, int x1, int y1, const PlotTextMetrics& metrics) {
  PlotFrame f;
  const int left = x0 + 4 * metrics.width28Px;
  const int right = x1 - metrics.width100Px - 2 * metrics.charWidthPx;
  const int top = y0 + 3 * metrics.charHeightPx;
  const int bottom = y1 - BottomMarginLines(metrics.maxY) * metrics.charHeightPx;
  f.left = Pixel(left);
  f.top = Pixel(top);
  for (const DiagramKind kind : kDiagramKinds) f.diagrams[kind] = ScaleIn(left, top, right, bottom, WindowOf(kind));
  f.right = f.Of(DiagramKind::kClassic).right;
  f.bottom = f.Of(DiagramKind::kClassic).bottom;
  return f;
}

ScreenPoint ToScreen(const PlotFrame& frame, DiagramKind kind, double x, double y) {
  const DiagramWindow& w = WindowOf(kind);
  const FrameScale& s = frame.Of(kind);
  return {RoundToPixel(frame.left + std::round((x - w.xMin) * s.scaleX)),
          RoundToPixel(s.bottom - std::round((y - w.yMin) * s.scaleY))};
}

ScreenPoint ToFrame(const PlotFrame& frame, DiagramKind kind, double x, double y) {
  const DiagramWindow& w = WindowOf(kind);
  const FrameScale& s = frame.Of(kind);
  return {RoundToPixel(std::round((x - w.xMin) * s.scaleX)),
          RoundToPixel((s.bottom - frame.top) - std::round((y - w.yMin) * s.scaleY))};
}

std::int16_t ToScreenX(const PlotFrame& frame, double x) { return ToScreen(frame, DiagramKind::kClassic, x, 0.0).x; }

std::int16_t ToScreenY(const PlotFrame& frame, double y) { return ToScreen(frame, DiagramKind::kClassic, 0.0, y).y; }

}  // namespace dlx
