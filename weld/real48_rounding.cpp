#include "weld/real48_rounding.h"

#include <bit>
#include <cstdint>

namespace dlx {

namespace {

constexpr int kDoubleFractionBits = 52;
constexpr int kRealFractionBits = 39;
constexpr int kDroppedBits = kDoubleFractionBits - kRealFractionBits;
constexpr int kExponentShift = 1023 - 129;  // double bias minus Real48 bias
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;

}  // namespace

Real48 RoundToReal48(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  if (exponent == 0) return Real48();              // zero, or far below 2^-128
  if (exponent == 0x7FF) return Real48::FromDouble(value);  // infinity or NaN: the error
  std::uint64_t fraction = bits & kFractionMask;
  const std::uint64_t dropped = fraction & ((std::uint64_t{1} << kDroppedBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kDroppedBits - 1);
  fraction >>= kDroppedBits;
  int biased = exponent - kExponentShift;
  if (dropped > half || (dropped == half && (fraction & 1))) ++fraction;
  if (fraction >> kRealFractionBits) {  // carry out of the fraction
    fraction = 0;
    ++biased;
  }
  if (biased < 1) return Real48();
  if (biased > 255) return Real48::FromDouble(value);  // the overflow error
  const std::uint64_t stored = fraction | ((bits >> 63) << kRealFractionBits);
  Real48::Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(biased);
  for (std::size_t i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(stored >> (8 * (i - 1)));
  return Real48::FromBytes(bytes);
}

}  // namespace dlx
