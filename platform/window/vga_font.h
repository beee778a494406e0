#pragma once
// The 8 x 16 font of the VGA text mode: one glyph per code page 437 byte, sixteen rows from
// the top, the leftmost pixel in bit 7.

#include <array>
#include <cstdint>

namespace dlx {

inline constexpr int kVgaGlyphWidth = 8;
inline constexpr int kVgaGlyphHeight = 16;

extern const std::array<std::array<std::uint8_t, 16>, 256> kVgaFontGlyphs;

}  // namespace dlx
