#pragma once
// Where the texts stand on the graphics screen, noted as they are drawn: a terminal without
// pixels shows them as its own characters over the picture.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/default_font.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/raster.h"

namespace dlx {

struct DrawnText {
  PixelPoint origin;      // top left of the text's box on the screen
  bool vertical = false;  // turned a quarter left: the first character at the bottom
  int charSize = 1;
  std::uint8_t colour = 0;
  PixelRect clip;    // the viewport it was cut at
  std::string text;  // code page 437
  // A text in a stroked font: its box's size, and the pixels it inked, as the glyphs of the
  // 8 x 8 font do not tell them.
  bool stroked = false;
  int strokedAlongPx = 0;
  int strokedAcrossPx = 0;
  std::vector<PixelPoint> strokedInk;

  int CellPx() const { return kDefaultFontCellPx * charSize; }
  int AlongPx() const { return stroked ? strokedAlongPx : static_cast<int>(text.size()) * CellPx(); }
  int AcrossPx() const { return stroked ? strokedAcrossPx : CellPx(); }
  // The screen pixel of point (u, v) of character `k` of the 8 x 8 font: u along the text, v
  // across it from the top of the glyph.
  PixelPoint At(std::size_t k, int u, int v) const {
    const int along = static_cast<int>(k) * CellPx() + u;
    return vertical ? PixelPoint{origin.x + v, origin.y + AlongPx() - 1 - along}
                    : PixelPoint{origin.x + along, origin.y + v};
  }
  // Whether the glyph of character `k` inks its point (u, v).
  bool Ink(std::size_t k, int u, int v) const {
    const auto& glyph = kDefaultFontGlyphs[static_cast<std::uint8_t>(text[k])];
    return (glyph[static_cast<std::size_t>(v / charSize)] >> (7 - u / charSize) & 1) != 0;
  }
  // The box of the whole text on the screen.
  PixelRect Box() const {
    return vertical ? PixelRect{origin.x, origin.y, origin.x + AcrossPx() - 1, origin.y + AlongPx() - 1}
                    : PixelRect{origin.x, origin.y, origin.x + AlongPx() - 1, origin.y + AcrossPx() - 1};
  }
};

}  // namespace dlx
