#pragma once
// One joint evaluated for dlx_calc: the evaluation the result screen shows and its texts.

#include "core/text/lang_text.h"
#include "core/weld/evaluate_joint.h"
#include "core/weld/result_texts.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"

namespace dlx {

struct CalcResult {
  WeldResult evaluation;
  ResultTexts texts;
};

// `contents` are those of the setup's three compositions.
void ComputeJoint(const WeldSetup& setup, const JointContents& contents, const LangText& text, CalcResult& out);

}  // namespace dlx
