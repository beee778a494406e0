#include "platform/terminal/picture_overlay.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/cp437.h"
#include "platform/graphics/fill_patterns.h"

namespace dlx {

namespace {

// The fill patterns worth telling apart, as characters that look like them.
struct PatternGlyph {
  int pattern;
  char32_t glyph;
};
constexpr std::array<PatternGlyph, 10> kPatternGlyphs = {{
    {kLineFill, U'─'},
    {kLtSlashFill, U'╱'},
    {kSlashFill, U'╱'},
    {kBkSlashFill, U'╲'},
    {kLtBkSlashFill, U'╲'},
    {kHatchFill, U'┼'},
    {kXHatchFill, U'╳'},
    {kInterleaveFill, U'▒'},
    {kWideDotFill, U'·'},
    {kCloseDotFill, U'░'},
}};

// Cell `i` of `count` covers pixels [first, end) of `px`.
struct Range {
  int first;
  int end;
};
Range CellRange(int i, int count, int px) {
  const int first = static_cast<int>(static_cast<long long>(i) * px / count);
  const int end = static_cast<int>(static_cast<long long>(i + 1) * px / count);
  return {first, std::max(end, first + 1)};
}

// The most frequent colour of `counts` other than `except`; `fallback` where there is none.
std::uint8_t MostFrequent(const std::array<int, 16>& counts, int except, std::uint8_t fallback) {
  int best = -1;
  for (int c = 0; c < 16; ++c) {
    if (c == except || counts[static_cast<std::size_t>(c)] == 0) continue;
    if (best < 0 || counts[static_cast<std::size_t>(c)] > counts[static_cast<std::size_t>(best)]) best = c;
  }
  return best < 0 ? fallback : static_cast<std::uint8_t>(best);
}

// A cell of one ink in a fill pattern with a little else (a border, a line through it):
// the pattern's character. Solid ink and open background are blocks' work.
// Whether the cell is all one colour: most of a screen is, and is told at once.
bool Uniform(const Framebuffer& fb, Range xs, Range ys) {
  const std::uint8_t first = fb.Row(ys.first)[static_cast<std::size_t>(xs.first)];
  for (int y = ys.first; y < ys.end; ++y) {
    const auto line =
        fb.Row(y).subspan(static_cast<std::size_t>(xs.first), static_cast<std::size_t>(xs.end - xs.first));
    if (std::any_of(line.begin(), line.end(), [first](std::uint8_t p) { return p != first; })) return false;
  }
  return true;
}

CellMark HatchMark(const Framebuffer& fb, Range xs, Range ys) {
  if (Uniform(fb, xs, ys)) return {};
  std::array<int, 16> counts{};
  for (int y = ys.first; y < ys.end; ++y) {
    const auto line = fb.Row(y);
    for (int x = xs.first; x < xs.end; ++x) ++counts[line[static_cast<std::size_t>(x)] & 15];
  }
  const int total = (xs.end - xs.first) * (ys.end - ys.first);
  const std::uint8_t ink = MostFrequent(counts, 0, 0);
  if (ink == 0) return {};
  const std::uint8_t bg = MostFrequent(counts, ink, 0);
  // A hatched cell is mostly ink and background; anything near solid or empty is not.
  const int inked = counts[ink], open = counts[bg];
  if ((inked + open) * 10 < total * 9 || inked * 80 < total || inked * 10 > total * 9) return {};
  // A hatched area that fills only part of the cell (a legend's sample box, an outlined
  // zone's edge) is matched where its ink is, inside the outline around it; anything else,
  // the ends of lines among them, over the whole cell.
  Range inkXs{xs.end, xs.first}, inkYs{ys.end, ys.first};
  for (int y = ys.first; y < ys.end; ++y) {
    const auto line = fb.Row(y);
    for (int x = xs.first; x < xs.end; ++x) {
      if ((line[static_cast<std::size_t>(x)] & 15) != ink) continue;
      inkXs = {std::min(inkXs.first, x), std::max(inkXs.end, x + 1)};
      inkYs = {std::min(inkYs.first, y), std::max(inkYs.end, y + 1)};
    }
  }
  const auto isInk = [&](int x, int y) { return (fb.Row(y)[static_cast<std::size_t>(x)] & 15) == ink; };
  const auto rowInked = [&](int y) {
    for (int x = inkXs.first; x < inkXs.end; ++x) {
      if (!isInk(x, y)) return false;
    }
    return true;
  };
  const auto columnInked = [&](int x) {
    for (int y = inkYs.first; y < inkYs.end; ++y) {
      if (!isInk(x, y)) return false;
    }
    return true;
  };
  const bool top = inkYs.first > ys.first, bottom = inkYs.end < ys.end;
  const bool left = inkXs.first > xs.first, right = inkXs.end < xs.end;
  const Range insideXs{inkXs.first + (left ? 1 : 0), inkXs.end - (right ? 1 : 0)};
  const Range insideYs{inkYs.first + (top ? 1 : 0), inkYs.end - (bottom ? 1 : 0)};
  // Most of a pattern's row, in a cell nearly as wide as the pattern: in narrower ones the
  // strokes of letters and the corners of lines would pass for one.
  constexpr int kNarrowestCell = 7, kNarrowest = 6;
  const bool outlined = (top || bottom || left || right) && xs.end - xs.first >= kNarrowestCell &&
                        insideXs.end - insideXs.first >= kNarrowest && (!top || rowInked(inkYs.first)) &&
                        (!bottom || rowInked(inkYs.end - 1)) && (!left || columnInked(inkXs.first)) &&
                        (!right || columnInked(inkXs.end - 1));
  const Range areaXs = outlined ? insideXs : xs;
  const Range areaYs = outlined ? insideYs : ys;
  // Two rows of a pattern are the least that tells it; a line along the cell has none.
  if (areaXs.end - areaXs.first < 2 || areaYs.end - areaYs.first < 2) return {};
  int inkedArea = 0;
  for (int y = areaYs.first; y < areaYs.end; ++y) {
    const auto line = fb.Row(y);
    for (int x = areaXs.first; x < areaXs.end; ++x) inkedArea += (line[static_cast<std::size_t>(x)] & 15) == ink;
  }
  const int area = (areaXs.end - areaXs.first) * (areaYs.end - areaYs.first);
  if (inkedArea == 0) return {};
  // Borders and lines through the cell are allowed a few pixels, never most of the ink: a
  // line alone is no pattern. A pattern is given up as soon as it misses more.
  int bestMisses = std::min(area / 8, inkedArea / 3) + 1;
  char32_t glyph = 0;
  for (const PatternGlyph& p : kPatternGlyphs) {
    const FillBits& bits = kFillPatterns[static_cast<std::size_t>(p.pattern)];
    int misses = 0;
    for (int y = areaYs.first; y < areaYs.end && misses < bestMisses; ++y) {
      const auto line = fb.Row(y);
      const std::uint8_t row = bits[static_cast<std::size_t>(y & 7)];
      for (int x = areaXs.first; x < areaXs.end; ++x) {
        const bool set = (row >> (7 - (x & 7)) & 1) != 0;
        misses += set != ((line[static_cast<std::size_t>(x)] & 15) == ink);
      }
    }
    if (misses < bestMisses) {
      bestMisses = misses;
      glyph = p.glyph;
    }
  }
  if (glyph == 0) return {};
  return {glyph, ink, bg};
}

// Whether character `k` of `t` is on the screen as drawn: its whole cell inside the viewport
// it was cut at and most of its ink still in its colour; in doubt where a good part of its ink
// is drawn over, or its colour is most of the rest of its cell too (under an area, or crossed
// by a line). Gives the colour behind it.
enum class Still : std::uint8_t { kGone, kShown, kInDoubt };

Still StillShown(const Framebuffer& fb, const DrawnText& t, std::size_t k, std::uint8_t& behind) {
  const int n = t.CellPx();
  const PixelPoint a = t.At(k, 0, 0), b = t.At(k, n - 1, n - 1);
  const PixelRect screen = fb.Bounds();
  for (const PixelPoint p : {a, b}) {
    if (!t.clip.Contains(p.x, p.y) || !screen.Contains(p.x, p.y)) return Still::kGone;
  }
  int ink = 0, kept = 0, around = 0, inColour = 0;
  std::array<int, 16> others{};
  for (int v = 0; v < n; ++v) {
    for (int u = 0; u < n; ++u) {
      const PixelPoint p = t.At(k, u, v);
      const std::uint8_t c = fb.At(p.x, p.y) & 15;
      if (t.Ink(k, u, v)) {
        ++ink;
        kept += c == t.colour;
      } else {
        ++around;
        if (c == t.colour) {
          ++inColour;
        } else {
          ++others[c];
        }
      }
    }
  }
  if (ink == 0 || kept * 2 < ink) return Still::kGone;
  behind = MostFrequent(others, t.colour, 0);
  if (behind == t.colour) return Still::kGone;
  return kept * 4 < ink * 3 || inColour * 2 > around ? Still::kInDoubt : Still::kShown;
}

// Takes the ink of the pattern `like` shows off the cell, where it is all there; false where
// it is not, or the cell holds nothing else.
bool TakeOffPattern(Framebuffer& fb, Range xs, Range ys, const CellMark& like) {
  for (const PatternGlyph& p : kPatternGlyphs) {
    if (p.glyph != like.glyph) continue;
    const FillBits& bits = kFillPatterns[static_cast<std::size_t>(p.pattern)];
    // Rows without its ink are beside the hatched area (above a frame's line, say); the
    // pattern must be there in two rows at least, or a line alone would lose pixels.
    int expected = 0, there = 0, other = 0, patternRows = 0;
    for (int y = ys.first; y < ys.end; ++y) {
      const auto line =
          fb.Row(y).subspan(static_cast<std::size_t>(xs.first), static_cast<std::size_t>(xs.end - xs.first));
      if (std::none_of(line.begin(), line.end(), [&](std::uint8_t c) { return (c & 15) == like.fg; })) continue;
      const std::uint8_t row = bits[static_cast<std::size_t>(y & 7)];
      int expectedHere = 0;
      for (int x = xs.first; x < xs.end; ++x) {
        const bool set = (row >> (7 - (x & 7)) & 1) != 0;
        const std::uint8_t c = line[static_cast<std::size_t>(x - xs.first)] & 15;
        expectedHere += set;
        there += set && c == like.fg;
        other += !set && c != like.bg;
      }
      expected += expectedHere;
      patternRows += expectedHere > 0;
    }
    if (patternRows < 2 || there * 10 < expected * 9 || other == 0) continue;
    for (int y = ys.first; y < ys.end; ++y) {
      const std::uint8_t row = bits[static_cast<std::size_t>(y & 7)];
      for (int x = xs.first; x < xs.end; ++x) {
        if ((row >> (7 - (x & 7)) & 1) != 0 && (fb.At(x, y) & 15) == like.fg) fb.Set(x, y, like.bg);
      }
    }
    return true;
  }
  return false;
}

// An upright text in two parts: `at` the space between them (0: not broken), the top row of
// each.
struct WrappedUpright {
  int at = 0;
  int firstTop = 0;
  int secondTop = 0;
};

WrappedUpright WrapUpright(const std::string& text, int top, int count, int rows) {
  int at = 0;
  for (int i = 1; i + 1 < count; ++i) {
    const bool nearer = at == 0 || std::abs(2 * i - count) < std::abs(2 * at - count);
    if (text[static_cast<std::size_t>(i)] == ' ' && nearer) at = i;
  }
  if (at == 0) return {};
  const int firstCount = at, secondCount = count - at - 1;
  const auto centred = [&](int part) { return std::clamp(top + (count - part) / 2, 0, std::max(0, rows - part)); };
  return {at, centred(firstCount), centred(secondCount)};
}

}  // namespace

PictureMarks MarkPicture(const Framebuffer& fb, std::span<const DrawnText> texts, int columns, int rows) {
  const auto cellCount = static_cast<std::size_t>(std::max(0, columns * rows));
  PictureMarks marks{std::vector<CellMark>(cellCount), std::vector<bool>(cellCount, false), fb, columns};
  if (columns <= 0 || rows <= 0 || fb.WidthPx() <= 0 || fb.HeightPx() <= 0) return marks;
  const auto mark = [&](int column, int row) -> CellMark& { return marks.cells[marks.IndexOf(column, row)]; };
  // Cells as fractions of the screen: the one a pixel position falls in, and the first of
  // `count` cells centred on a position, kept inside [0, cells).
  const auto cellOf = [](int px, int cells, int screenPx) {
    return std::clamp(static_cast<int>(static_cast<long long>(px) * cells / screenPx), 0, cells - 1);
  };
  const auto firstOf = [](int centrePx2, int count, int cells, int screenPx) {
    // centrePx2: twice the centre, so that half pixels count.
    const long long twice = static_cast<long long>(centrePx2) * cells / screenPx - count;  // twice the first cell
    const int first = static_cast<int>(twice >= 0 ? (twice + 1) / 2 : -((-twice) / 2));
    return std::clamp(first, 0, std::max(0, cells - count));
  };
  // Cells that hold a character of an earlier text: a later one that would cover any of them
  // goes to the next row (a vertical one, the next column) on the side its pixels lean to,
  // where that is free, so that two texts close in pixels do not hide each other in cells.
  std::vector<bool>& taken = marks.text;
  struct Shown {
    int index;
    char32_t glyph;
    std::uint8_t behind;
  };
  std::vector<Shown> shown;
  for (const DrawnText& t : texts) {
    const int count = static_cast<int>(t.text.size());
    const PixelRect box = t.Box();
    const int n = t.CellPx();
    shown.clear();
    std::vector<Still> still(t.text.size(), Still::kGone);
    std::vector<std::uint8_t> behinds(t.text.size(), 0);
    for (std::size_t k = 0; k < t.text.size(); ++k) still[k] = StillShown(fb, t, k, behinds[k]);
    // A letter in doubt between two shown ones is crossed by a line, not covered by an area:
    // the word stays whole.
    for (std::size_t k = 0; k < t.text.size(); ++k) {
      if (still[k] != Still::kInDoubt) continue;
      if (k > 0 && still[k - 1] == Still::kShown && k + 1 < still.size() && still[k + 1] == Still::kShown) {
        still[k] = Still::kShown;
      }
    }
    for (std::size_t k = 0; k < t.text.size(); ++k) {
      const std::uint8_t behind = behinds[k];
      if (still[k] != Still::kShown) continue;
      for (int v = 0; v < n; ++v) {
        for (int u = 0; u < n; ++u) {
          const PixelPoint p = t.At(k, u, v);
          if (t.Ink(k, u, v) && (fb.At(p.x, p.y) & 15) == t.colour) marks.cleaned.Set(p.x, p.y, behind);
        }
      }
      shown.push_back({static_cast<int>(k), Cp437ToUnicode(static_cast<std::uint8_t>(t.text[k])), behind});
    }
    if (shown.empty()) continue;
    // The text's line across (a row, or a column for a vertical text) and its first cell along.
    const int acrossCells = t.vertical ? columns : rows;
    const int acrossPx = t.vertical ? fb.WidthPx() : fb.HeightPx();
    const int centrePx = t.vertical ? box.left + n / 2 : box.top + n / 2;
    const int line = cellOf(centrePx, acrossCells, acrossPx);
    const int first = t.vertical ? firstOf(box.top + box.bottom + 1, count, rows, fb.HeightPx())
                                 : firstOf(box.left + box.right + 1, count, columns, fb.WidthPx());
    // An upright text is a cell a character where its pixels take a fraction of one: one that
    // would reach the window's first or last row (the title, the key help) goes into two
    // columns, broken at the space nearest its middle, the second to the right as the next
    // line of a text turned left stands; each part centred where the whole was.
    const WrappedUpright wrap = t.vertical && (first == 0 || first + count >= rows)
                                    ? WrapUpright(t.text, first, count, rows)
                                    : WrappedUpright{};
    const auto cellAt = [&](int across, int i) {
      if (!t.vertical) return std::pair{first + i, across};
      if (wrap.at == 0) return std::pair{across, first + count - 1 - i};
      if (i < wrap.at) return std::pair{across, wrap.firstTop + wrap.at - 1 - i};
      return std::pair{across + 1, wrap.secondTop + count - 1 - i};
    };
    const auto inside = [&](std::pair<int, int> c) {
      return c.first >= 0 && c.first < columns && c.second >= 0 && c.second < rows;
    };
    const auto free = [&](int across) {
      if (across < 0 || across >= acrossCells) return false;
      return std::none_of(shown.begin(), shown.end(), [&](const Shown& s) {
        const auto c = cellAt(across, s.index);
        return inside(c) && taken[marks.IndexOf(c.first, c.second)];
      });
    };
    int chosen = line;
    if (!free(line)) {
      // The side of its cell the text's centre is on is tried first.
      const long long twice = 2LL * centrePx * acrossCells / acrossPx;
      const int lean = twice - 2LL * line >= 1 ? 1 : -1;
      if (free(line + lean)) {
        chosen = line + lean;
      } else if (free(line - lean)) {
        chosen = line - lean;
      }
    }
    for (const Shown& s : shown) {
      const auto c = cellAt(chosen, s.index);
      if (!inside(c)) continue;
      mark(c.first, c.second) = {s.glyph, t.colour, s.behind};
      taken[marks.IndexOf(c.first, c.second)] = true;
    }
  }
  // Hatching is told without the texts' ink: a legend's text beside its sample box would
  // spoil the pattern in their cell.
  for (int row = 0; row < rows; ++row) {
    const Range ys = CellRange(row, rows, fb.HeightPx());
    for (int column = 0; column < columns; ++column) {
      if (taken[marks.IndexOf(column, row)]) continue;
      mark(column, row) = HatchMark(marks.cleaned, CellRange(column, columns, fb.WidthPx()), ys);
    }
  }
  // A cell of a hatched area that a line crosses is no pattern any more, and as blocks every
  // quarter of it would hold ink: a solid box in the hatching. Where a neighbour's pattern is
  // all there, its ink is taken off, so that the blocks show the line alone.
  std::vector<CellMark> hatched;
  for (int row = 0; row < rows; ++row) {
    const Range ys = CellRange(row, rows, fb.HeightPx());
    for (int column = 0; column < columns; ++column) {
      if (mark(column, row).glyph != 0) continue;
      hatched.clear();
      for (const auto& [dc, dr] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        const int c = column + dc, r = row + dr;
        if (c < 0 || c >= columns || r < 0 || r >= rows || taken[marks.IndexOf(c, r)]) continue;
        if (mark(c, r).glyph != 0) hatched.push_back(mark(c, r));
      }
      const Range xs = CellRange(column, columns, fb.WidthPx());
      for (const CellMark& m : hatched) {
        if (TakeOffPattern(marks.cleaned, xs, ys, m)) break;
      }
    }
  }
  return marks;
}

}  // namespace dlx
