#pragma once
// The joint on every diagram: the one computation behind every front end.

#include "core/weld/equivalents.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"

namespace dlx {

// The names of the members take no part. For a weld point outside the classic diagram the
// weld metal is not mixed (its composition, equivalents and pitting indices stay 0), as no
// front end shows it there: the mixture of absurd ratios from a hand-edited DILUMIX.DFT
// could lie beyond the stored number format.
WeldResult EvaluateJoint(const WeldSetup& setup);

// The three members' contents as doubles, for callers that evaluate the same materials
// many times and convert them once.
struct JointContents {
  Contents A;
  Contents B;
  Contents F;
};
JointContents ContentsOf(const WeldSetup& setup);
// As above; `contents` are those of the setup's three compositions.
WeldResult EvaluateJoint(const WeldSetup& setup, const JointContents& contents);

// Mixes the weld metal, its equivalents and pitting indices into `result`, which EvaluateJoint
// leaves out outside the classic diagram: for a caller that gives them there too (they do not
// depend on the diagram) and whose ratios lie within 0 to 1.
void AddWeldMetal(const WeldSetup& setup, const JointContents& contents, WeldResult& result);

}  // namespace dlx
