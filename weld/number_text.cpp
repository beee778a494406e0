#include "weld/number_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace dlx {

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
  const double residual = std::fma(magnitude, scale, -scaled);
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  const bool up = fraction > 0.5 || (fraction == 0.5 && residual >= 0);
  rounded = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
  return true;
}

std::string Digits(std::uint64_t rounded, int decimals, bool negative) {
  char buffer[32];
  int n = 0;
  const auto put = [&](char c) { buffer[n++] = c; };
  for (int d = 0; d < decimals; ++d) {
    put(static_cast<char>('0' + rounded % 10));
    rounded /= 10;
  }
  if (decimals > 0) put('.');
  do {
    put(static_cast<char>('0' + rounded % 10));
    rounded /= 10;
  } while (rounded > 0);
  if (negative) put('-');
  std::string text(static_cast<std::size_t>(n), ' ');
  for (int i = 0; i < n; ++i) text[static_cast<std::size_t>(i)] = buffer[n - 1 - i];
  return text;
}

// Numbers too large for the whole-number path; printf rounds exact ties to even there,
// which no value on a screen of the program reaches.
std::string Printed(double value, int decimals) {
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  std::uint64_t rounded = 0;
  if (!RoundScaled(value, decimals, rounded)) return Printed(value, decimals);
  return Digits(rounded, decimals, value < 0 && rounded > 0);  // no "-0.0"
}

std::string FormatFixed(double value, int width, int decimals) {
  std::string text = FormatFixed(value, decimals);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace dlx
