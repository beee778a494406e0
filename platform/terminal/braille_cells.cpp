#include "platform/terminal/braille_cells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace dlx {

namespace {

using Counts = std::array<int, 16>;

// Pixel `i` of `count` parts of `px`: the first pixel of each part, and one past the last.
std::vector<int> Bounds(int count, int px) {
  std::vector<int> at(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    at[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(i) * px / count);
  }
  return at;
}

// The part each pixel falls in.
std::vector<int> PartOf(const std::vector<int>& bounds, int px) {
  std::vector<int> part(static_cast<std::size_t>(px));
  int p = 0;
  for (int x = 0; x < px; ++x) {
    while (p + 2 < static_cast<int>(bounds.size()) && x >= bounds[static_cast<std::size_t>(p) + 1]) ++p;
    part[static_cast<std::size_t>(x)] = p;
  }
  return part;
}

// A square of this many pixels in one colour is an area, not a line: the thickest line of
// the adapter is three pixels wide.
constexpr int kAreaPx = 4;

// The colours of which a kAreaPx square overlaps each cell, one bit a colour.
std::vector<std::uint16_t> AreaColours(const Framebuffer& fb, const std::vector<int>& columnOf,
                                       const std::vector<int>& rowOf, int columns, std::size_t cells) {
  std::vector<std::uint16_t> areas(cells, 0);
  const int w = fb.WidthPx(), h = fb.HeightPx();
  // For each x the number of rows up to this one in which pixels x - 3 .. x are one colour,
  // the colour of the last of them.
  std::vector<int> tall(static_cast<std::size_t>(w), 0);
  std::vector<std::uint8_t> colourOf(static_cast<std::size_t>(w), 0xFF);
  for (int y = 0; y < h; ++y) {
    const auto line = fb.Row(y);
    int run = 0;
    for (int x = 0; x < w; ++x) {
      const std::uint8_t c = line[static_cast<std::size_t>(x)] & 15;
      run = x > 0 && (line[static_cast<std::size_t>(x) - 1] & 15) == c ? run + 1 : 1;
      const auto ux = static_cast<std::size_t>(x);
      if (run < kAreaPx) {
        tall[ux] = 0;
        continue;
      }
      tall[ux] = colourOf[ux] == c ? tall[ux] + 1 : 1;
      colourOf[ux] = c;
      if (tall[ux] < kAreaPx) continue;
      // Inside an area every square is one: the cells of its corners tell whether it adds any.
      const auto bit = static_cast<std::uint16_t>(1u << c);
      const int y0 = y - kAreaPx + 1, x0 = x - kAreaPx + 1;
      const int firstRow = rowOf[static_cast<std::size_t>(y0)], lastRow = rowOf[static_cast<std::size_t>(y)];
      const int firstColumn = columnOf[static_cast<std::size_t>(x0)], lastColumn = columnOf[ux];
      const auto cell = [&](int r, int col) {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(col);
      };
      if ((areas[cell(firstRow, firstColumn)] & areas[cell(firstRow, lastColumn)] & areas[cell(lastRow, firstColumn)] &
           areas[cell(lastRow, lastColumn)] & bit) != 0) {
        continue;
      }
      for (int r = firstRow; r <= lastRow; ++r) {
        for (int col = firstColumn; col <= lastColumn; ++col) areas[cell(r, col)] |= bit;
      }
    }
  }
  return areas;
}

int MostFrequent(const Counts& counts) {
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// What is known of the dots of one cell in its colour: which are inked, and which hold a
// line as thick as two dots would show, with the side the line's ink leans to.
struct Dot {
  bool inked = false;
  bool thick = false;
  int dx = 0;  // the neighbour that thickens it: -1, 0 or 1 across, or down
  int dy = 0;
};

// Ink of `fg` in the pixels [x0, x1) x [y0, y1): inked at any pixel; thick where its pixels
// are two or more to the pixel of its length, as a line three pixels wide is and one pixel
// wide, or two crossing, is not.
Dot DotOf(const Framebuffer& fb, int x0, int x1, int y0, int y1, std::uint8_t fg) {
  int count = 0, left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
  long long sumX = 0, sumY = 0;
  for (int y = y0; y < y1; ++y) {
    const auto line = fb.Row(y);
    for (int x = x0; x < x1; ++x) {
      if ((line[static_cast<std::size_t>(x)] & 15) != fg) continue;
      ++count;
      sumX += x;
      sumY += y;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  Dot dot;
  if (count == 0) return dot;
  dot.inked = true;
  const int along = std::max(right - left + 1, bottom - top + 1);
  if (count < 2 * along) return dot;
  dot.thick = true;
  // Across the line: a line that runs down more than across is thickened sideways. Twice the
  // centres, so that half pixels count.
  const bool upright = (bottom - top + 1) * (x1 - x0) > (right - left + 1) * (y1 - y0);
  if (upright) {
    dot.dx = 2 * sumX >= static_cast<long long>(count) * (x0 + x1 - 1) ? 1 : -1;
  } else {
    dot.dy = 2 * sumY >= static_cast<long long>(count) * (y0 + y1 - 1) ? 1 : -1;
  }
  return dot;
}

constexpr int kTextureDots = 7;

// Whether a line of `fg` crosses the pixels [x0, x1) x [y0, y1) from side to side, straight
// up or across, as a frame does.
bool HoldsStraightLine(const Framebuffer& fb, int x0, int x1, int y0, int y1, std::uint8_t fg) {
  const auto inked = [&](int x, int y) { return (fb.At(x, y) & 15) == fg; };
  for (int y = y0; y < y1; ++y) {
    int x = x0;
    while (x < x1 && inked(x, y)) ++x;
    if (x == x1) return true;
  }
  for (int x = x0; x < x1; ++x) {
    int y = y0;
    while (y < y1 && inked(x, y)) ++y;
    if (y == y1) return true;
  }
  return false;
}

// A neighbour across or up and down hatched in colour `fg`, if any.
const CellMark* HatchedNeighbour(const PictureMarks& marks, int column, int rows, int row, std::uint8_t fg) {
  for (const auto& [dc, dr] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
    const int c = column + dc, r = row + dr;
    if (c < 0 || c >= marks.columns || r < 0 || r >= rows) continue;
    const std::size_t i = marks.IndexOf(c, r);
    const CellMark& m = marks.cells[i];
    if (!marks.text[i] && m.glyph != 0 && m.glyph != U' ' && (m.glyph & ~0xFFu) != 0x2800 && m.fg == fg) return &m;
  }
  return nullptr;
}

}  // namespace

void DrawLinesInBraille(PictureMarks& marks, int rows) {
  const Framebuffer& fb = marks.cleaned;
  const int columns = marks.columns;
  if (columns <= 0 || rows <= 0 || fb.WidthPx() <= 0 || fb.HeightPx() <= 0) return;
  const std::size_t cells = marks.cells.size();
  const std::vector<int> xs = Bounds(2 * columns, fb.WidthPx()), ys = Bounds(4 * rows, fb.HeightPx());
  const std::vector<int> columnOf = PartOf(Bounds(columns, fb.WidthPx()), fb.WidthPx());
  const std::vector<int> rowOf = PartOf(Bounds(rows, fb.HeightPx()), fb.HeightPx());

  std::vector<Counts> counts(cells, Counts{});
  Counts screen{};
  for (int y = 0; y < fb.HeightPx(); ++y) {
    const auto line = fb.Row(y);
    const std::size_t rowAt =
        static_cast<std::size_t>(rowOf[static_cast<std::size_t>(y)]) * static_cast<std::size_t>(columns);
    for (int x = 0; x < fb.WidthPx(); ++x) {
      const std::uint8_t c = line[static_cast<std::size_t>(x)] & 15;
      ++counts[rowAt + static_cast<std::size_t>(columnOf[static_cast<std::size_t>(x)])][c];
      ++screen[c];
    }
  }
  const std::vector<std::uint16_t> areas = AreaColours(fb, columnOf, rowOf, columns, cells);
  // The more important of two inks: the rarer on the screen, the lower number between equals.
  const auto moreImportant = [&](int a, int b) {
    const int na = screen[static_cast<std::size_t>(a)], nb = screen[static_cast<std::size_t>(b)];
    return na != nb ? na < nb : a < b;
  };

  // The dots of each cell that is to be braille; fg 16 where it is not.
  constexpr std::uint8_t kNotBraille = 16;
  std::vector<std::uint8_t> fgs(cells, kNotBraille), bgs(cells, 0), bits(cells, 0);
  struct Thick {
    int dotX, dotY, dx, dy;
    std::uint8_t fg;
  };
  std::vector<Thick> thick;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::size_t i = marks.IndexOf(column, row);
      CellMark& mark = marks.cells[i];
      if (marks.text[i]) continue;
      // The background behind a cell's lines: the most frequent colour of the cells around.
      Counts around{};
      for (int r = std::max(0, row - 1); r <= std::min(rows - 1, row + 1); ++r) {
        for (int c = std::max(0, column - 1); c <= std::min(columns - 1, column + 1); ++c) {
          const Counts& n = counts[marks.IndexOf(c, r)];
          for (std::size_t k = 0; k < 16; ++k) around[k] += n[k];
        }
      }
      const int bg = MostFrequent(around);
      const Counts& here = counts[i];
      int fg = -1;
      for (int c = 0; c < 16; ++c) {
        if (c != bg && here[static_cast<std::size_t>(c)] > 0 && (fg < 0 || moreImportant(c, fg))) fg = c;
      }
      if (mark.glyph != 0) {
        // Hatching gives way only to a more important ink than its own.
        if (fg < 0 || !moreImportant(fg, mark.fg)) continue;
      } else if ((areas[i] & ~(1u << bg)) != 0) {
        continue;  // an area's edge: blocks
      }
      if (fg < 0) {
        mark = {U' ', static_cast<std::uint8_t>(bg), static_cast<std::uint8_t>(bg)};
        continue;
      }
      fgs[i] = static_cast<std::uint8_t>(fg);
      const std::size_t firstDotX = 2 * static_cast<std::size_t>(column), firstDotY = 4 * static_cast<std::size_t>(row);
      bgs[i] = static_cast<std::uint8_t>(bg);
      for (int dy = 0; dy < 4; ++dy) {
        const int dotY = 4 * row + dy;
        for (int dx = 0; dx < 2; ++dx) {
          const int dotX = 2 * column + dx;
          const Dot dot = DotOf(fb, xs[static_cast<std::size_t>(dotX)], xs[static_cast<std::size_t>(dotX) + 1],
                                ys[static_cast<std::size_t>(dotY)], ys[static_cast<std::size_t>(dotY) + 1],
                                static_cast<std::uint8_t>(fg));
          if (!dot.inked) continue;
          bits[i] |= BrailleBit(dx, dy);
          if (dot.thick) thick.push_back({dotX, dotY, dot.dx, dot.dy, static_cast<std::uint8_t>(fg)});
        }
      }
      // Ink in nearly every dot beside hatching of its colour is hatching that no pattern
      // matched (where two meet, or a line crosses one): it takes its neighbour's.
      if (mark.glyph == 0 && std::popcount(bits[i]) >= kTextureDots &&
          !HoldsStraightLine(fb, xs[firstDotX], xs[firstDotX + 2], ys[firstDotY], ys[firstDotY + 4],
                             static_cast<std::uint8_t>(fg))) {
        if (const CellMark* hatch = HatchedNeighbour(marks, column, rows, row, static_cast<std::uint8_t>(fg))) {
          mark = *hatch;
          fgs[i] = kNotBraille;
          std::erase_if(thick, [&](const Thick& t) { return t.dotX / 2 == column && t.dotY / 4 == row; });
        }
      }
    }
  }
  // A thick line gets the dot beside it, in a braille cell of its colour or an empty one.
  for (const Thick& t : thick) {
    const int dotX = t.dotX + t.dx, dotY = t.dotY + t.dy;
    if (dotX < 0 || dotX >= 2 * columns || dotY < 0 || dotY >= 4 * rows) continue;
    const std::size_t i = marks.IndexOf(dotX / 2, dotY / 4);
    if (fgs[i] == kNotBraille) {
      const CellMark& m = marks.cells[i];
      if (marks.text[i] || m.glyph != U' ') continue;
      fgs[i] = t.fg;
      bgs[i] = m.bg;
    }
    if (fgs[i] == t.fg) bits[i] |= BrailleBit(dotX % 2, dotY % 4);
  }
  for (std::size_t i = 0; i < cells; ++i) {
    if (fgs[i] == kNotBraille) continue;
    marks.cells[i] = {bits[i] == 0 ? U' ' : static_cast<char32_t>(0x2800 + bits[i]), fgs[i], bgs[i]};
  }
}

}  // namespace dlx
