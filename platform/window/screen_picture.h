#pragma once
// What the PC's monitor shows, as 32-bit pixels 0x00RRGGBB row after row: the text screen's
// cells drawn with the VGA font in the sixteen colours, with the cursor and blinking
// characters in the phase given, or the graphics adapter's framebuffer in its palette.

#include <cstdint>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/picture_file.h"
#include "platform/pc/text_screen.h"

namespace dlx {

inline constexpr int kTextPictureWidthPx = 640;
inline constexpr int kTextPictureHeightPx = 400;

struct ScreenPicture {
  int widthPx = 0;
  int heightPx = 0;
  std::vector<std::uint32_t> pixels;
};

// The rows of the 16-line cell that the cursor covers, from the BIOS shape word; the shapes
// of the 8-line CGA cell are scaled as the VGA BIOS does. Empty (first > last) when hidden.
struct CursorRows {
  int first = 0;
  int last = -1;
};
CursorRows CursorRowsOf(std::uint16_t shape);

struct TextPhase {
  bool cursorOn = true;  // the cursor's blink
  bool blinkOn = true;   // characters with attribute bit 7
};

void DrawTextScreen(const TextScreen& screen, std::uint16_t cursorShape, TextPhase phase, ScreenPicture& out);
void DrawFramebuffer(const Framebuffer& fb, const DisplayPalette16& palette, ScreenPicture& out);

}  // namespace dlx
