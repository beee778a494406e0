#include "materials/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace dlx {
namespace {

struct NumberCase {
  std::string text;
  std::optional<double> value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumberTextCases : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextCases, ReadsValidTextsAndRefusesTheRest) {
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

}  // namespace
}  // namespace dlx
