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
enum class Member { A, B, F, Weld };
inline constexpr std::array<Member, 4> kMembers = {Member::A, Member::B, Member::F, Member::Weld};

struct WeldResult {
  EvaluatedJoint joint;
  JointPoints classicPoints;
  JointPoints deLongPoints;
  JointPoints wrcPoints;
  int phaseField = 0;  // of the classic weld point; 0 outside the diagram
  ClassicFerrite classicFerrite;
  bool inHexagon = false;
  ZoneSet zones{};
  DeLongFerriteResult deLong;
  WrcFerriteResult wrc;
  // Mixed element by element and stored through Real48; 0 when outside. Its equivalents,
  // by DiagramKind, are those of the table beside it; the weld points W are mixed from the
  // members' equivalents instead and may differ in the last bit.
  Composition weldComposition;
  std::array<DiagramPoint, 3> weldEquivalents{};
  std::array<PittingIndices, kMembers.size()> pitting{};  // by Member

  // Outside, no front end shows anything but the points.
  bool Outside() const { return phaseField == 0; }
  const JointPoints& Points(DiagramKind kind) const;
  // A, B and F as plotted; the weld metal from its composition.
  DiagramPoint Equivalents(DiagramKind kind, Member member) const;
  const Composition& CompositionOf(Member member) const;
  const PittingIndices& Pitting(Member member) const { return pitting[static_cast<std::size_t>(member)]; }

  friend bool operator==(const WeldResult&, const WeldResult&) = default;
};

}  // namespace dlx
