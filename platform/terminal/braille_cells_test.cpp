#include "platform/terminal/braille_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/text/cp437.h"
#include "platform/graphics/graphics_adapter.h"
#include "testing/graphics_support.h"

namespace dlx {
namespace {

// 640 x 480 on 80 x 24 cells: a cell is 8 x 20 pixels, a dot 4 x 5.
constexpr int kColumns = 80, kRows = 24;

PictureMarks Braille(const GraphicsAdapter& gfx) {
  PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), kColumns, kRows);
  DrawLinesInBraille(marks, kRows);
  return marks;
}

const CellMark& At(const PictureMarks& marks, int column, int row) { return marks.cells[marks.IndexOf(column, row)]; }

// The dots of a braille cell as four rows of two, '#' inked; the glyph itself where the cell
// is not braille.
std::string Dots(const CellMark& m) {
  if (m.glyph == U' ') return "..|..|..|..";
  if (m.glyph < 0x2800 || m.glyph > 0x28FF) {
    std::string out = "not braille: ";
    AppendUtf8(m.glyph, out);
    return out;
  }
  std::string out;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) out += ((m.glyph - 0x2800) & BrailleBit(x, y)) != 0 ? '#' : '.';
    if (y < 3) out += '|';
  }
  return out;
}

// Lines one pixel wide are one dot wide wherever they fall in a cell, and two of them a cell
// apart stay apart with blank dots between; a line three pixels wide is two dots wide.
TEST(BrailleCells, LinesKeepTheirWidthInDots) {
  struct Case {
    const char* name;
    std::function<void(GraphicsAdapter&)> draw;
    int column, row;
    const char* dots;
  };
  const auto line = [](int x1, int y1, int x2, int y2, int thickness) {
    return [=](GraphicsAdapter& gfx) {
      gfx.SetLineStyle(kSolidLine, 0, thickness);
      gfx.Line(x1, y1, x2, y2);
    };
  };
  const auto twoLines = [](int x1, int x2) {
    return [=](GraphicsAdapter& gfx) {
      gfx.Line(x1, 0, x1, 479);
      gfx.Line(x2, 0, x2, 479);
    };
  };
  const Case cases[] = {
      {"upright, first pixel of a cell", line(80, 0, 80, 479, kNormWidth), 10, 5, "#.|#.|#.|#."},
      {"upright, last pixel of a cell", line(87, 0, 87, 479, kNormWidth), 10, 5, ".#|.#|.#|.#"},
      {"across, in the second dot row", line(0, 105, 639, 105, kNormWidth), 10, 5, "..|##|..|.."},
      {"across, on the cell's last pixel row", line(0, 119, 639, 119, kNormWidth), 10, 5, "..|..|..|##"},
      {"two lines a cell apart: the first", twoLines(81, 89), 10, 5, "#.|#.|#.|#."},
      {"two lines a cell apart: the second", twoLines(81, 89), 11, 5, "#.|#.|#.|#."},
      {"two lines a cell apart: nothing between", twoLines(81, 89), 12, 5, "..|..|..|.."},
      {"thick upright, in one dot column", line(82, 0, 82, 479, kThickWidth), 10, 5, "##|##|##|##"},
      {"thick upright, beside it the other", line(85, 0, 85, 479, kThickWidth), 10, 5, "##|##|##|##"},
      {"thick across, in one dot row", line(0, 107, 639, 107, kThickWidth), 10, 5, "..|##|##|.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsAdapter gfx = BlueVgaScreen();
    gfx.SetColor(15);
    c.draw(gfx);
    const PictureMarks marks = Braille(gfx);
    EXPECT_EQ(Dots(At(marks, c.column, c.row)), c.dots);
    EXPECT_EQ(At(marks, c.column, c.row).fg, c.dots == std::string("..|..|..|..") ? 0 : 15);
  }
}

// A thin line stays one dot thin when a thick one runs beside it, and the thick one is wider.
TEST(BrailleCells, ThickLinesAreThickerThanThinOnes) {
  GraphicsAdapter gfx = BlueVgaScreen();
  gfx.SetColor(15);
  gfx.Line(0, 60, 639, 60);
  gfx.SetLineStyle(kSolidLine, 0, kThickWidth);
  gfx.Line(0, 147, 639, 147);
  const PictureMarks marks = Braille(gfx);
  for (int column = 2; column < 78; column += 19) {
    EXPECT_EQ(Dots(At(marks, column, 3)), "##|..|..|..") << column;
    EXPECT_EQ(Dots(At(marks, column, 7)), "..|##|##|..") << column;
  }
}

// One colour a cell: where a line of a rare colour (the joint's) crosses one of the common
// colour of the diagram's lines, the cell shows the rare one; hatching gives way to it too,
// but not to lines of its own colour.
TEST(BrailleCells, TheRarerColourWinsACell) {
  GraphicsAdapter gfx = BlueVgaScreen();
  gfx.SetColor(15);
  for (int x = 20; x < 640; x += 40) gfx.Line(x, 0, x, 479);  // many white lines
  gfx.SetColor(12);
  gfx.Line(0, 102, 639, 102);  // one light red line across them
  gfx.SetFillStyle(kXHatchFill, 15);
  gfx.Bar(320, 200, 479, 399);
  gfx.SetColor(12);
  gfx.Line(320, 302, 479, 302);  // through the hatching
  gfx.SetColor(15);
  gfx.Line(400, 200, 400, 399);
  const PictureMarks marks = Braille(gfx);
  // Column 2 holds the white line at x = 20, row 5 the red one at y = 102.
  EXPECT_EQ(At(marks, 2, 5).fg, 12);
  EXPECT_EQ(Dots(At(marks, 2, 5)), "##|..|..|..");
  EXPECT_EQ(At(marks, 2, 4).fg, 15);
  EXPECT_EQ(Dots(At(marks, 2, 4)), ".#|.#|.#|.#");
  // In the hatching: the red line's cells in red braille, the rest hatched.
  EXPECT_EQ(At(marks, 45, 15).fg, 12);
  EXPECT_EQ(Dots(At(marks, 45, 15)), "##|..|..|..");
  EXPECT_EQ(At(marks, 45, 12).glyph, U'╳');
  EXPECT_EQ(At(marks, 45, 12).fg, 15);
  EXPECT_EQ(At(marks, 50, 12).glyph, U'╳');  // the white line at x = 400
}

// An area's edge stays block characters; inside an area a cell is its colour.
TEST(BrailleCells, AreasStayBlocks) {
  GraphicsAdapter gfx = BlueVgaScreen();
  gfx.SetFillStyle(kSolidFill, 14);
  gfx.Bar(84, 100, 199, 199);
  const PictureMarks marks = Braille(gfx);
  EXPECT_EQ(At(marks, 10, 7).glyph, 0u);  // half of it yellow
  EXPECT_EQ(At(marks, 15, 7).glyph, U' ');
  EXPECT_EQ(At(marks, 15, 7).bg, 14);
  EXPECT_EQ(At(marks, 30, 7).glyph, U' ');
  EXPECT_EQ(At(marks, 30, 7).bg, 0);
}

}  // namespace
}  // namespace dlx
