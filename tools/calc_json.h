#pragma once
// A joint's result as one JSON object on one line, numbers at full double precision.

#include <string>

#include "tools/calc_joint.h"

namespace dlx {

void AppendJson(const CalcResult& r, std::string& out);

// A line of a batch that could not be computed.
void AppendJsonError(const std::string& message, std::string& out);

// Shared with the CSV output: shortest text that reads back as the same double.
void AppendNumber(double value, std::string& out);

}  // namespace dlx
