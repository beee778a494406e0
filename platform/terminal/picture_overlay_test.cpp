#include "platform/terminal/picture_overlay.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/text/cp437.h"
#include "platform/graphics/graphics_adapter.h"
#include "testing/graphics_support.h"

namespace dlx {
namespace {

// The characters of one row of marks, '.' where the cell stays blocks.
std::string RowText(const PictureMarks& marks, int columns, int row) {
  std::string out;
  for (int column = 0; column < columns; ++column) {
    const char32_t g = marks.cells[marks.IndexOf(column, row)].glyph;
    if (g == 0) {
      out += '.';
    } else {
      AppendUtf8(g, out);
    }
  }
  return out;
}

// How the texts' cells follow the picture's size: on whole cells at 80 columns, at the nearest
// cells otherwise, moved in from the edges rather than cut, gone where they were drawn over or
// cut at their viewport. A space stays blocks, so that a line under it still shows.
TEST(PictureOverlay, DefaultFontTextsStandAtTheirCells) {
  struct Case {
    const char* name;
    int columns, rows;
    int x, y;
    const char* text;
    bool barOver;   // a bar drawn over the middle of the text afterwards
    bool viewport;  // drawn in a viewport that ends at x = 100
    int row;
    std::string shown;
  };
  const Case cases[] = {
      {"whole cells", 80, 25, 80, 100, "Cr-eq 25", false, false, 5, "..........Cr-eq.25.."},
      {"nearest cells", 40, 25, 84, 100, "Ni", false, false, 5, ".....Ni............."},
      {"moved in at the right", 40, 25, 580, 100, "Ferrite", false, false, 5, std::string(33, '.') + "Ferrite"},
      {"drawn over", 80, 25, 80, 100, "ABCDEF", true, false, 5, "..........ABC..F...."},
      {"cut at its viewport", 80, 25, 80, 100, "ABCDEF", false, true, 5, "..........ABC......."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsAdapter gfx = BlueVgaScreen();
    if (c.viewport) gfx.SetViewPort(0, 0, 103, 479, true);
    gfx.SetColor(14);
    gfx.OutTextXY(c.x, c.y, c.text);
    gfx.SetViewPort(0, 0, 639, 479, true);
    if (c.barOver) {
      gfx.SetFillStyle(kSolidFill, 15);
      gfx.Bar(104, 96, 119, 111);
    }
    const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), c.columns, c.rows);
    const std::string row = RowText(marks, c.columns, c.row);
    EXPECT_EQ(row.substr(0, c.shown.size()), c.shown) << row;
    const CellMark& first = marks.cells[marks.IndexOf(static_cast<int>(c.shown.find_first_not_of('.')), c.row)];
    EXPECT_EQ(first.fg, 14);
    EXPECT_EQ(first.bg, 0);
  }
}

// A line crossing a word takes a good part of one letter's ink, or fills most of the rest of
// its cell: between two shown letters it is still shown, so that the word is not cut; a
// letter at the end, or two in a row, under a line are as drawn over.
TEST(PictureOverlay, ALineAcrossAWordKeepsItWhole) {
  struct Case {
    const char* name;
    std::vector<int> lines;  // thick upright lines in another colour, at these x
    std::string shown;
  };
  const Case cases[] = {
      {"across one letter", {100}, "..........ABCDEF...."},
      {"across the last letter", {124}, "..........ABCDE....."},
      {"across two letters in a row", {100, 108}, "..........AB..EF...."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsAdapter gfx = BlueVgaScreen();
    gfx.SetColor(15);
    gfx.OutTextXY(80, 100, "ABCDEF");
    gfx.SetColor(12);
    gfx.SetLineStyle(0, 0xFFFF, kThickWidth);
    for (const int x : c.lines) gfx.Line(x, 98, x, 109);
    const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), 80, 25);
    EXPECT_EQ(RowText(marks, 20, 5), c.shown);
  }
}

