#pragma once
// Numbers as the old run-time library read them from text: an optional sign, digits with an
// optional decimal point and fraction, an optional exponent (E or e, optional sign, digits).

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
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
// Inline, so that a caller's constant decimals and width fold into the fast path.
inline char* WriteFixed(char* out, double value, Fixed format);

namespace number_text_detail {

inline constexpr std::array<double, 7> kPowersOfTen = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
inline constexpr double kExactIntegerLimit = 4.0e15;  // below 2^52: every half is representable

// The value times 10^decimals rounded to a whole number, half away from zero, from the
// exact product: the rounded product decides, except where it lands on a half, where the
// residual of the multiplication says on which side the true product lies.
inline bool RoundScaled(double value, int decimals, std::uint64_t& rounded) {
  if (decimals < 0 || decimals >= static_cast<int>(kPowersOfTen.size())) return false;
  const double scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * scale;
  if (!(scaled < kExactIntegerLimit)) return false;  // also NaN and infinities
  // Truncation is the floor here (0 <= scaled < 2^52) and needs no library call.
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  // The residual is needed only on an exact half, which is rare; the common case takes no
  // branch, which random digits would mispredict half of the time.
  std::uint64_t up = fraction > 0.5 ? 1 : 0;
  if (fraction == 0.5) [[unlikely]] up = std::fma(magnitude, scale, -scaled) >= 0 ? 1 : 0;
  rounded = whole + up;
  return true;
}

// The four decimal digits of every number below 10^4, the first in the lowest byte.
extern const std::array<std::uint32_t, 10000> kFourDigits;

// The eight decimal digits of n (below 10^8), the first in the lowest byte.
inline std::uint64_t EightDigits(std::uint64_t n) {
  return kFourDigits[n / 10000] | std::uint64_t{kFourDigits[n % 10000]} << 32;
}

// A field of at least nine columns with one to six decimals and a value below 10^7 (the
// numbers of every file and table): its last nine columns are built in one word and a byte,
// the leading zeros turned into spaces and the sign put before the first digit.
inline char* WriteNineColumns(char* out, std::uint64_t rounded, int decimals, std::size_t width, bool negative) {
  constexpr std::uint64_t kSpaces = 0x2020202020202020;
  const std::uint64_t digits = EightDigits(rounded);
  const int pointAt = 8 - decimals;
  const std::uint64_t before = ~std::uint64_t{0} >> (64 - 8 * pointAt);
  std::uint64_t core = (digits & before) | (std::uint64_t{'.'} << (8 * pointAt)) | ((digits << 8) & ~(before << 8));
  const int zeros = std::countr_zero(digits ^ 0x3030303030303030) / 8;
  const int blanks = std::min(zeros, pointAt - 1);
  const std::uint64_t blanked = ~std::uint64_t{0} >> (64 - 8 * blanks);
  core = (core & ~blanked) | (kSpaces & blanked);
  if (negative) {
    const int sign = 8 * (blanks - 1);
    core = (core & ~(std::uint64_t{0xFF} << sign)) | (std::uint64_t{'-'} << sign);
  }
  std::memcpy(out, &kSpaces, sizeof kSpaces);
  std::memcpy(out + 8, &kSpaces, sizeof kSpaces);
  if (width > 9 + 16) std::memset(out, ' ', width - 9);
  char* const field = out + width - 9;
  std::memcpy(field, &core, sizeof core);
  field[8] = static_cast<char>(digits >> 56);
  return field + 9;
}

// Every other number the whole-number path takes.
char* WriteFixedDigits(char* out, std::uint64_t rounded, int decimals, std::size_t width, bool negative);

}  // namespace number_text_detail

inline char* WriteFixed(char* out, double value, Fixed format) {
  using namespace number_text_detail;
  const int decimals = format.decimals;
  const auto width = static_cast<std::size_t>(std::max(format.width, 0));
  std::uint64_t rounded = 0;
  if (!RoundScaled(value, decimals, rounded)) return nullptr;
  const bool negative = value < 0 && rounded > 0;  // no "-0.0"
  if (std::endian::native == std::endian::little && width >= 9 && decimals >= 1 && decimals <= 6 && rounded < 10'000'000) {
    return WriteNineColumns(out, rounded, decimals, width, negative);
  }
  return WriteFixedDigits(out, rounded, decimals, width, negative);
}

}  // namespace dlx
