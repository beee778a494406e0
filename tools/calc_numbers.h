#pragma once
// Numbers in dlx_calc's CSV and JSON: the fewest digits that read back to the value held,
// so that no binary noise shows (0.0425, never 0.04250000000001819).

#include <string>

namespace dlx {

// A computed double: the shortest text that reads back as the same double; null when it
// is no finite number.
void AppendNumber(double value, std::string& out);

// A value held as a Real48 (a content, the weld metal's analysis), given as its exact
// double: the shortest text that reads back to the same Real48.
void AppendReal48(double value, std::string& out);

// A ratio held as a Real48 fraction, in per cent: the shortest per cent text that the
// ratio reader (ParsePercent) takes back to the same fraction.
std::string PercentText(double fraction);

}  // namespace dlx
