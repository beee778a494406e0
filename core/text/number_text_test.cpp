/*
 * Checks the number readers and writers against fixed tables and against an independent answer:
 * std::from_chars and a regular expression for reading, snprintf for fixed point. The larger tests
 * draw their inputs from a small generator with a constant seed, so a failure comes back with the
 * same input on the next run. Real48 decides what counts as readable, since a value that fits a
 * double but no Real48 is expected to be refused. Written Real48 text is also read back, which
 * ties AppendReal48Text to ParseNumberText.
 */
#include "core/text/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "core/materials/real48.h"

namespace dlx {
namespace {

// An empty value means that the text must be refused.
struct NumberCase {
  std::string text;
  std::optional<double> value;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; the quotes
// keep the empty text visible.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumberTextCases : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextCases, ReadsValidTextsAndRefusesTheRest) {
  // Compares without a tolerance, because the reader promises the correctly rounded double and the
  // literals in the table are rounded by the compiler.
  EXPECT_EQ(ParseNumberText(GetParam().text), GetParam().value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, NumberTextCases, testing::Values(
    NumberCase{"0",        0.0},
    NumberCase{"18.50",    18.5},
    NumberCase{"-0.05",    -0.05},
    NumberCase{"+3",       3.0},
    NumberCase{"1.",       1.0},
    NumberCase{".5",       0.5},
    NumberCase{"1E3",      1000.0},
    NumberCase{"2.5e-2",   0.025},
    NumberCase{"1e-400",   0.0},
    NumberCase{"",         std::nullopt},
    NumberCase{"-",        std::nullopt},
    NumberCase{".",        std::nullopt},
    NumberCase{"1e",       std::nullopt},
    NumberCase{"1e+",      std::nullopt},
    NumberCase{"#",        std::nullopt},
    NumberCase{"1,5",      std::nullopt},
    NumberCase{"12abc",    std::nullopt},
    NumberCase{"0x10",     std::nullopt},
    NumberCase{"inf",      std::nullopt},
    NumberCase{"nan",      std::nullopt},
    NumberCase{"1e38",     1e38},
    NumberCase{"1e39",     std::nullopt},   // beyond the stored format
    NumberCase{"1e400",    std::nullopt}));
// clang-format on

// Every digit count, point position and exponent gives the correctly rounded value the library
// gives, or none where it does not fit a Real48.
TEST(NumberText, EveryPathGivesTheCorrectlyRoundedValue) {
  std::uint64_t state = 99;
  const auto next = [&state] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
  for (int i = 0; i < 200000; ++i) {
    const std::size_t digitCount = 1 + next() % 20;
    std::string digits;
    // The shift takes high bits of the state, as the low bits of a generator modulo 2^64 repeat
    // after short periods.
    for (std::size_t d = 0; d < digitCount; ++d) digits.push_back(static_cast<char>('0' + (next() >> 33) % 10));
    std::string text = (next() % 4 == 0 ? "-" : "") + digits;
    // The remainder is the number of digits after the point, 0 to digitCount, so the point can
    // come last or before the first digit but not before the sign: "-123" with 3 gives "-.123".
    if (next() % 3 != 0) text.insert(text.size() - (next() >> 40) % (digitCount + 1), ".");
    // Exponents run from -30 to 30. With at most 20 digits the value stays inside the range of a
    // double, which is why the library call below must succeed, while the largest ones still
    // exceed a Real48.
    if (next() % 4 == 0) text += "e" + std::to_string(static_cast<int>((next() >> 35) % 61) - 30);
    double expected = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ec, std::errc()) << text;
    ASSERT_EQ(ParseNumberText(text), Real48::TryFromDouble(expected) ? std::optional(expected) : std::nullopt) << text;
  }
}

// The grammar against a regular expression of it, and the value against the library's: every
// token of up to five bytes over digits, point, signs, an exponent, a blank and bytes next to
// the digits' range, and random ones of six to eight.
TEST(NumberText, EveryShortTokenFollowsTheGrammar) {
  const std::regex grammar("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
  // '/' and ':' are the neighbours of '0' and '9', and \xE1 is negative where char is signed,
  // which tries the unsigned comparison in IsDigit.
  const std::string alphabet = "059.-+e /:\xE1";
  const auto check = [&grammar](const std::string& token) {
    std::optional<double> expected;
    if (std::regex_match(token, grammar)) {
      double value = 0.0;
      const std::string_view text = token.front() == '+' ? std::string_view(token).substr(1) : token;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The library reports overflow and underflow with the same code, so the sign of the exponent
      // tells them apart: "5e-999" is expected as zero, "5e999" as no number. The alphabet has no
      // 'E', so looking for "e-" is enough.
      const bool underflow = ec == std::errc::result_out_of_range && text.find("e-") != std::string_view::npos;
      if (underflow) expected = 0.0;
      if (ec == std::errc() && Real48::TryFromDouble(value)) expected = value;
    }
    const std::optional<double> read = ParseNumberText(token);
    ASSERT_EQ(read.has_value(), expected.has_value()) << token;
    if (read) {
      // Comparing bits also tells -0.0 from 0.0, which == would not.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*expected)) << token;
    }
  };
  for (std::size_t length = 1; length <= 5; ++length) {
    // Indices into the alphabet, counted up like an odometer with position 0 turning fastest.
    std::vector<std::size_t> letters(length, 0);
    while (true) {
      std::string token;
      for (std::size_t letter : letters) token.push_back(alphabet[letter]);
      check(token);
      // An ASSERT inside the lambda leaves only the lambda, so the loop has to stop by itself.
      if (HasFatalFailure()) return;
      // A wheel that reaches the end goes back to 0 and carries: with length 2, {10, 0} becomes
      // {0, 1}. When the carry runs past the last wheel, each token of this length has been
      // checked.
      std::size_t i = 0;
      while (i < length && ++letters[i] == alphabet.size()) letters[i++] = 0;
      if (i == length) break;
    }
  }
  std::uint64_t state = 5;
  const auto next = [&state] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
  for (int i = 0; i < 100000; ++i) {
    std::string token(6 + (next() >> 40) % 3, '0');
    for (char& c : token) {
      c = next() % 8 == 0 ? alphabet[(next() >> 33) % alphabet.size()] : static_cast<char>('0' + (next() >> 33) % 10);
    }
    check(token);
    if (HasFatalFailure()) return;
  }
}

// Every Real48 comes back from its text, which has no digit more than it needs.
TEST(Real48Text, TheFewestDigitsThatReadBackToTheSameReal48) {
  const auto text = [](double value) {
    std::string out;
    AppendReal48Text(value, out);
    return out;
  };
  struct Case {
    double value;
    std::string expected;
  };
  // 1e-7 and 1e15 lie just outside the fixed-point range and get an exponent. The last digit of
  // the third is a 5 because the nearest Real48 lies slightly above 1/3.
  const std::vector<Case> cases = {
      {0, "0"},        {0.015, "0.015"}, {600.05, "600.05"},           {-0.125, "-0.125"},
      {1e-7, "1e-07"}, {1e15, "1e+15"},  {1.0 / 3, "0.3333333333335"}, {99999.999, "99999.999"},
  };
  // Goes through Real48 first, since the fewest digits are promised for the exact double of a held
  // value.
  for (const Case& c : cases) EXPECT_EQ(text(Real48::FromDouble(c.value).ToDouble()), c.expected) << c.value;
  std::uint64_t state = 3;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    Real48::Bytes bytes{};
    for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<std::uint8_t>(state >> (8 * b + 8));
    if (bytes[0] == 0) continue;
    const double value = Real48::FromBytes(bytes).ToDouble();
    const std::string written = text(value);
    // Compares as Real48, not as double: the short text may read as a neighbouring double that
    // rounds to the same Real48.
    ASSERT_EQ(Real48::TryFromDouble(*ParseNumberText(written)), Real48::TryFromDouble(value)) << written;
  }
}

// "+-5" fails because one sign at most is skipped; "-" and "" fail because no digit follows.
TEST(IntegerText, SixteenBitIntegersOnly) {
  EXPECT_EQ(ParseIntegerText("3"), 3);
  EXPECT_EQ(ParseIntegerText("-12"), -12);
  EXPECT_EQ(ParseIntegerText("+2"), 2);
  EXPECT_EQ(ParseIntegerText("32767"), 32767);
  EXPECT_FALSE(ParseIntegerText("32768"));
  EXPECT_FALSE(ParseIntegerText("1.0"));
  EXPECT_FALSE(ParseIntegerText("+-5"));
  EXPECT_FALSE(ParseIntegerText("-"));
  EXPECT_FALSE(ParseIntegerText(""));
}

TEST(FormatFixed, RoundsRightAlignsAndWritesWideNumbersWhole) {
  struct Case {
    double value;
    int width, decimals;
    std::string expected;
  };
  // 0.35 times 10 rounds to exactly 3.5, but the fma residual is negative, so RoundScaled keeps 3.
  // For -0.04 the rounded number is 0, which drops the sign.
  const std::vector<Case> cases = {
      {1500, 6, 0, "  1500"},   {0.08, 6, 3, " 0.080"},
      {18.456, 6, 2, " 18.46"}, {123456.789, 6, 2, "123456.79"},  // wider than its field
      {0.25, 0, 1, "0.3"},                                        // exact ties round away from zero
      {-0.25, 0, 1, "-0.3"},    {2.5, 0, 0, "3"},
      {0.125, 7, 2, "   0.13"}, {0.35, 0, 1, "0.3"},  // 0.35 is a little below the tie in binary
      {-0.04, 0, 1, "0.0"},                           // no negative zero
      {13.8, 0, 1, "13.8"},     {0, 7, 2, "   0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFixed(c.value, {.width = c.width, .decimals = c.decimals}), c.expected);
  }
}

// Away from exact ties the text is the correctly rounded decimal, as printf writes it, in
// every width.
TEST(FormatFixed, MatchesPrintfExceptOnExactTies) {
  std::uint64_t state = 12345;
  int compared = 0;
  constexpr std::array<int, 4> kWidths = {0, 9, 11, 30};
  for (int i = 0; i < 400000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The upper 53 bits divided by 2^53, which a double holds exactly.
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    const double value = (unit - 0.3) * std::pow(10.0, static_cast<double>(i % 9) - 2);
    const int decimals = i % 7;
    // The width changes after each run of seven, so every count of decimals meets every width.
    const int width = kWidths[static_cast<std::size_t>(i / 7) % kWidths.size()];
    const double scaled = value * std::pow(10.0, decimals);
    // A zero fma residual means the product is exact, so a half in it is a true tie. There printf
    // goes to even and FormatFixed away from zero: 0.125 with two decimals gives 0.12 against
    // 0.13.
    const bool exactTie =
        std::fma(value, std::pow(10.0, decimals), -scaled) == 0 && std::fabs(scaled - std::trunc(scaled)) == 0.5;
    if (exactTie) continue;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
    std::string want = expected;
    // printf keeps the sign of a negative value that rounds to zero. It has to go before the
    // padding, or the text would end up one short of its width.
    if (want.find_first_not_of("-0.") == std::string::npos && want[0] == '-') want.erase(0, 1);
    if (want.size() < static_cast<std::size_t>(width)) {
      want.insert(0, static_cast<std::size_t>(width) - want.size(), ' ');
    }
    ASSERT_EQ(FormatFixed(value, {.width = width, .decimals = decimals}), want)
        << value << " width " << width << " decimals " << decimals;
    ++compared;
  }
  // Guards against a tie test that skips too much and leaves little compared.
  EXPECT_GT(compared, 390000);
}

// Fields just filled and just overrun: seven digits, the sign, the last zero before the point.
TEST(FormatFixed, FieldBoundaries) {
  struct Case {
    double value;
    int width, decimals;
    std::string expected;
  };
  // 99999.996 scales to 9999999.6 and rounds up to 10000000, so the carry adds a digit and fills
  // the field. Width 40 exceeds the 24 bytes of FixedRoom, which holds only the number; the blanks
  // go straight to the output.
  const std::vector<Case> cases = {
      {99999.99, 9, 2, " 99999.99"},
      {-99999.99, 9, 2, "-99999.99"},
      {999999.99, 9, 2, "999999.99"},
      {-999999.99, 9, 2, "-999999.99"},
      {99999.996, 9, 2, "100000.00"},
      {0, 9, 6, " 0.000000"},
      {-0.000001, 9, 6, "-0.000001"},
      {0.5, 9, 1, "      0.5"},
      {-1, 11, 1, "       -1.0"},
      {123456.7, 11, 1, "   123456.7"},
      {1234567.8, 11, 1, "  1234567.8"},
      {-0.004, 9, 2, "     0.00"},
      {7, 40, 2, std::string(36, ' ') + "7.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFixed(c.value, {.width = c.width, .decimals = c.decimals}), c.expected);
  }
}

// Both scaled values exceed kExactIntegerLimit, so these texts come from the snprintf path.
TEST(FormatFixed, LargeNumbersAreWrittenWhole) {
  EXPECT_EQ(FormatFixed(1e20, {.decimals = 0}), "100000000000000000000");
  EXPECT_EQ(FormatFixed(-1.5e16, {.decimals = 1}), "-15000000000000000.0");
}

}  // namespace
}  // namespace dlx
