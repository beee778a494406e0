#pragma once
// What block characters cannot draw, found on the graphics screen: the texts of the 8 x 8
// font, as the terminal's own characters at the cells where they stand, and areas hatched with
// a fill pattern, as a character that looks like the pattern. The rest of a cell stays block
// characters.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/drawn_text.h"
#include "platform/graphics/framebuffer.h"

namespace dlx {

// A cell shown as one character in colour numbers of the screen; glyph 0: blocks.
struct CellMark {
  char32_t glyph = 0;
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  friend bool operator==(const CellMark&, const CellMark&) = default;
};

struct PictureMarks {
  std::vector<CellMark> cells;  // row by row, `columns` a row
  std::vector<bool> text;       // the cells that hold a text's character or a legend's sample
  // The screen without the texts' ink, which would show as blobs beside their characters
  // where a text is wider than its cells.
  Framebuffer cleaned;
  int columns = 0;

  std::size_t IndexOf(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
  }
};

// The marks for a picture of `columns` x `rows` cells over the whole of `fb`. A text counts
// where its pixels are still on the screen as drawn (drawn over, cleared or written over in
// another colour, it does not); each one is placed centred on the nearest cells, one character
// a cell, moved rather than cut at the picture's edges; a later text wins a cell.
PictureMarks MarkPicture(const Framebuffer& fb, std::span<const DrawnText> texts, int columns, int rows);

}  // namespace dlx
