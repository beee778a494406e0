/*
 * Exercises the two-way conversion between a composition and the texts of its value fields, and
 * the single-number reader that the text-to-composition direction calls for each field. Formatting
 * loses digits, so the two directions are first checked apart and then chained to show what
 * survives. Values are held as Real48, so an expectation such as 0.016, which has no exact binary
 * form, goes through Real48::FromDouble before it is compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/materials/material_editor.h"

namespace dlx {
namespace {

// The other members stay at zero, so the formatting test can predict their texts as well.
Composition With(Element e, double value) {
  Composition c;
  c.Set(e, value);
  return c;
}

// Rounding comes first and the cut to 8 characters second: 100000.25 becomes "100000.25", nine
// characters, and loses its last digit. The cut ignores magnitude, so 123456789012 ends up as the
// text of a far smaller number.
TEST(CompositionToText, DecimalsPerMemberRoundedAndCutToEight) {
  struct Case {
    Element element;
    double value;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {Element::kC,     0.0156,    "0.016"},     // rounded, not cut
      {Element::kC,     0.0,       "0.000"},
      {Element::kSi,    0.125,     "0.13"},      // an exact tie goes away from zero
      {Element::kCr,    18.5,      "18.50"},
      {Element::kCr,    -1.5,      "-1.50"},
      {Element::kCr,    100000.25, "100000.2"},  // cut to 8 characters
      {Element::kNi,    123456789012.0, "12345678"},
      {Element::kN,     1234.6,    "1235"},      // no decimal point
      {Element::kN,     0.0,       "0"},
      {Element::kCu,    2.004,     "2.00"},
      {Element::kSpare, 7.777,     "7.78"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const CompositionText texts = CompositionToText(With(c.element, c.value));
    const auto member = static_cast<std::size_t>(c.element);
    EXPECT_EQ(texts[member], c.text) << kElementNames[member] << " " << c.value;
    for (std::size_t i = 0; i < kElementCount; ++i) {
      if (i != member) {
        // Indexes follow the Element order, not the screen order: 0 is C with three decimals, 7 is
        // N with none.
        EXPECT_EQ(texts[i], i == 0 ? "0.000" : i == 7 ? "0" : "0.00") << kElementNames[i];
      }
    }
  }
}

// An empty optional means the text is refused, which differs from a valid zero such as "." or
// "1e-400".
TEST(ReadFieldNumber, OptionalLeadingBlanksThenOneNumberAndNothingAfter) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // clang-format off
  const Case cases[] = {
      {"18.5",  18.5}, {"0.05", 0.05}, {"-1", -1.0}, {"2E3", 2000.0}, {"2e3", 2000.0}, {".5", 0.5},
      {"+4",    4.0},  {"1.",   1.0},  {"  7", 7.0}, {" -2.5E-1", -0.25},
      {".",     0.0},  {"-.",   0.0},  {".E5", 0.0},          // the point alone is a number
      {"1e-400", 0.0},                                         // too small reads as zero
      {"",      std::nullopt}, {"   ", std::nullopt}, {"7 ", std::nullopt}, {"1,5", std::nullopt},
      {"+",     std::nullopt}, {"-",   std::nullopt}, {"E5", std::nullopt}, {"1E", std::nullopt},
      {".E",    std::nullopt}, {"1E+", std::nullopt}, {"--1", std::nullopt}, {"1.2.3", std::nullopt},
      {"1e39",  std::nullopt}, // beyond the stored format
      {"\t1",   std::nullopt}, // only blanks may lead
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(ReadFieldNumber(c.text), c.value) << '"' << c.text << '"';
}

// Mn is never assigned and stands for the empty field; it gives the same 0.0 as the refused "1,5".
TEST(TextToComposition, ReadsEachTextAndGivesZeroForEmptyOrInvalid) {
  CompositionText texts{};
  texts[static_cast<std::size_t>(Element::kC)] = "0.016";
  texts[static_cast<std::size_t>(Element::kSi)] = "1,5";
  texts[static_cast<std::size_t>(Element::kCr)] = " 18.5";
  texts[static_cast<std::size_t>(Element::kMo)] = "1e39";
  texts[static_cast<std::size_t>(Element::kN)] = "2E3";
  // A std::string, not the literal: assigning it trips GCC 12's false -Wrestrict at -O3 (bug 105329).
  texts[static_cast<std::size_t>(Element::kSpare)] = std::string("3");
  const Composition c = TextToComposition(texts);
  EXPECT_EQ(c.values[0], Real48::FromDouble(0.016));
  EXPECT_EQ(c.Get(Element::kSi), 0.0);
  EXPECT_EQ(c.Get(Element::kMn), 0.0);
  EXPECT_DOUBLE_EQ(c.Get(Element::kCr), 18.5);
  EXPECT_EQ(c.Get(Element::kMo), 0.0);
  EXPECT_EQ(c.Get(Element::kN), 2000.0);
  EXPECT_EQ(c.Get(Element::kSpare), 3.0);
}

// 18.456 is shown as "18.46" and reads back as 18.46, so the digits beyond the shown decimals are
// gone.
TEST(TextToComposition, AStoredColumnCarriesExactlyTheValuesItsTextsShow) {
  Composition shown;
  shown.Set(Element::kC, 0.0156);
  shown.Set(Element::kN, 1234.6);
  shown.Set(Element::kCr, 18.456);
  shown.Set(Element::kSpare, 0.111);
  const Composition back = TextToComposition(CompositionToText(shown));
  EXPECT_EQ(back.values[0], Real48::FromDouble(0.016));
  EXPECT_EQ(back.Get(Element::kN), 1235.0);
  EXPECT_EQ(back.values[3], Real48::FromDouble(18.46));
  EXPECT_EQ(back.values[9], Real48::FromDouble(0.11));
}

}  // namespace
}  // namespace dlx
