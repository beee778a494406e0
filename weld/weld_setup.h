#pragma once
// The joint being studied: two base materials, a filler and the two mixing ratios.

#include <string>

#include "diagrams/diagram_geometry.h"
#include "materials/composition.h"

namespace dlx {

inline constexpr std::size_t kSlotNameLength = 80;

struct MaterialSlot {
  std::string name;  // up to 80 characters; empty means no material chosen
  Composition composition;
};

struct WeldSetup {
  MaterialSlot baseA;
  MaterialSlot baseB;
  MaterialSlot filler;
  double shareB = 0.5;    // fraction of base material B in the molten base metal
  double dilution = 0.3;  // fraction of base metal in the weld metal
};

// The five points of a joint in one diagram: A, B, the base-metal mix P, F, the weld metal W.
struct JointPoints {
  DiagramPoint A;
  DiagramPoint B;
  DiagramPoint P;
  DiagramPoint F;
  DiagramPoint W;
};

}  // namespace dlx
