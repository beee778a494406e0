#pragma once
// Lines, filled rectangles and filled polygons on a framebuffer, cut at a clip rectangle in
// screen coordinates. The clip rectangle must lie on the screen.

#include <array>
#include <cstdint>
#include <span>

#include "platform/graphics/framebuffer.h"

namespace dlx {

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct LinePen {
  std::uint8_t colour = 15;
  // Bit 15 is the first pixel of the line; the pattern restarts with every line. Pixels of
  // clear bits are left as they are.
  std::uint16_t pattern = 0xFFFF;
  bool thick = false;  // 3 pixels across the line's main direction
};

// Rows top to bottom, bit 7 the leftmost pixel, repeated across the screen from (0, 0) so
// that neighbouring fills line up. Set bits take the fill colour, clear bits colour 0.
using FillBits = std::array<std::uint8_t, 8>;

struct FillPen {
  std::uint8_t colour = 15;
  FillBits pattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

  std::uint8_t ColourAt(int x, int y) const {
    const bool set = (pattern[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7)) & 1) != 0;
    return set ? colour : std::uint8_t{0};
  }
};

// Both end points are drawn; each pixel is the one nearest to the ideal line along the main
// direction, so a line and its cut-off part at a clip edge share every pixel.
void DrawLine(Framebuffer& fb, const PixelRect& clip, PixelPoint a, PixelPoint b, const LinePen& pen);

void FillArea(Framebuffer& fb, const PixelRect& clip, PixelRect area, const FillPen& pen);

// Even-odd interior; the corners are closed back to the first. Pixels whose centres lie inside
// or on an edge are filled, except along the lowest row; the outline callers draw covers that.
void FillPolygon(Framebuffer& fb, const PixelRect& clip, std::span<const PixelPoint> corners, const FillPen& pen);

}  // namespace dlx
