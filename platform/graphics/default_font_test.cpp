#include "platform/graphics/default_font.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace dlx {
namespace {

std::string GlyphText(std::uint8_t byte) {
  std::string out;
  for (const std::uint8_t row : kDefaultFontGlyphs[byte]) {
    for (int bit = 7; bit >= 0; --bit) out += (row >> bit & 1) != 0 ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(DefaultFont, EveryCodePage437ByteButTheBlanksHasAGlyph) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool blank = byte == 0x00 || byte == 0x20 || byte == 0xFF;
    int lit = 0;
    for (const std::uint8_t row : kDefaultFontGlyphs[static_cast<std::size_t>(byte)]) lit += std::popcount(row);
    EXPECT_EQ(lit == 0, blank) << std::hex << byte;
  }
}

TEST(DefaultFont, GlyphsTheConsoleFontLacksAreDrawnLikeTheirNames) {
  EXPECT_EQ(GlyphText(0x10),  // right-pointing triangle
            "#.......\n###.....\n#####...\n#######.\n#####...\n###.....\n#.......\n........\n");
  EXPECT_EQ(GlyphText(0xF0),  // identical to
            "........\n#######.\n........\n#######.\n........\n#######.\n........\n........\n");
}

TEST(DefaultFont, TheDegreeSignOfTheLegendTextsIsASmallRing) {
  EXPECT_EQ(GlyphText(0xF8), "..###...\n.##.##..\n.##.##..\n..###...\n........\n........\n........\n........\n");
}

}  // namespace
}  // namespace dlx
