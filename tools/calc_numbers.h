#pragma once
// Numbers in dlx_calc's CSV and JSON: computed values to 10 significant digits, the inputs
// with the fewest digits that read back to the value held, so that no binary noise shows
// (0.0425, never 0.04250000000001819).

#include <string>

namespace dlx {

inline constexpr int kSignificantDigits = 10;

// A computed double, the weld metal's analysis among them: rounded to kSignificantDigits,
// then the fewest digits that read back to that (1.7, 0.52, 2.233410142); null when it is no
// finite number.
void AppendNumber(double value, std::string& out);

// A ratio held as a Real48 fraction, in per cent: the shortest per cent text that the
// ratio reader (ParsePercent) takes back to the same fraction.
std::string PercentText(double fraction);

}  // namespace dlx
