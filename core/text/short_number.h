#pragma once
// The inner loop of the number reader (ReadNumberText), for the readers of numbers in bulk
// that take a token a word at a time: the number reader and the exchange file's reader only.
// No screen includes it.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace dlx::short_number {

// 10^0 to 10^7, each exact as a double.
inline constexpr std::array<double, 8> kExactPowers = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// The top bit of every zero byte of `word`, exact for every byte.
inline std::uint64_t ZeroBytes(std::uint64_t word) {
  return ~(((word & (0x7F * kEveryByte)) + (0x7F * kEveryByte)) | word) & (0x80 * kEveryByte);
}

// A token of one to eight bytes at the start of `word` (loaded little-endian) made only of an
// optional sign, digits and at most one point, with a digit, read as ReadNumberText reads it.
// The token is moved to the top of the word, so that the bytes below it read as leading
// zeros, as does its sign once cleared; the digits are then put together in lanes of the
// word, so that their count and the place of the point cost no mispredicted branch. The only
// branches are the checks, which every token of a good file passes. False for every other
// token and length, which the byte-wise reader takes.
inline bool Read(std::uint64_t word, std::size_t length, double& result) {
  if (length - 1 >= 8) return false;
  const auto shift = static_cast<unsigned>(8 * (8 - length));
  const auto first = static_cast<std::uint8_t>(word);
  const bool negative = first == '-';
  const std::uint64_t signByte = negative || first == '+' ? std::uint64_t{0xFF} << shift : 0;
  std::uint64_t values = ((word ^ ('0' * kEveryByte)) << shift) & ~signByte;  // digits become 0 to 9
  // The top bit of every byte that is no digit, and of every point.
  const std::uint64_t others = (values | ((values & (0x7F * kEveryByte)) + (0x76 * kEveryByte))) & (0x80 * kEveryByte);
  const std::uint64_t point = ZeroBytes(values ^ (('.' ^ '0') * kEveryByte));
  const std::size_t digits = length - (signByte != 0 ? 1 : 0) - (point != 0 ? 1 : 0);
  if (others != point || (point & (point - 1)) != 0 || digits == 0) return false;
  // The point taken out: the digits before it move up into its place.
  const std::uint64_t pointAt = point >> 7;
  const std::uint64_t before = pointAt - (point != 0 ? 1 : 0);
  values = (values & ~(before | (pointAt * 0xFF))) | ((values & before) << 8);
  const auto decimals = static_cast<std::size_t>(std::countl_zero(point) / 8) & 7;  // 0 without a point
  // Pairs, fours and the eight put together in lanes.
  std::uint64_t lanes = values * 10 + (values >> 8);
  lanes = (((lanes & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
           (((lanes >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
          32;
  // Digits / 10^k of two exact doubles is correctly rounded, as in ReadNumberText.
  const double value = static_cast<double>(static_cast<std::uint32_t>(lanes)) / kExactPowers[decimals];
  result = negative ? -value : value;
  return true;
}

}  // namespace dlx::short_number
