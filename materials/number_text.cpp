#include "materials/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "materials/real48.h"

namespace dlx {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

std::size_t SkipSign(std::string_view s, std::size_t i) {
  return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

bool IsNumberText(std::string_view s) {
  std::size_t i = SkipSign(s, 0);
  const std::size_t intStart = i;
  i = SkipDigits(s, i);
  bool digits = i > intStart;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracStart = ++i;
    i = SkipDigits(s, i);
    digits = digits || i > fracStart;
  }
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    i = SkipSign(s, i + 1);
    const std::size_t expStart = i;
    i = SkipDigits(s, i);
    if (i == expStart) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> ParseNumberText(std::string_view token) {
  if (!IsNumberText(token)) return std::nullopt;
  // from_chars takes no leading '+'.
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no valid number.
    const std::string text(token);
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string::npos && text.find('-', e) != std::string::npos) return 0.0;
    return std::nullopt;
  }
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  if (!Real48::TryFromDouble(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseIntegerText(std::string_view token) {
  const std::size_t digitsStart = SkipSign(token, 0);
  if (digitsStart == token.size() || SkipDigits(token, digitsStart) != token.size()) return std::nullopt;
  if (token.front() == '+') token.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

namespace {

constexpr std::array<double, 7> kPowersOfTen = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
constexpr double kExactIntegerLimit = 4.0e15;  // below 2^52: every half is representable

// The value times 10^decimals rounded to a whole number, half away from zero, from the
// exact product: the rounded product decides, except where it lands on a half, where the
// residual of the multiplication says on which side the true product lies.
bool RoundScaled(double value, int decimals, std::uint64_t& rounded) {
  if (decimals < 0 || decimals >= static_cast<int>(kPowersOfTen.size())) return false;
  const double scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * scale;
  if (!(scaled < kExactIntegerLimit)) return false;  // also NaN and infinities
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  // The residual of the product is needed only on an exact half, which is rare.
  const bool up = fraction > 0.5 || (fraction == 0.5 && std::fma(magnitude, scale, -scaled) >= 0);
  rounded = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
  return true;
}

// Writes the digits backwards from `end`; returns where the text starts.
char* WriteDigits(char* end, std::uint64_t rounded, int decimals, bool negative) {
  char* p = end;
  for (int d = 0; d < decimals; ++d) {
    *--p = static_cast<char>('0' + rounded % 10);
    rounded /= 10;
  }
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + rounded % 10);
    rounded /= 10;
  } while (rounded > 0);
  if (negative) *--p = '-';
  return p;
}

// Numbers too large for the whole-number path; printf rounds exact ties to even there,
// which no value on a screen of the program reaches.
std::string Printed(double value, int decimals) {
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

}  // namespace

char* WriteFixed(char* out, double value, int decimals, std::size_t width) {
  std::uint64_t rounded = 0;
  if (!RoundScaled(value, decimals, rounded)) return nullptr;
  std::array<char, kFixedDigitsRoom> digits;
  char* const end = digits.data() + digits.size();
  const char* start = WriteDigits(end, rounded, decimals, value < 0 && rounded > 0);  // no "-0.0"
  const auto length = static_cast<std::size_t>(end - start);
  for (std::size_t i = length; i < width; ++i) *out++ = ' ';
  for (const char* c = start; c != end; ++c) *out++ = *c;  // a few characters: no library call
  return out;
}

void AppendFixed(std::string& out, double value, int decimals, std::size_t width) {
  std::array<char, 64> buffer;
  if (width + kFixedDigitsRoom <= buffer.size()) {
    if (const char* end = WriteFixed(buffer.data(), value, decimals, width)) {
      out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
      return;
    }
  }
  const std::string text = Printed(value, decimals);
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

std::string FormatFixed(double value, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals, 0);
  return text;
}

std::string FormatFixed(double value, int width, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals, static_cast<std::size_t>(std::max(width, 0)));
  return text;
}

}  // namespace dlx
