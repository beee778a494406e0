#include "platform/pc/pc_palette.h"

#include <gtest/gtest.h>

namespace dlx {
namespace {

TEST(PcPalette, NearestPaletteEntries) {
  EXPECT_EQ(NearestXterm256(0), 16);    // black
  EXPECT_EQ(NearestXterm256(1), 19);    // blue 0000AA -> 0000AF
  EXPECT_EQ(NearestXterm256(7), 248);   // light grey AAAAAA -> grey ramp A8A8A8
  EXPECT_EQ(NearestXterm256(14), 227);  // yellow FFFF55 -> FFFF5F
  EXPECT_EQ(NearestXterm256(15), 231);  // white
  EXPECT_EQ(NearestXterm256(8), 240);   // dark grey 555555 -> grey ramp 585858
}

TEST(PcPalette, AnsiOrderDiffersFromThePc) {
  EXPECT_EQ(AnsiColour(1), 4);    // blue
  EXPECT_EQ(AnsiColour(4), 1);    // red
  EXPECT_EQ(AnsiColour(6), 3);    // brown as yellow
  EXPECT_EQ(AnsiColour(14), 11);  // yellow as bright yellow
  EXPECT_EQ(AnsiColour(9), 12);   // light blue
}

TEST(PcPalette, MonochromeLooks) {
  struct Case {
    std::uint8_t attr;
    bool bold, underline, reverse, blank;
  };
  const Case cases[] = {
      {0x07, false, false, false, false}, {0x0F, true, false, false, false}, {0x70, false, false, true, false},
      {0x01, false, true, false, false},  {0x09, true, true, false, false},  {0x00, false, false, false, true},
      {0x77, false, false, false, true},
  };
  for (const Case& c : cases) {
    const MonoLook look = MonochromeLook(c.attr);
    EXPECT_EQ(look.bold, c.bold) << int{c.attr};
    EXPECT_EQ(look.underline, c.underline) << int{c.attr};
    EXPECT_EQ(look.reverse, c.reverse) << int{c.attr};
    EXPECT_EQ(look.blank, c.blank) << int{c.attr};
  }
}

}  // namespace
}  // namespace dlx
