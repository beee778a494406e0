#include "platform/graphics/default_font.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "testing/graphics_support.h"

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

TEST(DefaultFont, EveryGlyphIsItsOwnButTheBlanks) {
  // The console fonts give some characters another one's glyph: alpha the sharp s, gamma a
  // box corner, the double box lines the single ones.
  EXPECT_EQ(GlyphText(0xE2), "#######.\n##...##.\n##......\n##......\n##......\n##......\n##......\n........\n");
  EXPECT_EQ(GlyphText(0xBA), "..##.##.\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n");
  std::map<std::string, int> first;
  for (int byte = 0; byte < 256; ++byte) {
    const auto [it, fresh] = first.emplace(GlyphText(static_cast<std::uint8_t>(byte)), byte);
    if (byte == 0x20 || byte == 0xFF) {
      EXPECT_EQ(it->second, 0x00) << std::hex << byte << " is blank like 00h";
    } else {
      EXPECT_TRUE(fresh) << std::hex << byte << " has the glyph of " << it->second;
    }
  }
}

TEST(DefaultFont, TheDegreeSignOfTheLegendTextsIsASmallRing) {
  EXPECT_EQ(GlyphText(0xF8), "..###...\n.##.##..\n.##.##..\n..###...\n........\n........\n........\n........\n");
}

// The whole font as the screen shows it, 16 glyphs a row, against the picture next to this
// test; DLX_UPDATE_GOLDEN=1 writes the picture anew for a person to look at and commit, and a
// sheet that differs is written beside it as default_font_sheet-actual.pbm.
TEST(DefaultFont, TheGlyphSheetMatchesItsPicture) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kCgaDriver, 4);
  for (int row = 0; row < 16; ++row) {
    std::string line;
    for (int c = 0; c < 16; ++c) line += static_cast<char>(row * 16 + c);
    gfx.OutTextXY(0, row * 8, line);
  }
  Framebuffer sheet(128, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) sheet.Set(x, y, static_cast<std::uint8_t>(gfx.GetPixel(x, y)));
  }
  WritePicture(gfx, "default_font_sheet.png");
  const std::filesystem::path folder = testing_support::SourceTree() / "platform/graphics/testdata";
  const std::string golden = (folder / "default_font_sheet.pbm").string();
  const std::string actual = (folder / "default_font_sheet-actual.pbm").string();
  std::filesystem::remove(actual);
  if (std::getenv("DLX_UPDATE_GOLDEN") != nullptr) std::ofstream(golden) << ToPbm(sheet);
  std::ifstream in(golden);
  std::stringstream text;
  text << in.rdbuf();
  const auto expected = ParsePbm(text.str());
  ASSERT_TRUE(expected) << golden;
  const std::string shown = PixelText(sheet, sheet.Bounds(), {{0, '.'}, {1, '#'}});
  EXPECT_EQ(shown, PixelText(*expected, expected->Bounds(), {{0, '.'}, {1, '#'}})) << "this sheet is " << actual;
  if (HasFailure()) std::ofstream(actual) << ToPbm(sheet);
}

}  // namespace
}  // namespace dlx
