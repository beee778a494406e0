/*
 * Checks the code page 437 mapping in both directions, byte to glyph and glyph back to byte, and
 * with characters it lacks.
 */
#include "core/text/cp437.h"

#include <gtest/gtest.h>

namespace dlx {
namespace {

TEST(Cp437, ControlBytesAndHighBytesAreGlyphs) {
  EXPECT_EQ(Cp437ToUtf8(std::string("\x01\x1B\x7F\x84\x94\x99\xB3\xC4\xDA\xFF", 10)), "☺←⌂äöÖ│─┌\u00A0");
  EXPECT_EQ(Cp437ToUtf8("Dilumix 2.3"), "Dilumix 2.3");
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
}

TEST(Cp437, EveryByteHasAGlyphThatMapsBack) {
  // Starts at 1 because byte 0 shows as a blank, the glyph of byte 32, and so cannot map back to
  // itself.
  for (int b = 1; b < 256; ++b) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_GE(glyph, U' ') << b;  // nothing a terminal would take as control
    EXPECT_NE(glyph, U'\x7F') << b;
    EXPECT_EQ(UnicodeToCp437(glyph), b) << b;
  }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'ø'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'å'), 0x86);
  EXPECT_EQ(UnicodeToCp437(U'Å'), 0x8F);
}

}  // namespace
}  // namespace dlx
