/*
 * Checks the column helpers with small tables of texts and expected results, including empty text,
 * zero width and labels without marks.
 */
#include "core/text/columns.h"

#include <gtest/gtest.h>

#include <string>

namespace dlx {
namespace {

TEST(RightAligned, PadsOnTheLeftAndKeepsAWiderTextWhole) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string aligned;
  };
  // "1.4301" fills its 6 columns exactly and gets no blank; width 0 must not cut "x".
  for (const Case& c : {Case{"Cr", 6, "    Cr"}, Case{"1.4301", 6, "1.4301"}, Case{"VERYLONGNAME", 6, "VERYLONGNAME"},
                        Case{"", 3, "   "}, Case{"x", 0, "x"}}) {
    EXPECT_EQ(RightAligned(c.text, c.width), c.aligned) << c.text << " in " << c.width;
  }
}

TEST(FirstChars, CutsOnlyWhatIsLonger) {
  EXPECT_EQ(FirstChars("ABCDEFGHIJKLMNOP", 15), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(FirstChars("304L", 15), "304L");
}

TEST(RatioFieldColumn, StandsBehindTheBracketOrOneBlankBehindTheColon) {
  struct Case {
    std::string label;
    int column;
  };
  // In "Dilution: x" the colon is at index 8, so the field starts at 3 + 8 + 2 = 13.
  for (const Case& c : {Case{"Share [     ] %", 10}, Case{"[", 4}, Case{"Dilution: x", 13}, Case{"a:b [c", 8},
                        Case{"no marks at all", 52}}) {
    EXPECT_EQ(RatioFieldColumn(c.label), c.column) << c.label;
  }
}

}  // namespace
}  // namespace dlx
