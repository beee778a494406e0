/*
 * Computes a whole joint: the points of the members in each diagram, the ferrite at the weld
 * point, the classic structure there and the pitting indices. EvaluateJoint fills a WeldResult in
 * that order and calls AddWeldMetal last, only for a weld inside the classic diagram. The
 * accessors then pick a member's values from the result.
 */
#include "core/weld/evaluate_joint.h"

#include "core/weld/classification.h"
#include "core/weld/diagram_table.h"
#include "core/weld/mixing.h"

namespace dlx {

namespace {

JointPoints PointsIn(DiagramKind kind, const JointContents& m, const WeldSetup& s) {
  return MakeJointPoints(kind, m.A, m.B, m.F, s.shareB, s.dilution);
}

PittingIndices PittingOf(const Contents& c) { return {PittingIndex16N(c), PittingIndex27N(c)}; }

}  // namespace

DiagramPoint WeldResult::Equivalents(DiagramKind kind, Member member) const {
  const JointPoints& points = Points(kind);
  switch (member) {
    case Member::kA: return points.A;
    case Member::kB: return points.B;
    case Member::kF: return points.F;
    case Member::kWeld: break;
  }
  // The weld's equivalents come from its mixed composition, not from point W, and stay 0 until
  // AddWeldMetal has run.
  return diagrams[kind].weldEquivalents;
}

const Composition& WeldResult::CompositionOf(Member member) const {
  switch (member) {
    case Member::kA: return joint.baseA;
    case Member::kB: return joint.baseB;
    case Member::kF: return joint.filler;
    case Member::kWeld: break;
  }
  return weldComposition;
}

JointContents ContentsOf(const WeldSetup& setup) {
  return {ToContents(setup.baseA.composition), ToContents(setup.baseB.composition),
          ToContents(setup.filler.composition)};
}

WeldResult EvaluateJoint(const WeldSetup& setup) { return EvaluateJoint(setup, ContentsOf(setup)); }

WeldResult EvaluateJoint(const WeldSetup& setup, const JointContents& m) {
  WeldResult r;
  r.joint = {setup.baseA.composition, setup.baseB.composition, setup.filler.composition, setup.shareB, setup.dilution};

  for (const DiagramFacts& facts : kDiagrams.items) {
    DiagramResult& d = r.diagrams[facts.kind];
    d.points = PointsIn(facts.kind, m, setup);
    d.ferrite = facts.read(d.points.W.x, d.points.W.y);
  }
  // Valid only after the loop has filled the classic points.
  const DiagramPoint& w = r.Points(DiagramKind::kClassic).W;
  r.phaseField = ClassicPhaseField(w.x, w.y);
  r.inHexagon = InClassicHexagon(w.x, w.y);
  r.zones = ClassicZones(w.x, w.y);

  // In the order of Member, as AddWeldMetal writes the last entry by index.
  r.pitting = {PittingOf(m.A), PittingOf(m.B), PittingOf(m.F), {}};
  if (!r.Outside()) AddWeldMetal(setup, m, r);
  return r;
}

void AddWeldMetal(const WeldSetup& setup, const JointContents& m, WeldResult& r) {
  r.weldComposition = ToComposition(MixContents(m.A, m.B, m.F, setup.shareB, setup.dilution));
  // Converted back from the stored form, so equivalents and indices belong to exactly the
  // composition kept in the result.
  const Contents weld = ToContents(r.weldComposition);
  for (const DiagramKind kind : kDiagramKinds) r.diagrams[kind].weldEquivalents = EquivalentPoint(kind, weld);
  r.pitting[static_cast<std::size_t>(Member::kWeld)] = PittingOf(weld);
}

}  // namespace dlx
