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

struct KindScale {
  double scaleX;
  double scaleY;
  int bottom;
};

KindScale ScaleOf(const PlotFrame& frame, DiagramKind kind) {
  switch (kind) {
    case DiagramKind::DeLong: return {frame.deLongScaleX, frame.deLongScaleY, frame.deLongBottom};
    case DiagramKind::Wrc1992: return {frame.wrcScaleX, frame.wrcScaleY, frame.wrcBottom};
    case DiagramKind::Classic: break;
  }
  return {frame.classicScaleX, frame.classicScaleY, frame.bottom};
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
  f.classicStepX = Pixel((right - left) / 40);
  f.classicStepY = Pixel((bottom - top) / 30);
  f.deLongStepX = Pixel((right - left) / 11);
  f.deLongStepY = Pixel((bottom - top) / 11);
  f.wrcStepX = Pixel((right - left) / 14);
  f.wrcStepY = Pixel((bottom - top) / 9);
  // Each frame holds a whole number of steps, so every axis unit falls on a whole pixel.
  f.deLongBottom = Pixel(top + 11 * f.deLongStepY);
  f.deLongRight = Pixel(left + 11 * f.deLongStepX);
  f.wrcBottom = Pixel(top + 9 * f.wrcStepY);
  f.wrcRight = Pixel(left + 14 * f.wrcStepX);
  f.bottom = Pixel(top + 30 * f.classicStepY);
  f.right = Pixel(left + 40 * f.classicStepX);
  f.classicScaleX = (f.right - f.left) / 40.0;
  f.classicScaleY = (f.bottom - f.top) / 30.0;
  f.deLongScaleX = (f.deLongRight - f.left) / 11.0;
  f.deLongScaleY = (f.deLongBottom - f.top) / 11.0;
  f.wrcScaleX = (f.wrcRight - f.left) / 14.0;
  f.wrcScaleY = (f.wrcBottom - f.top) / 9.0;
  return f;
}

ScreenPoint ToScreen(const PlotFrame& frame, DiagramKind kind, double x, double y) {
  const DiagramWindow& w = WindowOf(kind);
  const KindScale s = ScaleOf(frame, kind);
  return {RoundToPixel(frame.left + std::round((x - w.xMin) * s.scaleX)),
          RoundToPixel(s.bottom - std::round((y - w.yMin) * s.scaleY))};
}

ScreenPoint ToFrame(const PlotFrame& frame, DiagramKind kind, double x, double y) {
  const DiagramWindow& w = WindowOf(kind);
  const KindScale s = ScaleOf(frame, kind);
  return {RoundToPixel(std::round((x - w.xMin) * s.scaleX)),
          RoundToPixel((s.bottom - frame.top) - std::round((y - w.yMin) * s.scaleY))};
}

std::int16_t ToScreenX(const PlotFrame& frame, double x) { return ToScreen(frame, DiagramKind::Classic, x, 0.0).x; }

std::int16_t ToScreenY(const PlotFrame& frame, double y) { return ToScreen(frame, DiagramKind::Classic, 0.0, y).y; }

}  // namespace dlx
