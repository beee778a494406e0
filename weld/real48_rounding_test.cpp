#include "weld/real48_rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/run_time_error.h"

namespace dlx {
namespace {

TEST(RoundToReal48, SameBytesAsFromDoubleOnEdgesOfTheFormat) {
  const double tie = 1.0 + std::ldexp(1.0, -40);       // exactly half-way between two Real48
  const double tieOdd = 1.0 + 3 * std::ldexp(1.0, -40);  // half-way, rounds up to even
  const std::vector<double> values = {
      0.0, -0.0, 1.0, -1.0, 0.1, 0.3, 18.2, 600, 1e-30, -1e30, tie, tieOdd, -tie,
      std::nextafter(2.0, 0.0),                     // rounds up across a power of two
      std::ldexp(1.0, -128), std::ldexp(1.0, -129),  // the smallest Real48 and below it
      std::nextafter(std::ldexp(1.0, -128), 0.0),    // rounds up to the smallest
      std::ldexp(1.0, 126) * 1.5, std::numeric_limits<double>::denorm_min()};
  for (const double v : values) {
    SCOPED_TRACE(v);
    EXPECT_EQ(RoundToReal48(v), Real48::FromDouble(v));
  }
}

TEST(RoundToReal48, SameBytesAsFromDoubleOnRandomBits) {
  std::uint64_t state = 99;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Exponents around the Real48 range and every fraction pattern.
    const std::uint64_t exponent = 1023 - 140 + (state >> 33) % 280;
    const std::uint64_t bits = (state & 0x800FFFFFFFFFFFFFULL) | (exponent << 52);
    const double v = std::bit_cast<double>(bits);
    const std::optional<Real48> expected = Real48::TryFromDouble(v);
    if (!expected) continue;
    ASSERT_EQ(RoundToReal48(v), *expected) << v;
  }
}

TEST(RoundToReal48, OverflowIsTheRunTimeError) {
  EXPECT_THROW(RoundToReal48(1e39), RunTimeError);
  EXPECT_THROW(RoundToReal48(std::numeric_limits<double>::infinity()), RunTimeError);
}

}  // namespace
}  // namespace dlx
