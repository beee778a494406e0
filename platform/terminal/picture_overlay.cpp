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

// The character of the pattern that `ink` draws over [xs) x [ys) with fewer than `allowed`
// pixels amiss; 0 where none does. A pattern is given up as soon as it misses more.
char32_t MatchPattern(const Framebuffer& fb, Range xs, Range ys, std::uint8_t ink, int allowed) {
  int bestMisses = allowed;
  char32_t glyph = 0;
  for (const PatternGlyph& p : kPatternGlyphs) {
    const FillBits& bits = kFillPatterns[static_cast<std::size_t>(p.pattern)];
    int misses = 0;
    for (int y = ys.first; y < ys.end && misses < bestMisses; ++y) {
      const auto line = fb.Row(y);
      const std::uint8_t row = bits[static_cast<std::size_t>(y & 7)];
      for (int x = xs.first; x < xs.end; ++x) {
        const bool set = (row >> (7 - (x & 7)) & 1) != 0;
        misses += set != ((line[static_cast<std::size_t>(x)] & 15) == ink);
      }
    }
    if (misses < bestMisses) {
      bestMisses = misses;
      glyph = p.glyph;
    }
  }
  return glyph;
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
  // line alone is no pattern.
  const char32_t glyph = MatchPattern(fb, areaXs, areaYs, ink, std::min(area / 8, inkedArea / 3) + 1);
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

// A legend's sample: a small box outlined and filled with a pattern, as the zone view's legend
// has one beside each zone's name, and the character of its pattern.
struct Sample {
  PixelRect box;
  CellMark mark;
};

constexpr int kSampleSmallestPx = 6;
constexpr int kSampleLargestPx = 64;

std::vector<Sample> FindSamples(const Framebuffer& fb) {
  std::vector<Sample> samples;
  const int w = fb.WidthPx(), h = fb.HeightPx();
  const std::span<const std::uint8_t> pixels = fb.Pixels();
  const auto at = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return std::uint8_t{0};
    return static_cast<std::uint8_t>(
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] & 15);
  };
  for (int y = 0; y + kSampleSmallestPx <= h; ++y) {
    for (int x0 = 0; x0 < w;) {
      const std::uint8_t c = at(x0, y);
      int x1 = x0;
      while (x1 + 1 < w && at(x1 + 1, y) == c) ++x1;
      const int next = x1 + 1;
      const int width = x1 - x0 + 1;
      const bool inOne =
          std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.box.Contains(x0, y); });
      if (width < kSampleSmallestPx || width > kSampleLargestPx || inOne) {
        x0 = next;
        continue;
      }
      int y2 = y;
      while (y2 + 1 < h && y2 - y < kSampleLargestPx && at(x0, y2 + 1) == c && at(x1, y2 + 1) == c) ++y2;
      bool closed = y2 - y + 1 >= kSampleSmallestPx / 2 + 1 && y2 - y < kSampleLargestPx;
      for (int x = x0; closed && x <= x1; ++x) closed = at(x, y2) == c;
      if (closed) {
        const Range xs{x0 + 1, x1}, ys{y + 1, y2};
        int inked = 0;
        for (int yy = ys.first; yy < ys.end; ++yy) {
          for (int x = xs.first; x < xs.end; ++x) inked += at(x, yy) == c;
        }
        const int area = (xs.end - xs.first) * (ys.end - ys.first);
        const char32_t glyph = inked > 0 && inked < area ? MatchPattern(fb, xs, ys, c, area / 8 + 1) : 0;
        if (glyph != 0) {
          std::array<int, 16> around{};
          for (int x = x0 - 1; x <= x1 + 1; ++x) {
            ++around[at(x, y - 1)];
            ++around[at(x, y2 + 1)];
          }
          samples.push_back({{x0, y, x1, y2}, {glyph, c, MostFrequent(around, c, 0)}});
        }
      }
      x0 = next;
    }
  }
  return samples;
}