// An upright caption at 80 x 25 takes a row a character where its pixels take 8 of 19, read
// from the top down: one that would reach the first or the last row (the title, the key help)
// is broken at the space nearest its middle into two columns, the second to the right; one
// that fits, or has no space to break at, stays one column.
TEST(PictureOverlay, LongUprightCaptionsGoIntoTwoColumns) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> columns;  // columns 2 and 3, rows 0 to 24, top down
  };
  const std::string empty(25, '.');
  const Case cases[] = {
      {"fits", "Ni-eq = Ni+30C+0.5Mn", {"...Ni-eq.=.Ni+30C+0.5Mn..", empty}},
      {"would reach the title", "Ni-eq = Ni+30C+30N+0.5Mn", {".........Ni-eq.=.........", ".....Ni+30C+30N+0.5Mn...."}},
      {"no space to break at", "Ni-eq=Ni+35C+20N+0.25Cu+Mn", {"Ni-eq=Ni+35C+20N+0.25Cu+M", empty}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsAdapter gfx = BlueVgaScreen();
    gfx.SetColor(15);
    gfx.SetTextStyle(kDefaultFont, kVertDir, 1);
    const int along = static_cast<int>(std::string(c.text).size()) * 8;
    gfx.OutTextXY(16, 240 - along / 2, c.text);
    const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), 80, 25);
    for (int column = 2; column <= 3; ++column) {
      std::string shown;
      for (int row = 0; row < 25; ++row) {
        const char32_t g = marks.cells[marks.IndexOf(column, row)].glyph;
        shown += g == 0 ? '.' : static_cast<char>(g);
      }
      EXPECT_EQ(shown, c.columns[static_cast<std::size_t>(column - 2)]) << "column " << column;
    }
  }
}

// Texts a few pixels apart that fall on the same cells (the axis numbers and the caption under
// them at 80 x 25): the shorter keeps its cells, the longer goes to a row beside, on the side
// its pixels lean to first; texts that would touch are moved a cell apart, and one that finds
// no free cells anywhere near covers what is there.
TEST(PictureOverlay, TextsCloseInPixelsKeepTheirOwnCells) {
  struct Text {
    int x, y;
    std::string text;
  };
  struct Case {
    const char* name;
    std::vector<Text> texts;        // in the order drawn
    std::vector<std::string> rows;  // rows 21 to 24, columns 0 to 19
  };
  const std::string none(20, '.');
  std::vector<Text> ones;
  for (int row = 19; row < 25; ++row) ones.push_back({8 * (row - 17), row * 96 / 5 + 6, "1"});
  ones.push_back({0, 440, std::string(80, 'A')});
  const Case cases[] = {
      {"caption under the numbers",
       {{16, 440, "16  17  18"}, {24, 452, "Cr-eq"}},
       {none, "..16..17..18........", "...Cr-eq............", none}},
      {"numbers under the caption",
       {{24, 440, "Cr-eq"}, {16, 452, "16  17  18"}},
       {none, none, "...Cr-eq............", "..16..17..18........"}},
      {"touching: a cell apart", {{40, 452, "9"}, {48, 452, "17"}}, {none, none, ".....9.17...........", none}},
      {"apart in cells: as they are",
       {{16, 440, "16"}, {80, 446, "Cr-eq"}},
       {none, none, "..16......Cr-eq.....", none}},
      {"nowhere free: the longer covers",
       ones,
       {"....1...............", ".....1..............", "AAAAAAAAAAAAAAAAAAAA", ".......1............"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsAdapter gfx = BlueVgaScreen();
    gfx.SetColor(15);
    for (const Text& t : c.texts) gfx.OutTextXY(t.x, t.y, t.text);
    const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), 80, 25);
    for (int row = 21; row < 25; ++row) {
      EXPECT_EQ(RowText(marks, 20, row), c.rows[static_cast<std::size_t>(row - 21)]) << "row " << row;
    }
  }
}

// Axis numbers drawn under a frame's line but in its row of cells at 80 x 25 go to the row
// beside it on their side of the line, the line keeps its pixels under them, and a number
// beside the frame keeps a blank cell from it.
TEST(PictureOverlay, TextsKeepOffTheFrame) {
  GraphicsAdapter gfx = BlueVgaScreen();
  gfx.SetColor(15);
  gfx.Rectangle(64, 24, 584, 365);  // its bottom at the top of row 19
  gfx.SetTextJustify(kCenterText, kTopText);
  for (int x = 64; x <= 584; x += 130) gfx.OutTextXY(x, 367, std::to_string((x - 64) / 13));
  gfx.SetTextJustify(kRightText, kCenterText);
  gfx.OutTextXY(62, 365, "0");
  const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), 80, 25);
  EXPECT_EQ(RowText(marks, 80, 19), "......0" + std::string(73, '.'));
  EXPECT_EQ(RowText(marks, 80, 20), "........0..............10...............20..............30..............40......");
  for (int x = 64; x <= 584; ++x) ASSERT_EQ(marks.cleaned.At(x, 365) & 15, 15) << x;
}

