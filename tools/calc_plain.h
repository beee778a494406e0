#pragma once
// What the result screen shows, as readable lines.

#include <array>
#include <string>

#include "core/text/lang_text.h"
#include "tools/calc_joint.h"

namespace dlx {

void AppendPlain(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, const LangText& text,
                 std::string& out);

}  // namespace dlx