// A character of a text still on the screen, and the colour behind it.
struct Shown {
  int index;
  char32_t glyph;
  std::uint8_t behind;
};

// The characters of a text in the 8 x 8 font that are still shown; their ink is taken off
// `cleaned`.
std::vector<Shown> ShownCharacters(const Framebuffer& fb, const DrawnText& t, Framebuffer& cleaned) {
  const int n = t.CellPx();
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
  std::vector<Shown> shown;
  for (std::size_t k = 0; k < t.text.size(); ++k) {
    const std::uint8_t behind = behinds[k];
    if (still[k] != Still::kShown) continue;
    // A line of the text's colour that runs on out of the text's box (a frame under an axis
    // number) keeps its pixels.
    const auto inColour = [&](PixelPoint p) { return (fb.At(p.x, p.y) & 15) == t.colour; };
    const std::size_t last = t.text.size() - 1;
    const auto runsOut = [&](std::size_t at, int u0, int v0, int du, int dv) {
      for (int d = 0; d < 3; ++d) {
        if (!inColour(t.At(at, u0 + d * du, v0 + d * dv))) return false;
      }
      return true;
    };
    const auto lineThrough = [&](int u, int v) {
      return runsOut(0, -1, v, -1, 0) || runsOut(last, n, v, 1, 0) || runsOut(k, u, -1, 0, -1) ||
             runsOut(k, u, n, 0, 1);
    };
    for (int v = 0; v < n; ++v) {
      for (int u = 0; u < n; ++u) {
        const PixelPoint p = t.At(k, u, v);
        if (!t.Ink(k, u, v) || !inColour(p) || lineThrough(u, v)) continue;
        cleaned.Set(p.x, p.y, behind);
      }
    }
    shown.push_back({static_cast<int>(k), Cp437ToUnicode(static_cast<std::uint8_t>(t.text[k])), behind});
  }
  return shown;
}

// A stroked text is shown, all of it, where most of its ink is still in its colour; its ink
// is taken off `cleaned`. Its blanks are no characters, so that a line under them still shows.
std::vector<Shown> ShownStrokedCharacters(const Framebuffer& fb, const DrawnText& t, Framebuffer& cleaned) {
  int kept = 0;
  for (const PixelPoint p : t.strokedInk) kept += (fb.At(p.x, p.y) & 15) == t.colour;
  if (t.strokedInk.empty() || kept * 2 < static_cast<int>(t.strokedInk.size())) return {};
  const PixelRect box = t.Box();
  std::array<int, 16> around{};
  for (int y = std::max(box.top, 0); y <= std::min(box.bottom, fb.HeightPx() - 1); ++y) {
    for (int x = std::max(box.left, 0); x <= std::min(box.right, fb.WidthPx() - 1); ++x) ++around[fb.At(x, y) & 15];
  }
  const std::uint8_t behind = MostFrequent(around, t.colour, 0);
  for (const PixelPoint p : t.strokedInk) {
    if ((fb.At(p.x, p.y) & 15) == t.colour) cleaned.Set(p.x, p.y, behind);
  }
  std::vector<Shown> shown;
  for (std::size_t k = 0; k < t.text.size(); ++k) {
    if (t.text[k] != ' ') {
      shown.push_back({static_cast<int>(k), Cp437ToUnicode(static_cast<std::uint8_t>(t.text[k])), behind});
    }
  }
  return shown;
}