// The splash's texts in the stroked fonts are characters too, in their colour, centred on
// where they were drawn, their ink taken off the picture; one drawn over is not.
TEST(PictureOverlay, StrokedTextsAreCharacters) {
  GraphicsAdapter gfx = BlueVgaScreen();
  gfx.SetColor(15);
  gfx.SetTextJustify(kCenterText, kCenterText);
  gfx.SetTextStyle(kSmallFont, kHorizDir, 6);
  gfx.OutTextXY(320, 400, "Press any key to start");
  gfx.SetTextStyle(kTriplexFont, kHorizDir, 4);
  gfx.OutTextXY(320, 100, "Gone");
  gfx.SetFillStyle(kSolidFill, 14);
  gfx.Bar(200, 60, 440, 140);
  const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), 80, 25);
  const std::string row = RowText(marks, 80, 20);
  EXPECT_EQ(row, std::string(29, '.') + "Press.any.key.to.start" + std::string(29, '.'));
  EXPECT_EQ(marks.cells[marks.IndexOf(29, 20)].fg, 15);
  for (int y = 380; y < 420; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(marks.cleaned.At(x, y) & 15, 0) << x << ", " << y;
  }
  for (int r = 0; r < 25; ++r) EXPECT_EQ(RowText(marks, 80, r).find('G'), std::string::npos) << r;
}

// The characters take over the text's pixels: the picture under them keeps none of its ink,
// which would show as blobs in the cells around a text wider than its cells.
TEST(PictureOverlay, TextInkIsTakenOffThePicture) {
  GraphicsAdapter gfx = BlueVgaScreen();
  gfx.SetColor(15);
  gfx.OutTextXY(200, 200, "1000");
  gfx.SetTextStyle(kDefaultFont, kVertDir, 1);
  gfx.OutTextXY(20, 100, "Ni-eq");
  const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), 80, 25);
  for (const std::uint8_t p : marks.cleaned.Pixels()) ASSERT_EQ(p & 15, 0);
  // Upright, its first character at the top, one a row, centred on the rows it covers.
  std::string column;
  for (int row = 4; row <= 8; ++row) AppendUtf8(marks.cells[marks.IndexOf(3, row)].glyph, column);
  EXPECT_EQ(column, "Ni-eq");
}

// Areas hatched in different patterns show as different characters, solid ink and empty areas
// as blocks; a line alone is no hatching.
TEST(PictureOverlay, HatchedZonesShowApart) {
  GraphicsAdapter gfx = BlueVgaScreen();
  const int patterns[] = {kLtSlashFill, kBkSlashFill, kHatchFill, kXHatchFill, kWideDotFill, kSolidFill};
  for (int i = 0; i < 6; ++i) {
    gfx.SetFillStyle(patterns[i], 10 + i % 4);
    gfx.Bar(i * 100, 0, i * 100 + 79, 191);
  }
  gfx.SetColor(15);
  gfx.Line(0, 400, 639, 400);
  const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), 80, 25);
  std::set<char32_t> glyphs;
  for (int i = 0; i < 5; ++i) {
    const CellMark& m = marks.cells[marks.IndexOf(i * 100 / 8 + 4, 4)];
    EXPECT_NE(m.glyph, 0u) << "pattern " << patterns[i];
    EXPECT_EQ(m.fg, 10 + i % 4);
    glyphs.insert(m.glyph);
  }
  EXPECT_EQ(glyphs.size(), 5u);
  EXPECT_EQ(marks.cells[marks.IndexOf(500 / 8 + 4, 4)].glyph, 0u);  // solid
  EXPECT_EQ(marks.cells[marks.IndexOf(40, 15)].glyph, 0u);          // empty
  EXPECT_EQ(marks.cells[marks.IndexOf(40, 20)].glyph, 0u);          // the line
}

