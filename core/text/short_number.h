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

// The lowest `count` bytes of a word set (count 0 to 8).
inline std::uint64_t LowBytes(std::size_t count) {
  static constexpr std::array<std::uint64_t, 9> kMasks = {
      0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF, ~std::uint64_t{0}};
  return kMasks[count];
}

// A token of one to eight bytes at the start of `word` (loaded little-endian) made only of an
// optional sign, digits and at most one point, with a digit, read as ReadNumberText reads it.
// The digits are put together in lanes of the word, not one after the other, so that their
// count and the place of the point cost no mispredicted branch; the only branches are the
// checks, which every token of a good file passes. False for every other token and length,
// which the byte-wise reader takes.
inline bool Read(std::uint64_t word, std::size_t length, double& result) {
  if (length - 1 >= 8) return false;
  word &= LowBytes(length);
  const auto first = static_cast<std::uint8_t>(word);
  const bool negative = first == '-';
  const std::size_t sign = negative || first == '+' ? 1 : 0;
  word >>= 8 * sign;
  length -= sign;
  const std::uint64_t values = word ^ ('0' * kEveryByte);  // digits become 0 to 9
  // The top bit of every byte that is no digit: the point, if all is well.
  const std::uint64_t others =
      (values | ((values & (0x7F * kEveryByte)) + (0x76 * kEveryByte))) & (0x80 * kEveryByte) & LowBytes(length);
  const std::size_t pointAt = others != 0 ? static_cast<std::size_t>(std::countr_zero(others) / 8) : length;
  const bool onePoint =
      (others & (others - 1)) == 0 && (others == 0 || static_cast<std::uint8_t>(word >> (8 * pointAt)) == '.');
  const std::size_t digits = length - (others != 0 ? 1 : 0);
  if (!onePoint || digits == 0) return false;
  // The point taken out, the digits right-aligned as eight, then pairs, fours and the eight
  // put together in lanes.
  const std::uint64_t digitBytes =
      (values & LowBytes(pointAt)) | ((values >> 8) & LowBytes(digits) & ~LowBytes(pointAt));
  std::uint64_t lanes = digitBytes << ((8 * (8 - digits)) & 63);
  lanes = lanes * 10 + (lanes >> 8);
  lanes = (((lanes & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
           (((lanes >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
          32;
  // Digits / 10^k of two exact doubles is correctly rounded, as in ReadNumberText.
  const double value = static_cast<double>(static_cast<std::uint32_t>(lanes)) / kExactPowers[digits - pointAt];
  result = negative ? -value : value;
  return true;
}

}  // namespace dlx::short_number
