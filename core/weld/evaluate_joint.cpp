#include "core/weld/evaluate_joint.h"

#include "core/weld/classification.h"
#include "core/weld/mixing.h"

namespace dlx {

namespace {

JointPoints PointsIn(DiagramKind kind, const JointContents& m, const WeldSetup& s) {
  return MakeJointPoints(kind, m.A, m.B, m.F, s.shareB, s.dilution);
}

PittingIndices PittingOf(const Contents& c) { return {PittingIndex16N(c), PittingIndex27N(c)}; }

}  // namespace

const JointPoints& WeldResult::Points(DiagramKind kind) const {
  switch (kind) {
    case DiagramKind::DeLong: return deLongPoints;
    case DiagramKind::Wrc1992: return wrcPoints;
    case DiagramKind::Classic: break;
  }
  return classicPoints;
}

DiagramPoint WeldResult::Equivalents(DiagramKind kind, Member member) const {
  const JointPoints& points = Points(kind);
  switch (member) {
    case Member::A: return points.A;
    case Member::B: return points.B;
    case Member::F: return points.F;
    case Member::Weld: break;
  }
  return weldEquivalents[static_cast<std::size_t>(kind)];
}

const Composition& WeldResult::CompositionOf(Member member) const {
  switch (member) {
    case Member::A: return joint.baseA;
    case Member::B: return joint.baseB;
    case Member::F: return joint.filler;
    case Member::Weld: break;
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

  r.classicPoints = PointsIn(DiagramKind::Classic, m, setup);
  const DiagramPoint& w = r.classicPoints.W;
  r.phaseField = ClassicPhaseField(w.x, w.y);
  r.classicFerrite = ClassicFerritePercent(w.x, w.y);
  r.inHexagon = InClassicHexagon(w.x, w.y);
  r.zones = ClassicZones(w.x, w.y);

  r.deLongPoints = PointsIn(DiagramKind::DeLong, m, setup);
  r.deLong = DeLongFerrite(r.deLongPoints.W.x, r.deLongPoints.W.y);
  r.wrcPoints = PointsIn(DiagramKind::Wrc1992, m, setup);
  r.wrc = Wrc1992FerriteNumber(r.wrcPoints.W.x, r.wrcPoints.W.y);

  r.pitting = {PittingOf(m.A), PittingOf(m.B), PittingOf(m.F), {}};
  if (r.Outside()) return r;
  r.weldComposition = ToComposition(MixContents(m.A, m.B, m.F, setup.shareB, setup.dilution));
  const Contents weld = ToContents(r.weldComposition);
  for (const DiagramKind kind : {DiagramKind::Classic, DiagramKind::DeLong, DiagramKind::Wrc1992}) {
    r.weldEquivalents[static_cast<std::size_t>(kind)] = EquivalentPoint(kind, weld);
  }
  r.pitting[static_cast<std::size_t>(Member::Weld)] = PittingOf(weld);
  return r;
}

}  // namespace dlx
