#pragma once
// The evaluation of a joint: every number that the result screen, the diagram screens, the
// report, the scan and dlx_calc show, all from the joint alone.

#include <array>
#include <cstddef>

#include "core/diagrams/diagram_geometry.h"
#include "core/diagrams/diagram_kind.h"
#include "core/materials/composition.h"
#include "core/weld/classification.h"
#include "core/weld/weld_setup.h"

namespace dlx {

struct EvaluatedJoint {
  Composition baseA;
  Composition baseB;
  Composition filler;
  double shareB = 0.0;
  double dilution = 0.0;
  friend bool operator==(const EvaluatedJoint&, const EvaluatedJoint&) = default;
};

struct PittingIndices {
  double n16 = 0.0;  // PittingIndex16N
  double n27 = 0.0;  // PittingIndex27N
  friend bool operator==(const PittingIndices&, const PittingIndices&) = default;
};

// The rows of the pitting and equivalents tables: A, B, F, then the weld metal.
enum class Member { kA, kB, kF, kWeld };
inline constexpr std::array<Member, 4> kMembers = {Member::kA, Member::kB, Member::kF, Member::kWeld};

// The joint in one diagram.
struct DiagramResult {
  JointPoints points;
  FerriteReading ferrite;  // at the weld point W
  // Of the weld composition; W is mixed from the members' equivalents instead and may
  // differ in the last bit. 0 when outside.
  DiagramPoint weldEquivalents;
  friend bool operator==(const DiagramResult&, const DiagramResult&) = default;
};

struct WeldResult {
  EvaluatedJoint joint;
  PerDiagram<DiagramResult> diagrams;
  // Where the classic weld point lies: the classic diagram decides whether a front end
  // shows the weld metal at all. Phase field 0 outside the diagram.
  int phaseField = 0;
  bool inHexagon = false;
  ZoneSet zones{};
  // Mixed element by element and stored through Real48; 0 when outside.
  Composition weldComposition;
  std::array<PittingIndices, kMembers.size()> pitting{};  // by Member

  // Outside, no front end shows anything but the points.
  bool Outside() const { return phaseField == 0; }
  const JointPoints& Points(DiagramKind kind) const { return diagrams[kind].points; }
  const FerriteReading& Ferrite(DiagramKind kind) const { return diagrams[kind].ferrite; }
  // A, B and F as plotted; the weld metal from its composition.
  DiagramPoint Equivalents(DiagramKind kind, Member member) const;
  const Composition& CompositionOf(Member member) const;
  const PittingIndices& Pitting(Member member) const { return pitting[static_cast<std::size_t>(member)]; }

  friend bool operator==(const WeldResult&, const WeldResult&) = default;
};

}  // namespace dlx
