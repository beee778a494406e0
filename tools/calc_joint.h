#pragma once
// One joint evaluated for dlx_calc: what the result screen computes, plus the numbers that
// the screen shows only as texts.

#include <array>

#include "core/text/lang_text.h"
#include "core/weld/evaluate_joint.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"

namespace dlx {

struct CalcResult {
  JointEvaluation evaluation;
  WeldResult result;
  // By DiagramKind; set also when the weld point is outside, unlike the WeldResult.
  std::array<JointPoints, 3> points{};
  // PittingIndex16N and PittingIndex27N of A, B, F and the weld metal.
  std::array<std::array<double, 2>, 4> pitting{};
  // Chromium and nickel equivalents of the weld-metal composition, by DiagramKind.
  std::array<DiagramPoint, 3> weldEquivalents{};
};

// `contents` are those of the setup's three compositions.
void ComputeJoint(const WeldSetup& setup, const JointContents& contents, const LangText& text, CalcResult& out);

}  // namespace dlx
