#pragma once
// The 6-byte real of every stored composition value: byte 0 the exponent (bias 129, 0 means
// zero), bytes 1 to 5 a 39-bit fraction, little-endian, with the sign in the top bit of byte 5.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace dlx {

class Real48 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real48() = default;
  static constexpr Real48 FromBytes(const Bytes& bytes) { return Real48(bytes); }
  static Real48 FromBytes(std::span<const std::uint8_t, 6> bytes);

  // Rounds to nearest, ties to even (the same rule as the double arithmetic that feeds it).
  // std::nullopt when the magnitude rounds to 2^127 or more, or for an infinity or a NaN.
  static std::optional<Real48> TryFromDouble(double value);
  // As TryFromDouble; an overflow is the fatal floating point overflow (run-time error 205).
  static Real48 FromDouble(double value);

  double ToDouble() const;  // exact
  const Bytes& ToBytes() const { return bytes_; }

  friend bool operator==(const Real48&, const Real48&) = default;

 private:
  explicit constexpr Real48(const Bytes& bytes) : bytes_(bytes) {}
  static bool Encode(double value, std::uint64_t& packed);
  static Real48 FromPacked(std::uint64_t packed);
  Bytes bytes_{};
};

}  // namespace dlx
