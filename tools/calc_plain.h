#pragma once
// What the result screen shows, as readable lines.

#include <array>
#include <string>

#include "core/text/lang_text.h"
#include "tools/calc_joint.h"

namespace dlx {

// The member arguments as given (names or inline compositions) and the names the
// evaluation used for them.
struct JointLabels {
  std::array<std::string, 3> given;
  std::array<std::string, 3> names;
};

void AppendPlain(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, const LangText& text,
                 std::string& out);

}  // namespace dlx
