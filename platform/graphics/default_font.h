#pragma once
// The 8 x 8 bitmap font of the graphics screen, one glyph per code page 437 byte: rows top to
// bottom, bit 7 the leftmost pixel.

#include <array>
#include <cstdint>

namespace dlx {

inline constexpr int kDefaultFontCellPx = 8;

extern const std::array<std::array<std::uint8_t, 8>, 256> kDefaultFontGlyphs;

}  // namespace dlx
