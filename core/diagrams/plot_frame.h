#pragma once
// The one plot area every diagram is drawn into, laid out once from the screen size and
// the character box, and the mapping of diagram coordinates to screen pixels.

#include <cstdint>

#include "core/diagrams/diagram_kind.h"

namespace dlx {

// One diagram's frame, from the plot area's upper-left corner: the corner opposite it and
// the scale. Each frame holds a whole number of steps.
struct FrameScale {
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::int16_t stepX = 0;  // whole pixels per unit
  std::int16_t stepY = 0;
  double scaleX = 0.0;  // the steps as pixels per unit, used by the mapping
  double scaleY = 0.0;
};

struct PlotFrame {
  std::int16_t left = 0;
  std::int16_t top = 0;
  // The classic frame's corner, which the classic screen and the zone view draw in and the
  // vertical captions of every screen are centred on.
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  PerDiagram<FrameScale> diagrams;

  const FrameScale& Of(DiagramKind kind) const { return diagrams[kind]; }
};

// What the layout measures on the graphics screen with the diagrams' text style.
struct PlotTextMetrics {
  int maxY = 0;          // GetMaxY
  int charHeightPx = 0;  // TextHeight("M")
  int charWidthPx = 0;   // TextWidth("M")
  int width28Px = 0;     // TextWidth("28")
  int width100Px = 0;    // TextWidth(" 100")
};

// The 8 x 8 default font, every character 8 pixels wide.
constexpr PlotTextMetrics DefaultFontMetrics(int maxY) { return {maxY, 8, 8, 16, 32}; }

PlotFrame LayoutPlotFrame(int x0, int y0, int x1, int y1, const PlotTextMetrics& metrics);

struct ScreenPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;

  friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

ScreenPoint ToScreen(const PlotFrame& frame, DiagramKind kind, double x, double y);
// Relative to the upper-left corner of the diagram's frame; meant for every diagram but
// the classic.
ScreenPoint ToFrame(const PlotFrame& frame, DiagramKind kind, double x, double y);
// The classic diagram's absolute mapping of one coordinate.
std::int16_t ToScreenX(const PlotFrame& frame, double x);
std::int16_t ToScreenY(const PlotFrame& frame, double y);

}  // namespace dlx
