#include "tools/calc_joint.h"

#include "core/weld/equivalents.h"
#include "core/weld/mixing.h"

namespace dlx {

namespace {

std::array<double, 2> Pitting(const Contents& c) { return {PittingIndex16N(c), PittingIndex27N(c)}; }

}  // namespace

void ComputeJoint(const WeldSetup& setup, const JointContents& c, const LangText& text, CalcResult& out) {
  out.evaluation = EvaluateJoint(setup, c, text, out.result);
  out.points[0] = out.evaluation.classicPoints;
  if (out.evaluation.Outside()) {
    out.points[1] = MakeJointPoints(DiagramKind::DeLong, c.A, c.B, c.F, setup.shareB, setup.dilution);
    out.points[2] = MakeJointPoints(DiagramKind::Wrc1992, c.A, c.B, c.F, setup.shareB, setup.dilution);
    return;
  }
  out.points[1] = out.result.deLongPoints;
  out.points[2] = out.result.wrcPoints;
  const Contents weld = ToContents(out.result.weldComposition);
  out.pitting = {Pitting(c.A), Pitting(c.B), Pitting(c.F), Pitting(weld)};
  for (const DiagramKind kind : {DiagramKind::Classic, DiagramKind::DeLong, DiagramKind::Wrc1992}) {
    out.weldEquivalents[static_cast<std::size_t>(kind)] = EquivalentPoint(kind, weld);
  }
}

}  // namespace dlx
