#pragma once
// A joint's result as one JSON object on one line, numbers with the fewest digits that read back.

#include <string>
#include <string_view>

#include "tools/calc_joint.h"
#include "tools/calc_numbers.h"

namespace dlx {

// The object begins with the inputs: the three names (or "composition A" and so on) and the
// two ratios in per cent.
void AppendJson(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, std::string& out);

// A code page 437 text as a JSON string, in UTF-8 with what JSON must escape escaped.
void AppendJsonString(std::string_view cp437, std::string& out);

// A line of a batch that could not be computed.
void AppendJsonError(const std::string& message, std::string& out);

}  // namespace dlx
