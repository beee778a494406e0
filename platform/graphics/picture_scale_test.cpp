#include "platform/graphics/picture_scale.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/picture_file.h"

namespace dlx {
namespace {

Framebuffer FromRows(const std::vector<std::string>& rows) {
  Framebuffer fb(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < fb.HeightPx(); ++y) {
    for (int x = 0; x < fb.WidthPx(); ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      fb.Set(x, y, static_cast<std::uint8_t>(c == '.' ? 0 : c - '0'));
    }
  }
  return fb;
}

std::string Text(const Framebuffer& fb) { return PixelText(fb, fb.Bounds()); }

TEST(ScalePicture, GrowsByRepeatingPixels) {
  const Framebuffer source = FromRows({"1.", ".2"});
  EXPECT_EQ(Text(ScalePicture(source, 4, 2)), "11..\n..22\n");
  EXPECT_EQ(Text(ScalePicture(source, 3, 3)), "11.\n11.\n..2\n");
}

// Whatever the reduction, a line one pixel wide keeps a pixel in every row or column it
// crosses, and the colour that covers most of a target pixel wins over a thinner one.
TEST(ScalePicture, ShrinkingKeepsThinLinesAndPrefersTheMoreFrequentColour) {
  struct Case {
    std::vector<std::string> source;
    int width;
    int height;
    std::string expected;
  };
  const Case cases[] = {
      {{"......", "......", "111111", "......", "......", "......"}, 3, 2, "111\n...\n"},
      {{"....1.", "....1.", "....1.", "....1."}, 2, 2, ".1\n.1\n"},
      {{"1.....", "......", "......", "......"}, 1, 1, "1\n"},
      {{"12", "22"}, 1, 1, "2\n"},
      {{"12", "21"}, 1, 1, "2\n"},        // a tie goes to the higher colour
      {{"13", "12", "12"}, 1, 1, "1\n"},  // lines alike in one column still all count
      {{"....", "...."}, 2, 1, "..\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Text(ScalePicture(FromRows(c.source), c.width, c.height)), c.expected);
  }
}

TEST(ScalePicture, FullScreenLinesSurviveTheReductionToTerminalBlocks) {
  Framebuffer fb(640, 480);
  for (int x = 0; x < 640; ++x) fb.Set(x, 24, 15);
  for (int y = 0; y < 480; ++y) fb.Set(584, y, 15);
  const Framebuffer small = ScalePicture(fb, 134, 50);
  for (int x = 0; x < 134; ++x) EXPECT_EQ(small.At(x, 24 * 50 / 480), 15) << x;
  for (int y = 0; y < 50; ++y) EXPECT_EQ(small.At(584 * 134 / 640, y), 15) << y;
}

}  // namespace
}  // namespace dlx
