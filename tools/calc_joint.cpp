#include "tools/calc_joint.h"

namespace dlx {

void ComputeJoint(const WeldSetup& setup, const JointContents& contents, const LangText& text, CalcResult& out) {
  out.evaluation = EvaluateJoint(setup, contents);
  if (out.evaluation.Outside()) AddWeldMetal(setup, contents, out.evaluation);
  out.texts = ResultTextsOf(out.evaluation, text);
}

}  // namespace dlx
