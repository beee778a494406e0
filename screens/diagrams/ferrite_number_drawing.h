#pragma once
// The DeLong and WRC-1992 diagrams: frame, axes, iso-FN lines, field labels without boxes,
// FN numbers and captions. Each drawing leaves the graphics settings it used as they are.

#include "screens/diagrams/diagram_scene.h"

namespace dlx {

void DrawDeLongDiagram(const DiagramScene& scene);
// Frame, segments, then the field labels with the justification the caller left.
void DrawDeLongLines(const DiagramScene& scene);

void DrawWrcDiagram(const DiagramScene& scene);
// The three thick lines, frame, iso-FN lines, then the mode labels with the justification
// the caller left.
void DrawWrcLines(const DiagramScene& scene);

}  // namespace dlx
