#include "weld/number_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dlx {
namespace {

TEST(FormatFixed, RoundsRightAlignsAndWritesWideNumbersWhole) {
  struct Case {
    double value;
    int width, decimals;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {1500, 6, 0, "  1500"},
      {0.08, 6, 3, " 0.080"},
      {18.456, 6, 2, " 18.46"},
      {123456.789, 6, 2, "123456.79"},  // wider than its field
      {0.25, 0, 1, "0.3"},              // exact ties round away from zero
      {-0.25, 0, 1, "-0.3"},
      {2.5, 0, 0, "3"},
      {0.125, 7, 2, "   0.13"},
      {0.35, 0, 1, "0.3"},              // 0.35 is a little below the tie in binary
      {-0.04, 0, 1, "0.0"},             // no negative zero
      {13.8, 0, 1, "13.8"},
      {0, 7, 2, "   0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.expected);
  }
}

}  // namespace
}  // namespace dlx
