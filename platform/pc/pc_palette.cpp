/*
 * Maps PC colours and attributes to what a terminal can show. The two xterm searches share one
 * squared distance, which needs no root because it is only compared.
 */
#include "platform/pc/pc_palette.h"

#include <array>
#include <cstdlib>

namespace dlx {

namespace {

// clang-format off
constexpr std::array<Rgb, 16> kPalette = {{
  {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
  {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
  {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
  {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// PC order blue, green, cyan, red, magenta, brown against ANSI red, green, yellow, blue, ...
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
// The steps are uneven, so the search tries every entry instead of rounding.
constexpr std::array<int, 6> kCubeLevels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
// clang-format on

int Distance(Rgb a, int r, int g, int b) {
  const int dr = a.r - r, dg = a.g - g, db = a.b - b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

// The mask keeps the index within the table for any int.
Rgb PcColourRgb(int pcColour) { return kPalette[static_cast<std::size_t>(pcColour & 15)]; }

int NearestXterm256(int pcColour) { return NearestXterm256(PcColourRgb(pcColour)); }

int NearestXterm256(Rgb c) {
  int best = 16;
  int bestDistance = 1 << 30;
  for (int i = 0; i < 216; ++i) {
    // i counts as 36 * red + 6 * green + blue level: 0000AA is nearest to levels 0, 0, 3, giving
    // 16 + 3 = 19.
    const int d =
        Distance(c, kCubeLevels[static_cast<std::size_t>(i / 36)], kCubeLevels[static_cast<std::size_t>(i / 6 % 6)],
                 kCubeLevels[static_cast<std::size_t>(i % 6)]);
    if (d < bestDistance) {
      bestDistance = d;
      best = 16 + i;
    }
  }
  for (int i = 0; i < 24; ++i) {
    const int level = 8 + 10 * i;
    const int d = Distance(c, level, level, level);
    // Strictly less, so a cube entry wins a tie with a grey.
    if (d < bestDistance) {
      bestDistance = d;
      best = 232 + i;
    }
  }
  return best;
}

// Bit 3 is brightness and passes through: 14 is 6 + 8, giving 3 + 8 = 11.
int AnsiColour(int pcColour) { return kAnsiOfPc[static_cast<std::size_t>(pcColour & 7)] + (pcColour & 8); }

MonoLook MonochromeLook(std::uint8_t attr) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  MonoLook look;
  // fg < 8 keeps 0x08 from being blank: it becomes bold.
  if ((fg & 7) == (bg & 7) && fg < 8) {
    look.blank = true;
  } else if (bg != 0 && (fg & 7) == 0) {
    look.reverse = true;
  } else {
    look.underline = (fg & 7) == 1;
  }
  look.bold = (fg & 8) != 0;
  return look;
}

}  // namespace dlx
