#pragma once
// The lines of the graphics screen at braille resolution: a cell that holds only lines (and no
// text or hatching) becomes a braille character of 2 x 4 dots (U+2800 to U+28FF) in one
// colour on the cell's background, so that a line one pixel wide is one dot wide and lines a
// cell or two apart stay apart. Cells with a solid area of another colour than their
// background stay block characters, which draw areas better.

#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/terminal/picture_overlay.h"

namespace dlx {

// The dot of braille character U+2800 + bits for dot (x, y), x 0 or 1 across, y 0 to 3 down.
constexpr std::uint8_t BrailleBit(int x, int y) {
  constexpr std::uint8_t kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  return kBits[y][x];
}

// Fills the cells of `marks` that are blocks' work (glyph 0) and hold only lines, or nothing,
// with braille characters or spaces, from `marks.cleaned`. A cell's one colour is the most
// important of its inks: the rarer a colour on the whole screen, the more it matters (the
// weld point and the joint's lines are few pixels, the diagram's lines and hatching many);
// a hatched cell that holds a more important colour than its hatching shows that ink instead.
// A line three pixels thick is drawn at least two dots thick.
void DrawLinesInBraille(PictureMarks& marks, int rows);

}  // namespace dlx
