#pragma once
// The results of a batch as CSV: a header, then one row per joint or failed line.

#include <array>
#include <string>

#include "tools/calc_joint.h"
#include "tools/calc_plain.h"

namespace dlx {

void AppendCsvHeader(std::string& out);
void AppendCsvRow(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, std::string& out);
// The five fields of the line as given, empty result columns and the message.
void AppendCsvErrorRow(const std::array<std::string, 5>& fields, const std::string& message, std::string& out);

}  // namespace dlx
