#pragma once
// The small drawing calls every diagram picture is made of: a line between two diagram points
// and a text at a diagram point, absolute or relative to the diagram's frame, and a text on a
// cleared box for the classic diagram. They draw with whatever colour, line style and text
// justification the caller has set.

#include <string_view>

#include "core/diagrams/diagram_geometry.h"
#include "core/diagrams/diagram_kind.h"
#include "screens/diagrams/diagram_graphics.h"

namespace dlx {

// Absolute screen pixels, for a viewport at the screen's origin.
void DiagramLine(DiagramGraphics& graphics, DiagramKind kind, DiagramPoint a, DiagramPoint b);
void DiagramLine(DiagramGraphics& graphics, DiagramKind kind, double x1, double y1, double x2, double y2);
// Texts longer than 80 characters are cut to 80.
void DiagramText(DiagramGraphics& graphics, DiagramKind kind, double x, double y, std::string_view text);

// Relative to the upper-left corner of the frame of any diagram but the classic, for a
// viewport set to that frame: clipping cuts off what falls outside the diagram's window.
void FrameLine(DiagramGraphics& graphics, DiagramKind kind, DiagramPoint a, DiagramPoint b);
void FrameText(DiagramGraphics& graphics, DiagramKind kind, double x, double y, std::string_view text);

// Classic diagram only: clears a box of TextWidth(text) / 2 + 2 by H / 2 + 1 pixels either
// side of the point, then writes the text there. Leaves the viewport at the whole screen.
void BoxedText(DiagramGraphics& graphics, double x, double y, std::string_view text);

// The viewport every drawing works in: the whole screen, clipping on.
void SetWholeScreen(DiagramGraphics& graphics);

}  // namespace dlx