// A line across a sparsely hatched area (the zone view's sigma zone) spoils the pattern in the
// cells it crosses; as blocks every quarter of such a cell would hold ink, a solid box. The
// pattern's ink is taken off there, so that the blocks show the line alone; a line just
// outside the area keeps every pixel.
TEST(PictureOverlay, ALineAcrossHatchingShowsAsALine) {
  GraphicsAdapter gfx = BlueVgaScreen();
  gfx.SetFillStyle(kWideDotFill, 15);
  gfx.Bar(0, 0, 319, 239);
  gfx.SetColor(15);
  gfx.Line(0, 0, 319, 239);
  gfx.Line(0, 250, 319, 250);  // outside, in the cells under the area's last row
  const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), 80, 25);
  int crossed = 0;
  for (int row = 1; row < 11; ++row) {
    for (int column = 1; column < 39; ++column) {
      if (marks.cells[marks.IndexOf(column, row)].glyph != 0) continue;
      ++crossed;
      // A quarter of the cell the line does not cross holds no ink: the cell is no box.
      const int top = row * 480 / 25, bottom = (row + 1) * 480 / 25;
      int emptyQuarters = 0;
      for (int q = 0; q < 4; ++q) {
        const int x0 = column * 8 + (q % 2) * 4, y0 = q < 2 ? top : (top + bottom) / 2;
        const int y1 = q < 2 ? (top + bottom) / 2 : bottom;
        bool ink = false;
        for (int y = y0; y < y1; ++y) {
          for (int x = x0; x < x0 + 4; ++x) ink = ink || (marks.cleaned.At(x, y) & 15) == 15;
        }
        emptyQuarters += ink ? 0 : 1;
      }
      EXPECT_GT(emptyQuarters, 0) << "cell " << column << ", " << row;
    }
  }
  EXPECT_GT(crossed, 5);
  EXPECT_NE(marks.cells[marks.IndexOf(30, 3)].glyph, 0u);  // away from the line
  for (int x = 0; x < 320; ++x) ASSERT_EQ(marks.cleaned.At(x, 250) & 15, 15) << x;
}

// The zone view's legend at 80 x 25: each sample box, 17 x 9 pixels across two rows of cells
// with its legend text in the lower one, shows its zone's hatching in the row above the text,
// in the cells whose middle it covers, so that the legend tells the zones apart; nothing of
// its outline is left before the text; a tick, a frame's corner or a line's end is no
// hatching.
TEST(PictureOverlay, LegendSampleBoxesShowTheirHatching) {
  GraphicsAdapter gfx = BlueVgaScreen();
  gfx.SetColor(15);
  gfx.Rectangle(56, 250, 200, 330);
  gfx.Line(50, 300, 62, 300);    // a tick across the frame
  gfx.Line(100, 270, 130, 290);  // a line that ends in a cell
  gfx.SetViewPort(0, 411, 639, 479, true);
  const int patterns[] = {kLtSlashFill, kCloseDotFill, kXHatchFill};
  for (int zone = 0; zone < 3; ++zone) {
    gfx.SetFillStyle(patterns[zone], 15);
    gfx.Bar(31 + 159 * zone, 8, 47 + 159 * zone, 16);
    gfx.Rectangle(31 + 159 * zone, 8, 47 + 159 * zone, 16);
    gfx.OutTextXY(31 + 159 * zone, 20, "Cold cracking");
  }
  const PictureMarks marks = MarkPicture(gfx.Screen(), gfx.Texts(), 80, 25);
  std::set<char32_t> glyphs;
  for (int zone = 0; zone < 3; ++zone) {
    std::string box;
    for (int column = 3 + 20 * zone; column <= 5 + 20 * zone; ++column) {
      const char32_t g = marks.cells[marks.IndexOf(column, 21)].glyph;
      if (g != 0) glyphs.insert(g);
      box += g == 0 ? '.' : '#';
    }
    EXPECT_EQ(box, ".##") << "zone " << zone;
    for (int y = 411; y < 480; ++y) {
      for (int x = 24 + 159 * zone; x < 32 + 159 * zone; ++x) {
        ASSERT_EQ(marks.cleaned.At(x, y) & 15, 0) << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(RowText(marks, 20, 22), "....Cold.cracking...");
  for (int row = 12; row <= 18; ++row) {
    EXPECT_EQ(RowText(marks, 26, row), std::string(26, '.')) << "row " << row;
  }
}

}  // namespace
}  // namespace dlx
