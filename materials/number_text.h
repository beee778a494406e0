#pragma once
// Numbers as the old run-time library read them from text: an optional sign, digits with an
// optional decimal point and fraction, an optional exponent (E or e, optional sign, digits).

#include <optional>
#include <string>
#include <string_view>

namespace dlx {

// The value of a whole token, or std::nullopt when it is no valid number text or its value
// does not fit a Real48.
std::optional<double> ParseNumberText(std::string_view token);

// Integers of the same reader: an optional sign and digits, within 16 bits.
std::optional<int> ParseIntegerText(std::string_view token);

// Numbers as the screens, the report and the files write them: fixed point, rounded from the
// exact value with halves away from zero, no "-0", right-aligned in a width and written
// whole when wider.
std::string FormatFixed(double value, int decimals);
std::string FormatFixed(double value, int width, int decimals);
// The same appended to `out`, right-aligned in `width`; allocates nothing of its own.
void AppendFixed(std::string& out, double value, int decimals, std::size_t width);

// The digits of a fixed-point text fit this room, sign and point included.
inline constexpr std::size_t kFixedDigitsRoom = 24;
// The same written at `out`, which has room for width + kFixedDigitsRoom characters; returns
// the end of the text, or nullptr (nothing written) for a number too large for that room.
char* WriteFixed(char* out, double value, int decimals, std::size_t width);

}  // namespace dlx
