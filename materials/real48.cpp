#include "materials/real48.h"

#include <bit>
#include <cstring>

#include "platform/run_time_error.h"

namespace dlx {

Real48 Real48::FromBytes(std::span<const std::uint8_t, 6> bytes) {
  Bytes b{};
  std::memcpy(b.data(), bytes.data(), b.size());
  return Real48(b);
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
