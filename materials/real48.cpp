#include "materials/real48.h"

#include <cmath>
#include <cstring>

#include "platform/run_time_error.h"

namespace dlx {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

}  // namespace

Real48 Real48::FromBytes(std::span<const std::uint8_t, 6> bytes) {
  Bytes b{};
  std::memcpy(b.data(), bytes.data(), b.size());
  return Real48(b);
}

double Real48::ToDouble() const {
  if (bytes_[0] == 0) return 0.0;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes_[static_cast<std::size_t>(i)];
  const bool negative = (fraction >> kFractionBits) & 1;
  fraction &= kFractionMask;
  const double mantissa = 1.0 + std::ldexp(static_cast<double>(fraction), -kFractionBits);
  const double magnitude = std::ldexp(mantissa, int{bytes_[0]} - kExponentBias);
  return negative ? -magnitude : magnitude;
}

std::optional<Real48> Real48::TryFromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0.0) return Real48();
  const bool negative = value < 0;
  int exponent = 0;
  // |value| = m * 2^exponent with m in [0.5, 1): 53 significant bits as an integer.
  const double m = std::frexp(std::fabs(value), &exponent);
  auto significand = static_cast<std::uint64_t>(std::ldexp(m, 53));
  // Keep 40 bits (the hidden 1 and 39 fraction bits), rounding the 13 dropped ones.
  constexpr int kDropped = 53 - (kFractionBits + 1);
  const std::uint64_t dropped = significand & ((std::uint64_t{1} << kDropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kDropped - 1);
  significand >>= kDropped;
  if (dropped > half || (dropped == half && (significand & 1))) ++significand;
  if (significand >> (kFractionBits + 1)) {  // carry out of the fraction
    significand >>= 1;
    ++exponent;
  }
  const int biased = exponent - 1 + kExponentBias;
  if (biased < 1) return Real48();  // below 2^-128: zero
  if (biased > 255) return std::nullopt;
  const std::uint64_t fraction = (significand & kFractionMask) |
                                 (negative ? std::uint64_t{1} << kFractionBits : 0);
  Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(biased);
  for (std::size_t i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  return Real48(bytes);
}

Real48 Real48::FromDouble(double value) {
  if (const auto r = TryFromDouble(value)) return *r;
  throw RunTimeError(RunTimeErrorCode::kFloatingPointOverflow);
}

}  // namespace dlx
