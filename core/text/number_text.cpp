#include "core/text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/materials/real48.h"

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

constexpr std::array<std::uint64_t, 17> kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 17> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// Decimal digits of n (below 10^16), at least 1: the bit width estimates, one comparison fixes.
int DigitCount(std::uint64_t n) {
  const int estimate = static_cast<int>((std::bit_width(n) * 1233) >> 12);
  return estimate + (n >= kIntegerPowersOfTen[static_cast<std::size_t>(estimate)] ? 1 : 0) + (n == 0 ? 1 : 0);
}

}  // namespace

namespace number_text_detail {

constexpr std::array<std::uint32_t, 10000> kFourDigits = [] {
  std::array<std::uint32_t, 10000> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    table[n] = (0x30 + n / 1000) | (0x30 + n / 100 % 10) << 8 | (0x30 + n / 10 % 10) << 16 | (0x30 + n % 10) << 24;
  }
  return table;
}();

// Every number the nine-column field does not take (below 4e15, so sixteen digits hold it):
// its digits from the four-digit table, without the leading zeros.
char* WriteFixedDigits(char* out, std::uint64_t rounded, int decimals, std::size_t width, bool negative) {
  const int digits = std::max(DigitCount(rounded), decimals + 1);
  const auto length = static_cast<std::size_t>(digits + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0));
  std::array<char, 16> text;
  const std::uint64_t high = EightDigits(rounded / 100'000'000);
  const std::uint64_t low = EightDigits(rounded % 100'000'000);
  for (std::size_t i = 0; i < 8; ++i) {
    text[i] = static_cast<char>(high >> (8 * i));
    text[i + 8] = static_cast<char>(low >> (8 * i));
  }
  const char* const first = text.data() + text.size() - digits;
  const auto integerDigits = static_cast<std::size_t>(digits - decimals);
  char* p = out;
  if (width > length) p = std::fill_n(p, width - length, ' ');
  if (negative) *p++ = '-';
  p = std::copy_n(first, integerDigits, p);
  if (decimals > 0) {
    *p++ = '.';
    p = std::copy_n(first + integerDigits, decimals, p);
  }
  return p;
}

}  // namespace number_text_detail

namespace {

// Numbers too large for the whole-number path; printf rounds exact ties to even there,
// which no value on a screen of the program reaches.
std::string Printed(double value, int decimals) {
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

}  // namespace

void AppendFixed(std::string& out, double value, Fixed format) {
  const auto width = static_cast<std::size_t>(std::max(format.width, 0));
  std::array<char, 64> buffer;
  if (width + kFixedDigitsRoom <= buffer.size()) {
    if (const char* end = WriteFixed(buffer.data(), value, format)) {
      out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
      return;
    }
  }
  const std::string text = Printed(value, format.decimals);
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

std::string FormatFixed(double value, Fixed format) {
  std::string text;
  AppendFixed(text, value, format);
  return text;
}

}  // namespace dlx