// Whether a line crosses the cell from side to side, straight up or across, in a colour other
// than the cell's own: a frame's side, which no text should break. Three pixels thick at the
// most: anything thicker is an area.
bool CrossedStraight(const Framebuffer& fb, Range xs, Range ys) {
  std::array<int, 16> counts{};
  for (int y = ys.first; y < ys.end; ++y) {
    for (int x = xs.first; x < xs.end; ++x) ++counts[fb.At(x, y) & 15];
  }
  const auto own = static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  const auto rowInked = [&](int y) {
    if (y < 0 || y >= fb.HeightPx()) return false;
    for (int x = xs.first; x < xs.end; ++x) {
      if ((fb.At(x, y) & 15) == own) return false;
    }
    return true;
  };
  const auto columnInked = [&](int x) {
    if (x < 0 || x >= fb.WidthPx()) return false;
    for (int y = ys.first; y < ys.end; ++y) {
      if ((fb.At(x, y) & 15) == own) return false;
    }
    return true;
  };
  constexpr int kThickestLine = 3;
  const auto thin = [&](int at, const auto& inked) {
    int thickness = 1;
    for (int d = 1; d <= kThickestLine && inked(at - d); ++d) ++thickness;
    for (int d = 1; d <= kThickestLine && inked(at + d); ++d) ++thickness;
    return thickness <= kThickestLine;
  };
  for (int y = ys.first; y < ys.end; ++y) {
    if (rowInked(y) && thin(y, rowInked)) return true;
  }
  for (int x = xs.first; x < xs.end; ++x) {
    if (columnInked(x) && thin(x, columnInked)) return true;
  }
  return false;
}

// The first pixel row (or column) of the cell that a line crosses from side to side, in a
// colour other than the cell's own; -1 where none does.
int CrossingAt(const Framebuffer& fb, Range xs, Range ys, bool row) {
  std::array<int, 16> counts{};
  for (int y = ys.first; y < ys.end; ++y) {
    for (int x = xs.first; x < xs.end; ++x) ++counts[fb.At(x, y) & 15];
  }
  const auto own = static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  const Range along = row ? xs : ys, across = row ? ys : xs;
  for (int a = across.first; a < across.end; ++a) {
    int b = along.first;
    while (b < along.end && (fb.At(row ? b : a, row ? a : b) & 15) != own) ++b;
    if (b == along.end) return a;
  }
  return -1;
}

// A text to place: its shown characters, the cells its pixels point to (`line` across, a row
// or for an upright text a column; `first` along), and the side of `line` its centre leans to.
struct TextToPlace {
  const DrawnText* text;
  std::vector<Shown> shown;
  int line;
  int first;
  int lean;
  WrappedUpright wrap;
};

