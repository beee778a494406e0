#pragma once
// The computation of the result screen: the joint on all three diagrams, filling WeldResult.

#include "core/text/lang_text.h"
#include "core/weld/equivalents.h"
#include "core/weld/classification.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"

namespace dlx {

// What the evaluation found besides the texts. When the classic weld point lies in no phase
// field (phaseField 0, "outside") only classicPoints is set.
struct JointEvaluation {
  JointPoints classicPoints;
  int phaseField = 0;
  ClassicFerrite classicFerrite;
  bool inHexagon = false;
  ZoneSet zones{};
  DeLongFerriteResult deLong;
  WrcFerriteResult wrc;

  bool Outside() const { return phaseField == 0; }
};

// The names of the three members must not be empty. When outside, `result` holds the joint
// copy and empty phase and zone texts; its other fields keep their previous values.
JointEvaluation EvaluateJoint(const WeldSetup& setup, const LangText& text, WeldResult& result);

// The three members' contents as doubles, for callers that evaluate the same materials
// many times and convert them once.
struct JointContents {
  Contents A;
  Contents B;
  Contents F;
};
JointContents ContentsOf(const WeldSetup& setup);
// As above; `contents` are those of the setup's three compositions.
JointEvaluation EvaluateJoint(const WeldSetup& setup, const JointContents& contents, const LangText& text,
                              WeldResult& result);

}  // namespace dlx
