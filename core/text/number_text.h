#pragma once
// Numbers as the old run-time library read them from text: an optional sign, digits with an
// optional decimal point and fraction, an optional exponent (E or e, optional sign, digits).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dlx {

// The value of a whole token, or false when it is no valid number text or its value does not
// fit a Real48. Every reader of numbers in text comes here. The value comes back by reference:
// an optional<double> is built in memory in pieces, and reading it back whole stalls the
// processor on every number of a file.
bool ReadNumberText(std::string_view token, double& value);
// The same for the token of `length` bytes at the start of `text`; the bytes after it up to
// the end of `text` may be read too (a reader over a buffer passes what is left of it), so
// that a short number is read a word at a time.
bool ReadNumberText(std::string_view text, std::size_t length, double& value);
inline std::optional<double> ParseNumberText(std::string_view token) {
  double value = 0.0;
  if (!ReadNumberText(token, value)) return std::nullopt;
  return value;
}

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
// The same appended to `out`; allocates nothing of its own.
void AppendFixed(std::string& out, double value, Fixed format);

// The digits of a fixed-point text fit this room, sign and point included.
inline constexpr std::size_t kFixedDigitsRoom = 24;
// The same written at `out`, which has room for width + kFixedDigitsRoom characters; returns
// the end of the text, or nullptr (nothing written) for a number too large for that room.
char* WriteFixed(char* out, double value, Fixed format);

}  // namespace dlx
