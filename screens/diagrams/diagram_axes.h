#pragma once
// The axis ticks and numbers of every diagram, from its window and its drawing's plan.

#include "core/diagrams/diagram_kind.h"
#include "screens/diagrams/diagram_graphics.h"

namespace dlx {

// The corner of a diagram's frame opposite (left, top).
struct FrameCorner {
  int right = 0;
  int bottom = 0;
};
FrameCorner FrameCornerOf(const PlotFrame& frame, DiagramKind kind);

// The y axis right-justified and vertically centred, then the x axis centred and
// bottom-justified, in the current colour, solid normal; the x axis's justification stays.
void DrawAxes(DiagramGraphics& graphics, DiagramKind kind);

}  // namespace dlx
