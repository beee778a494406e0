#pragma once
// The sixteen PC text colours and how a terminal shows them: the nearest entry of a
// 256-colour palette, the ANSI colour of a 16- or 8-colour terminal, or, on a terminal
// without colours, the monochrome adapter's look of an attribute.

#include <cstdint>

namespace dlx {

struct Rgb {
  std::uint8_t r, g, b;
};

Rgb PcColourRgb(int pcColour);  // 0 to 15

// Index into the xterm 256-colour palette (its cube and grey ramp only, never the first 16
// entries, whose colours the user's theme may have changed).
int NearestXterm256(int pcColour);
int NearestXterm256(Rgb colour);

// ANSI colour number 0 to 15 (bright colours are 8 to 15) of a PC colour.
int AnsiColour(int pcColour);

struct MonoLook {
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool blank = false;  // foreground and background alike: nothing shows
};

// How an MDA showed an attribute: light grey on black is normal, black on light grey inverse,
// blue foreground underlined, bright foreground intense.
MonoLook MonochromeLook(std::uint8_t attr);

}  // namespace dlx