// What placing a text somewhere costs, a cell each: moving it from where its pixels point (up
// to two cells across it, three along), standing on a frame's line or hiding other lines, and
// having no blank cell before or after it to another text or a frame.
constexpr int kMoveCost = 2;
constexpr int kOnFrameCost = 8;
constexpr int kOverInkCost = 2;
constexpr int kCloseCost = 3;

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
  std::vector<TextToPlace> toPlace;
  for (const DrawnText& t : texts) {
    std::vector<Shown> shown =
        t.stroked ? ShownStrokedCharacters(fb, t, marks.cleaned) : ShownCharacters(fb, t, marks.cleaned);
    if (shown.empty()) continue;
    const int count = static_cast<int>(t.text.size());
    const PixelRect box = t.Box();
    const int acrossCells = t.vertical ? columns : rows;
    const int acrossPx = t.vertical ? fb.WidthPx() : fb.HeightPx();
    const int centre2 = t.vertical ? box.left + box.right + 1 : box.top + box.bottom + 1;  // twice the centre
    const int line = cellOf(centre2 / 2, acrossCells, acrossPx);
    const int first = t.vertical ? firstOf(box.top + box.bottom + 1, count, rows, fb.HeightPx())
                                 : firstOf(box.left + box.right + 1, count, columns, fb.WidthPx());
    const long long twiceCell = static_cast<long long>(centre2) * acrossCells / acrossPx;
    const int lean = twiceCell - 2LL * line >= 1 ? 1 : -1;
    // An upright text is a cell a character where its pixels take a fraction of one: one that
    // would reach the window's first or last row (the title, the key help) goes into two
    // columns, broken at the space nearest its middle, the second to the right, both read
    // from the top down; each part centred where the whole was.
    const WrappedUpright wrap = t.vertical && (first == 0 || first + count >= rows)
                                    ? WrapUpright(t.text, first, count, rows)
                                    : WrappedUpright{};
    toPlace.push_back({&t, std::move(shown), line, first, lean, wrap});
  }
  // Legends' sample boxes are told before the texts' cells are chosen: their outlines are no
  // frame to keep texts away from. They are taken off the picture, or their corners would show
  // as dots before the legend's text.
  const std::vector<Sample> samples = FindSamples(marks.cleaned);
  for (const Sample& sample : samples) marks.cleaned.Fill(sample.box, sample.mark.bg);
  std::vector<bool>& taken = marks.text;
  // The shortest texts first: the axis numbers belong where their ticks are, and a caption or
  // a title beside them has the room to move. Among texts as long, the earlier drawn first.
  std::stable_sort(toPlace.begin(), toPlace.end(),
                   [](const TextToPlace& a, const TextToPlace& b) { return a.shown.size() < b.shown.size(); });
  std::vector<bool> frame(cellCount, false), inked(cellCount, false);
  for (int row = 0; row < rows; ++row) {
    const Range ys = CellRange(row, rows, fb.HeightPx());
    for (int column = 0; column < columns; ++column) {
      const Range xs = CellRange(column, columns, fb.WidthPx());
      // Most cells are one colour, and neither.
      const bool any = !Uniform(marks.cleaned, xs, ys);
      inked[marks.IndexOf(column, row)] = any;
      frame[marks.IndexOf(column, row)] = any && CrossedStraight(marks.cleaned, xs, ys);
    }
  }
  const auto inside = [&](std::pair<int, int> c) {
    return c.first >= 0 && c.first < columns && c.second >= 0 && c.second < rows;
  };
  std::vector<std::pair<int, int>> cells, best;
  for (const TextToPlace& p : toPlace) {
    const DrawnText& t = *p.text;
    // The cell of character `i` with the text moved `across` and `along` cells.
    const auto cellAt = [&](int across, int along, int i) {
      const int line = p.line + across;
      if (!t.vertical) return std::pair{p.first + along + i, line};
      if (p.wrap.at == 0) return std::pair{line, p.first + along + i};
      if (i < p.wrap.at) return std::pair{line, p.wrap.firstTop + along + i};
      return std::pair{line + 1, p.wrap.secondTop + along + i - p.wrap.at - 1};
    };
    // What the place costs; -1 where it is off the picture or covers another text.
    const auto costOf = [&](int across, int along) {
      cells.clear();
      for (const Shown& s : p.shown) cells.push_back(cellAt(across, along, s.index));
      int cost = kMoveCost * (std::abs(across) + std::abs(along));
      for (const auto& c : cells) {
        if (!inside(c) || taken[marks.IndexOf(c.first, c.second)]) return -1;
        const std::size_t i = marks.IndexOf(c.first, c.second);
        cost += frame[i] ? kOnFrameCost : inked[i] ? kOverInkCost : 0;
      }
      // The cells just before and after each run of characters along the text.
      for (std::size_t k = 0; k < cells.size(); ++k) {
        for (const int step : {-1, 1}) {
          std::pair<int, int> n = cells[k];
          (t.vertical ? n.second : n.first) += step;
          if (!inside(n) || std::find(cells.begin(), cells.end(), n) != cells.end()) continue;
          const std::size_t i = marks.IndexOf(n.first, n.second);
          cost += taken[i] || frame[i] ? kCloseCost : 0;
        }
      }
      return cost;
    };
    // A text drawn across a frame's line goes to the side of it that its pixels are on.
    int lean = p.lean;
    const auto base = cellAt(0, 0, p.shown.front().index);
    if (inside(base) && frame[marks.IndexOf(base.first, base.second)]) {
      const Range xs = CellRange(base.first, columns, fb.WidthPx()), ys = CellRange(base.second, rows, fb.HeightPx());
      const int line = CrossingAt(marks.cleaned, xs, ys, !t.vertical);
      const PixelRect box = t.Box();
      const int centre2 = t.vertical ? box.left + box.right : box.top + box.bottom;
      if (line >= 0 && centre2 != 2 * line) lean = centre2 > 2 * line ? 1 : -1;
    }
    int bestCost = -1;
    best.clear();
    for (const int across : {0, lean, -lean, 2 * lean, -2 * lean}) {
      for (const int along : {0, 1, -1, 2, -2, 3, -3}) {
        const int cost = costOf(across, along);
        if (cost >= 0 && (bestCost < 0 || cost < bestCost)) {
          bestCost = cost;
          best = cells;
        }
      }
    }
    // Nowhere free: where its pixels point, over what is there.
    if (bestCost < 0) {
      best.clear();
      for (const Shown& s : p.shown) best.push_back(cellAt(0, 0, s.index));
    }
    for (std::size_t k = 0; k < best.size(); ++k) {
      const auto c = best[k];
      if (!inside(c)) continue;
      mark(c.first, c.second) = {p.shown[k].glyph, t.colour, p.shown[k].behind};
      taken[marks.IndexOf(c.first, c.second)] = true;
    }
  }
  // A sample box shows its pattern's character in the cells it covers (those whose middle it
  // holds, or the one of its own middle), in the row of its middle, or where a text has that
  // row, the row beside on the side its middle leans to, or the other, never on a frame; moved
  // up to three cells along where texts are in the way, and a cell apart from them where it
  // can.
  for (const Sample& sample : samples) {
    const PixelRect& b = sample.box;
    int from = columns, to = -1;
    for (int column = cellOf(b.left, columns, fb.WidthPx()); column <= cellOf(b.right, columns, fb.WidthPx());
         ++column) {
      const Range xs = CellRange(column, columns, fb.WidthPx());
      if (b.left <= (xs.first + xs.end) / 2 && (xs.first + xs.end) / 2 <= b.right) {
        from = std::min(from, column);
        to = std::max(to, column);
      }
    }
    if (to < 0) from = to = cellOf((b.left + b.right) / 2, columns, fb.WidthPx());
    const int middle = cellOf((b.top + b.bottom) / 2, rows, fb.HeightPx());
    const Range ys = CellRange(middle, rows, fb.HeightPx());
    const int lean = b.top + b.bottom + 1 >= ys.first + ys.end ? 1 : -1;
    // Free cells, with a blank one on either side where that can be had.
    const auto free = [&](int row, int shift, bool apart) {
      if (row < 0 || row >= rows || from + shift < 0 || to + shift >= columns) return false;
      for (int column = from + shift - (apart ? 1 : 0); column <= to + shift + (apart ? 1 : 0); ++column) {
        if (column < 0 || column >= columns) continue;
        const std::size_t i = marks.IndexOf(column, row);
        if (taken[i] || (frame[i] && column >= from + shift && column <= to + shift)) return false;
      }
      return true;
    };
    const auto place = [&](bool apart) {
      for (const int shift : {0, 1, -1, 2, -2, 3, -3}) {
        for (const int row : {middle, middle + lean, middle - lean}) {
          if (!free(row, shift, apart)) continue;
          for (int column = from + shift; column <= to + shift; ++column) {
            mark(column, row) = sample.mark;
            taken[marks.IndexOf(column, row)] = true;
          }
          return true;
        }
      }
      return false;
    };
    if (!place(true)) place(false);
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
  // Hatching is an area: a cell alone that looks like a pattern (a tick across a frame's line
  // looks like a cross) is not.
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      CellMark& m = mark(column, row);
      if (m.glyph == 0 || taken[marks.IndexOf(column, row)]) continue;
      bool alone = true;
      for (int r = std::max(0, row - 1); alone && r <= std::min(rows - 1, row + 1); ++r) {
        for (int c = std::max(0, column - 1); alone && c <= std::min(columns - 1, column + 1); ++c) {
          alone = (r == row && c == column) || taken[marks.IndexOf(c, r)] || mark(c, r).glyph != m.glyph;
        }
      }
      if (alone) m = {};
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
