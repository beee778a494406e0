/*
 * Paints what the emulated PC shows into a ScreenPicture of 32-bit pixels, red in bits 16 to 23,
 * green in 8 to 15 and blue in 0 to 7. DrawTextScreen draws the character cells through the VGA
 * font and then lays the cursor over them; DrawFramebuffer maps each colour number through the
 * palette. Both first size the picture with Resize and then write its pixels row by row from the
 * top left.
 */
#include "platform/window/screen_picture.h"

#include <array>

#include "platform/pc/emulated_pc.h"
#include "platform/pc/pc_palette.h"
#include "platform/window/vga_font.h"

namespace dlx {

namespace {

std::uint32_t Pixel(Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }
std::uint32_t Pixel(ScreenRgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

const std::array<std::uint32_t, 16> kTextColours = [] {
  std::array<std::uint32_t, 16> colours{};
  for (int c = 0; c < 16; ++c) colours[static_cast<std::size_t>(c)] = Pixel(PcColourRgb(c));
  return colours;
}();

// Resizing keeps old pixel values, so the caller has to paint over them.
void Resize(ScreenPicture& out, int width, int height) {
  out.widthPx = width;
  out.heightPx = height;
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

}  // namespace

// The high byte of `shape` holds the first row and the low byte the last, five bits each.
CursorRows CursorRowsOf(std::uint16_t shape) {
  if (CursorShapeHidden(shape)) return {};
  int first = (shape >> 8) & 0x1F;
  int last = shape & 0x1F;
  // The BIOS's cursor emulation: a shape within the 8 lines of a CGA cell is scaled to 16,
  // an underline staying at the bottom.
  if (first < 8 && last < 8) {
    first = last == first + 1 ? (last + 1) * 2 - 2 : (first + 1) * 2 - 1;
    last = (last + 1) * 2 - 1;
  }
  if (first >= kVgaGlyphHeight) return {};
  if (last >= kVgaGlyphHeight) last = kVgaGlyphHeight - 1;
  if (last < first) return {};  // the split cursor of a VGA shows no rows at this height
  return {first, last};
}

void DrawTextScreen(const TextScreen& screen, std::uint16_t cursorShape, TextPhase phase, ScreenPicture& out) {
  Resize(out, kTextPictureWidthPx, kTextPictureHeightPx);
  const TextScreenMemory& memory = screen.Memory();
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      // Each cell takes two bytes, the character and then its attribute.
      const std::size_t at = 2 * static_cast<std::size_t>(row * kScreenColumns + column);
      const std::uint8_t attr = memory[at + 1];
      const auto& glyph = kVgaFontGlyphs[memory[at]];
      // Three bits only, since bit 7 means blinking: attribute 0x9F is colour 15 on colour 1, and
      // while blinked off it is drawn as 1 on 1.
      const std::uint32_t bg = kTextColours[(attr >> 4) & 0x07];
      const bool blinkedOff = (attr & 0x80) != 0 && !phase.blinkOn;
      const std::uint32_t fg = blinkedOff ? bg : kTextColours[attr & 0x0F];
      std::uint32_t* cell = out.pixels.data() + static_cast<std::size_t>(row * kVgaGlyphHeight) * kTextPictureWidthPx +
                            static_cast<std::size_t>(column * kVgaGlyphWidth);
      for (int y = 0; y < kVgaGlyphHeight; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        std::uint32_t* line = cell + static_cast<std::size_t>(y) * kTextPictureWidthPx;
        // The glyph's top bit is its leftmost pixel.
        for (int x = 0; x < kVgaGlyphWidth; ++x) line[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  const CursorRows rows = CursorRowsOf(cursorShape);
  // The screen counts the cursor from 1, the picture from 0; a position outside the screen is
  // caught below, before it could index past the pixels.
  const int column = screen.CursorColumn() - 1;
  const int row = screen.CursorRow() - 1;
  if (!phase.cursorOn || rows.first > rows.last || column < 0 || column >= kScreenColumns || row < 0 ||
      row >= kScreenRows) {
    return;
  }
  // The cursor takes the colour of the character under it.
  const std::uint8_t attr = screen.AttrAt(column + 1, row + 1);
  // Blinking is left out here, so the cursor stays visible on a character that is blinked off.
  const std::uint32_t fg = kTextColours[attr & 0x0F];
  for (int y = rows.first; y <= rows.last; ++y) {
    std::uint32_t* line = out.pixels.data() +
                          static_cast<std::size_t>(row * kVgaGlyphHeight + y) * kTextPictureWidthPx +
                          static_cast<std::size_t>(column * kVgaGlyphWidth);
    for (int x = 0; x < kVgaGlyphWidth; ++x) line[x] = fg;
  }
}

void DrawFramebuffer(const Framebuffer& fb, const DisplayPalette16& palette, ScreenPicture& out) {
  Resize(out, fb.WidthPx(), fb.HeightPx());
  std::array<std::uint32_t, 256> colours{};
  // Filling all 256 entries gives any pixel byte a colour without masking in the loop below; only
  // the low four bits count, so 0x1F shows as colour 15.
  for (std::size_t c = 0; c < colours.size(); ++c) colours[c] = Pixel(palette[c & 0x0F]);
  const std::span<const std::uint8_t> pixels = fb.Pixels();
  for (std::size_t i = 0; i < pixels.size(); ++i) out.pixels[i] = colours[pixels[i]];
}

}  // namespace dlx
