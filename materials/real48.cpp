#include "materials/real48.h"

#include <bit>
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

// Both conversions work on the bits of the double: its 52-bit fraction holds the 39 bits
// exactly, and its exponent range holds all 255 exponents, so no library call is needed.
constexpr int kDoubleExponentBias = 1023;
constexpr int kDoubleFractionBits = 52;
constexpr int kDroppedBits = kDoubleFractionBits - kFractionBits;
constexpr int kExponentShift = kDoubleExponentBias - kExponentBias;

double Real48::ToDouble() const {
  if (bytes_[0] == 0) return 0.0;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes_[static_cast<std::size_t>(i)];
  const std::uint64_t sign = (fraction >> kFractionBits) & 1;
  fraction &= kFractionMask;
  const auto exponent = static_cast<std::uint64_t>(int{bytes_[0]} + kExponentShift);
  return std::bit_cast<double>((sign << 63) | (exponent << kDoubleFractionBits) | (fraction << kDroppedBits));
}

// The six bytes as one little-endian word (byte 0 the exponent), or false for a value the
// format cannot hold. Kept in a register to the end: byte-wise stores into the result,
// read back whole, stall the processor on every conversion.
bool Real48::Encode(double value, std::uint64_t& packed) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int doubleExponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  packed = 0;
  if (doubleExponent == 0x7FF) return false;  // infinity or NaN
  if (doubleExponent == 0) return true;       // zero or far below 2^-128
  const std::uint64_t sign = bits >> 63;
  std::uint64_t fraction = bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1);
  int biased = doubleExponent - kExponentShift;
  // Round the dropped bits to nearest, ties to even; a carry out raises the exponent.
  const std::uint64_t dropped = fraction & ((std::uint64_t{1} << kDroppedBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kDroppedBits - 1);
  fraction >>= kDroppedBits;
  if (dropped > half || (dropped == half && (fraction & 1))) ++fraction;
  if (fraction > kFractionMask) {
    fraction = 0;
    ++biased;
  }
  if (biased < 1) return true;  // below 2^-128: zero
  if (biased > 255) return false;
  packed = static_cast<std::uint64_t>(biased) | ((fraction | (sign << kFractionBits)) << 8);
  return true;
}

Real48 Real48::FromPacked(std::uint64_t packed) {
  Bytes bytes;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes.data(), &packed, bytes.size());
  } else {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(packed >> (8 * i));
  }
  return Real48(bytes);
}

std::optional<Real48> Real48::TryFromDouble(double value) {
  std::uint64_t packed = 0;
  if (!Encode(value, packed)) return std::nullopt;
  return FromPacked(packed);
}

Real48 Real48::FromDouble(double value) {
  std::uint64_t packed = 0;
  if (!Encode(value, packed)) throw RunTimeError(RunTimeErrorCode::kFloatingPointOverflow);
  return FromPacked(packed);
}

}  // namespace dlx
