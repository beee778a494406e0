#pragma once
// A joint's result as one JSON object on one line, numbers with the fewest digits that read back.

#include <string>

#include "tools/calc_joint.h"
#include "tools/calc_numbers.h"

namespace dlx {

void AppendJson(const CalcResult& r, std::string& out);

// A line of a batch that could not be computed.
void AppendJsonError(const std::string& message, std::string& out);

}  // namespace dlx
