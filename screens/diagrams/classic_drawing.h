#pragma once
// The classic constitution diagram: frame, axes, lines, phase-field names, iso-ferrite
// numbers and captions; the joint on it; and the hatched zones. Each drawing leaves the
// graphics settings it used as they are.

#include "screens/diagrams/diagram_scene.h"

namespace dlx {

// The complete diagram, without the joint.
void DrawClassicDiagram(const DiagramScene& scene);
// Frame and segments; the dashed thick style of the hexagon stays set.
void DrawClassicLines(const DiagramScene& scene);
// The eight phase-field names on cleared boxes.
void DrawPhaseLabels(const DiagramScene& scene);
// Mixing lines A-B and P-F and the labels of B, A, F and W (P has none).
void DrawClassicJoint(const DiagramScene& scene);
// Lines, phase-field names, then the joint.
void DrawClassicContent(const DiagramScene& scene);
// Clears the inside of the classic frame and draws its content again.
void RedrawClassicInterior(const DiagramScene& scene);

// Zones are numbered 1 to 4. The outline of each filled quadrilateral is drawn in the
// current colour and line style; the callers set the background colour first.
void DrawZone(const DiagramScene& scene, int zone);
// The zone again over the picture, so it shows where zones overlap; then the content.
void RaiseZone(const DiagramScene& scene, int zone);
// The inside of the frame cleared, zones 1 to 4 hatched, then the content on top.
void DrawAllZones(const DiagramScene& scene);

}  // namespace dlx
