#pragma once
// The joint being studied: two base materials, a filler and the two mixing ratios.

#include <string>

#include "core/diagrams/diagram_geometry.h"
#include "core/materials/composition.h"
#include "core/materials/material_table.h"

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

// The member of the joint that a role names.
inline MaterialSlot& SlotFor(WeldSetup& setup, MaterialRole role) {
  switch (role) {
    case MaterialRole::kBaseA: return setup.baseA;
    case MaterialRole::kBaseB: return setup.baseB;
    case MaterialRole::kFiller: break;
  }
  return setup.filler;
}

// The five points of a joint in one diagram: A, B, the base-metal mix P, F, the weld metal W.
struct JointPoints {
  DiagramPoint A;
  DiagramPoint B;
  DiagramPoint P;
  DiagramPoint F;
  DiagramPoint W;
  friend bool operator==(const JointPoints&, const JointPoints&) = default;
};

}  // namespace dlx
