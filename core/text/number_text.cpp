#include "core/text/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/materials/real48.h"

namespace dlx {

namespace {

bool IsDigit(char c) { return static_cast<unsigned>(c) - '0' < 10u; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

std::size_t SkipSign(std::string_view s, std::size_t i) {
  return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

// The grammar: [sign] digits [. [digits]] | [sign] . digits, then [E|e [sign] digits].
bool IsNumberText(std::string_view s) {
  std::size_t i = SkipSign(s, 0);
  const std::size_t integerEnd = SkipDigits(s, i);
  std::size_t digits = integerEnd - i;
  i = integerEnd;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fractionEnd = SkipDigits(s, i + 1);
    digits += fractionEnd - (i + 1);
    i = fractionEnd;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    const std::size_t exponentStart = SkipSign(s, i + 1);
    i = SkipDigits(s, exponentStart);
    if (i == exponentStart) return false;
  }
  return i == s.size();
}

}  // namespace

// The grammar is checked here; the library converts the text, correctly rounded.
bool ReadNumberText(std::string_view token, double& result) {
  if (!IsNumberText(token)) return false;
  if (token.front() == '+') token.remove_prefix(1);  // from_chars takes no leading '+'
  double value = 0.0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no valid number.
    const std::size_t e = token.find_first_of("eE");
    if (e == std::string_view::npos || token.find('-', e) == std::string_view::npos) return false;
    result = 0.0;
    return true;
  }
  if (ec != std::errc() || end != token.data() + token.size() || !Real48::TryFromDouble(value)) return false;
  result = value;
  return true;
}

namespace {

struct DigitsText {
  std::array<char, 64> bytes;
  std::size_t size = 0;
  std::string_view View() const { return {bytes.data(), size}; }
};

DigitsText Formatted(double value, std::chars_format format, int precision) {
  DigitsText text;
  const auto [end, ec] =
      std::to_chars(text.bytes.data(), text.bytes.data() + text.bytes.size(), value, format, precision);
  text.size = ec == std::errc() ? static_cast<std::size_t>(end - text.bytes.data()) : 0;
  return text;
}

}  // namespace

// A text that reads back at some precision also does at every higher one (it is at least as
// close), so the search halves the range of precisions.
void AppendReal48Text(double value, std::string& out) {
  const std::optional<Real48> held = Real48::TryFromDouble(value);
  if (!held || value == 0) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
    return;
  }
  const double magnitude = std::fabs(value);
  const bool fixed = magnitude >= 1e-6 && magnitude < 1e15;
  const std::chars_format format = fixed ? std::chars_format::fixed : std::chars_format::general;
  // 40 bits need at most 14 significant digits; 20 decimals reach them from 1e-6.
  int low = fixed ? 0 : 1;
  int high = fixed ? 20 : 17;
  DigitsText best = Formatted(value, format, high);
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const DigitsText text = Formatted(value, format, middle);
    double back = 0.0;
    if (ReadNumberText(text.View(), back) && Real48::TryFromDouble(back) == held) {
      best = text;
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  out.append(best.View());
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
// residual of the multiplication says on which side the true product lies. False for a
// number too large for that (and NaN and the infinities).
bool RoundScaled(double value, int decimals, std::uint64_t& rounded) {
  if (decimals < 0 || decimals >= static_cast<int>(kPowersOfTen.size())) return false;
  const double scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * scale;
  if (!(scaled < kExactIntegerLimit)) return false;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  const bool up = fraction > 0.5 || (fraction == 0.5 && std::fma(magnitude, scale, -scaled) >= 0);
  rounded = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
  return true;
}

// Sixteen digits, the point and the sign.
using FixedRoom = std::array<char, 24>;

// The digits of `rounded` with a point before the last `decimals`, written from the end of
// `room` backwards.
std::string_view RoundedText(std::uint64_t rounded, int decimals, bool negative, FixedRoom& room) {
  char* const end = room.data() + room.size();
  char* p = end;
  const auto digit = [&] {
    *--p = static_cast<char>('0' + rounded % 10);
    rounded /= 10;
  };
  for (int i = 0; i < decimals; ++i) digit();
  if (decimals > 0) *--p = '.';
  do {
    digit();
  } while (rounded != 0);
  if (negative) *--p = '-';
  return {p, static_cast<std::size_t>(end - p)};
}

// Numbers too large for the whole-number path; printf rounds exact ties to even there,
// which no value on a screen of the program reaches.
std::string Printed(double value, int decimals) {
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

}  // namespace

void AppendFixed(std::string& out, double value, Fixed format) {
  FixedRoom room;
  std::string printed;
  std::string_view text;
  std::uint64_t rounded = 0;
  if (RoundScaled(value, format.decimals, rounded)) {
    text = RoundedText(rounded, format.decimals, value < 0 && rounded > 0, room);  // no "-0.0"
  } else {
    printed = Printed(value, format.decimals);
    text = printed;
  }
  const auto width = static_cast<std::size_t>(std::max(format.width, 0));
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

// The whole number over a power of ten, both exact, divides correctly rounded, as the number
// reader reads the text; a number too large for that is written with every digit it has.
double FixedValue(double value, int decimals) {
  std::uint64_t rounded = 0;
  if (!RoundScaled(value, decimals, rounded)) return value;
  const double magnitude = static_cast<double>(rounded) / kPowersOfTen[static_cast<std::size_t>(decimals)];
  return value < 0 ? -magnitude : magnitude;
}

std::string FormatFixed(double value, Fixed format) {
  std::string text;
  AppendFixed(text, value, format);
  return text;
}

}  // namespace dlx
