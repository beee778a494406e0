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
#include "core/text/short_number.h"

namespace dlx {

namespace {

std::uint64_t Load8(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

bool IsDigit(char c) { return static_cast<unsigned>(c) - '0' < 10u; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

std::size_t SkipSign(std::string_view s, std::size_t i) {
  return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

// 10^0 to 10^22, each exact as a double.
constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The text that passed the grammar but not the exact path: long digit strings, far exponents.
bool ConvertedByLibrary(std::string_view token, double& result) {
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

}  // namespace

// The short path on a little-endian word, where the text holds one; ReadNumberText otherwise.
bool ReadNumberText(std::string_view text, std::size_t length, double& value) {
  if constexpr (std::endian::native == std::endian::little) {
    if (text.size() >= 8 && short_number::Read(Load8(text.data()), length, value)) return true;
  }
  return ReadNumberText(text.substr(0, length), value);
}

// One pass checks the grammar and gathers the digits. Digits worth at most 2^53 and a decimal
// exponent of at most 22 either way (nearly every number in a file or a field) give the value
// as one division or multiplication of two exact doubles, which is correctly rounded and far
// below the Real48 limit; the library converts the rest.
bool ReadNumberText(std::string_view token, double& result) {
  const char* p = token.data();
  const char* const end = p + token.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  std::uint64_t digits = 0;
  const char* const first = p;
  while (p != end && IsDigit(*p)) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
  std::ptrdiff_t count = p - first;
  std::ptrdiff_t fraction = 0;
  if (p != end && *p == '.') {
    const char* const fractionStart = ++p;
    while (p != end && IsDigit(*p)) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
    fraction = p - fractionStart;
    count += fraction;
  }
  if (count == 0) return false;
  std::ptrdiff_t exponent = 0;
  bool exponentTooFar = false;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool down = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    const char* const exponentStart = p;
    while (p != end && IsDigit(*p)) {
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
      ++p;
    }
    if (p == exponentStart) return false;
    exponentTooFar = exponent >= 100000;
    if (down) exponent = -exponent;
  }
  if (p != end) return false;
  const std::ptrdiff_t scale = exponent - fraction;
  constexpr std::uint64_t kExactDigits = std::uint64_t{1} << 53;
  if (count > 19 || digits > kExactDigits || exponentTooFar || scale < -22 || scale > 22) {
    return ConvertedByLibrary(token, result);
  }
  const auto magnitude = static_cast<double>(digits);
  const double value = scale < 0 ? magnitude / kExactPowers[static_cast<std::size_t>(-scale)]
                                 : magnitude * kExactPowers[static_cast<std::size_t>(scale)];
  result = negative ? -value : value;
  return true;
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
  // Truncation is the floor here (0 <= scaled < 2^52) and needs no library call.
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  // The residual is needed only on an exact half, which is rare; the common case takes no
  // branch, which random digits would mispredict half of the time.
  std::uint64_t up = fraction > 0.5 ? 1 : 0;
  if (fraction == 0.5) [[unlikely]] {
    up = std::fma(magnitude, scale, -scaled) >= 0 ? 1 : 0;
  }
  rounded = whole + up;
  return true;
}

// The four decimal digits of every number below 10^4, the first in the lowest byte.
constexpr std::array<std::uint32_t, 10000> kFourDigits = [] {
  std::array<std::uint32_t, 10000> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    table[n] = (0x30 + n / 1000) | (0x30 + n / 100 % 10) << 8 | (0x30 + n / 10 % 10) << 16 | (0x30 + n % 10) << 24;
  }
  return table;
}();

// The eight decimal digits of n (below 10^8), the first in the lowest byte.
std::uint64_t EightDigits(std::uint64_t n) {
  return kFourDigits[n / 10000] | std::uint64_t{kFourDigits[n % 10000]} << 32;
}

// A field of at least nine columns with one to six decimals and a value below 10^7 (the
// numbers of every file and table): its last nine columns are built in one word and a byte,
// the leading zeros turned into spaces and the sign put before the first digit.
char* WriteNineColumns(char* out, std::uint64_t rounded, int decimals, std::size_t width, bool negative) {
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

// Every number the nine-column field does not take (below 4e15, so sixteen digits hold it):
// its digits from the four-digit table, without the leading zeros.
char* WriteFixedDigits(char* out, std::uint64_t rounded, int decimals, std::size_t width, bool negative) {
  const int digits = std::max(DigitCount(rounded), decimals + 1);
  const std::size_t length = static_cast<std::size_t>(digits) + (decimals > 0 ? 1U : 0U) + (negative ? 1U : 0U);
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

}  // namespace

char* WriteFixed(char* out, double value, Fixed format) {
  const int decimals = format.decimals;
  const auto width = static_cast<std::size_t>(std::max(format.width, 0));
  std::uint64_t rounded = 0;
  if (!RoundScaled(value, decimals, rounded)) return nullptr;
  const bool negative = value < 0 && rounded > 0;  // no "-0.0"
  if (std::endian::native == std::endian::little && width >= 9 && decimals >= 1 && decimals <= 6 &&
      rounded < 10'000'000) {
    return WriteNineColumns(out, rounded, decimals, width, negative);
  }
  return WriteFixedDigits(out, rounded, decimals, width, negative);
}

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
