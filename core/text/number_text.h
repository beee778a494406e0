#pragma once
// Numbers as the old run-time library read them from text: an optional sign, digits with an
// optional decimal point and fraction, an optional exponent (E or e, optional sign, digits).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dlx {

// The value of a whole token, or false when it is no valid number text or its value does not
// fit a Real48. Every reader of numbers in text comes here.
bool ReadNumberText(std::string_view token, double& value);
inline std::optional<double> ParseNumberText(std::string_view token) {
  double value = 0.0;
  if (!ReadNumberText(token, value)) return std::nullopt;
  return value;
}

// A value held as a Real48, given as its exact double, with the fewest digits that read back
// to the same Real48: fixed point from 1e-6 to 1e15, else with an exponent (0.015, 600,
// 1e+30). A value no Real48 holds is written with the fewest digits of its double.
void AppendReal48Text(double value, std::string& out);

// Integers of the same reader: an optional sign and digits, within 16 bits.
std::optional<int> ParseIntegerText(std::string_view token);

// Numbers as the screens, the report and the files write them: fixed point, rounded from the
// exact value with halves away from zero, no "-0", right-aligned in a width and written
// whole when wider.
struct Fixed {
  int width = 0;  // 0: as wide as the number
  int decimals = 0;
};
std::string FormatFixed(double value, Fixed format);
// The same appended to `out`.
void AppendFixed(std::string& out, double value, Fixed format);
// The value that text stands for, as a reader of it gets it.
double FixedValue(double value, int decimals);

}  // namespace dlx
