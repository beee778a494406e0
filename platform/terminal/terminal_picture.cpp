#include "platform/terminal/terminal_picture.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/text/cp437.h"
#include "platform/graphics/picture_scale.h"
#include "platform/graphics/sixel.h"
#include "platform/pc/pc_palette.h"
#include "platform/terminal/braille_cells.h"
#include "platform/terminal/picture_overlay.h"

namespace dlx {

namespace {

// Assumed where the terminal does not report its cell size: a cell twice as high as wide.
constexpr int kGuessCellWidthPx = 10;
constexpr int kGuessCellHeightPx = 20;
// Chafa matches its symbols against 8 x 8 pixels of each cell.
constexpr int kSymbolCellPx = 8;
// The picture is first brought to two by two blocks a cell, which the quadrant characters
// match exactly: a line one pixel wide then always keeps a block, where at finer grain the
// symbol matching drops lines that fall between its shapes; and quadrants are in every font.
constexpr int kBlocksPerCell = 2;
// The distinct cells of a picture are matched as a canvas this many cells wide.
constexpr int kMatchColumns = 64;
constexpr std::size_t kKittyChunk = 4096;
constexpr int kTextColumns = 80;
// xterm's default maxGraphicSize: a larger image is not shown at all.
constexpr int kSixelMaxUnsaidPx = 1000;

const char* EnvValue(char** envp, std::string_view name) {
  for (char** e = envp; e != nullptr && *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=') {
      return *e + name.size() + 1;
    }
  }
  return nullptr;
}

void AppendBase64(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 2]));
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    unsigned v = static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) v |= static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
}

int Distance(ScreenRgb a, ScreenRgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

ScreenRgb Unpack(gint packed) {
  const auto v = static_cast<std::uint32_t>(packed);
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// The colour of the picture's blocks that chafa's cell colour stands for: the terminal then
// shows only the PC's colours, never a blend of two.
struct PaletteSnap {
  std::array<ScreenRgb, 16> colours{};
  int count = 0;

  PaletteSnap(const Framebuffer& blocks, const DisplayPalette16& palette) {
    std::array<bool, 16> used{};
    for (const std::uint8_t p : blocks.Pixels()) used[p & 15] = true;
    for (int c = 0; c < 16; ++c) {
      if (used[static_cast<std::size_t>(c)]) {
        colours[static_cast<std::size_t>(count++)] = palette[static_cast<std::size_t>(c)];
      }
    }
    if (count == 0) colours[static_cast<std::size_t>(count++)] = palette[0];
  }

  ScreenRgb Nearest(ScreenRgb c) const {
    ScreenRgb best = colours[0];
    for (int i = 1; i < count; ++i) {
      if (Distance(c, colours[static_cast<std::size_t>(i)]) < Distance(c, best)) {
        best = colours[static_cast<std::size_t>(i)];
      }
    }
    return best;
  }
};

int NearestPcColour(ScreenRgb c) {
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    const Rgb a = PcColourRgb(i), b = PcColourRgb(best);
    if (Distance(c, {a.r, a.g, a.b}) < Distance(c, {b.r, b.g, b.b})) best = i;
  }
  return best;
}

void AppendColour(std::string& out, ColourDepth depth, bool background, ScreenRgb c) {
  switch (depth) {
    case ColourDepth::kTrueColour:
      out += background ? "48;2;" : "38;2;";
      out += std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b);
      return;
    case ColourDepth::k256:
      out += background ? "48;5;" : "38;5;";
      out += std::to_string(NearestXterm256(Rgb{c.r, c.g, c.b}));
      return;
    case ColourDepth::k16: {
      const int ansi = AnsiColour(NearestPcColour(c));
      out += std::to_string((ansi >= 8 ? (background ? 100 : 90) : (background ? 40 : 30)) + (ansi & 7));
      return;
    }
    case ColourDepth::kNone: return;
  }
}

// A cell as the blocks it is brought to, one colour number each, row by row: cells with the
// same key get the same symbol and colours, so chafa matches each key once.
using CellKey = std::uint16_t;

std::vector<CellKey> CellKeys(const Framebuffer& blocks) {
  const int columns = blocks.WidthPx() / kBlocksPerCell, rows = blocks.HeightPx() / kBlocksPerCell;
  std::vector<CellKey> keys;
  keys.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      unsigned key = 0;
      for (int by = 0; by < kBlocksPerCell; ++by) {
        const auto line = blocks.Row(row * kBlocksPerCell + by);
        for (int bx = 0; bx < kBlocksPerCell; ++bx) {
          key =
              key << 4 | (line[static_cast<std::size_t>(column) * kBlocksPerCell + static_cast<std::size_t>(bx)] & 15u);
        }
      }
      keys.push_back(static_cast<CellKey>(key));
    }
  }
  return keys;
}

// The colour number of block `b` (row by row) of a cell.
int BlockColour(CellKey key, int b) { return (key >> (4 * (kBlocksPerCell * kBlocksPerCell - 1 - b))) & 15; }

struct CellLook {
  char32_t glyph;
  ScreenRgb fg;
  ScreenRgb bg;
  std::string colours;  // the sequence that sets fg and bg
};

std::vector<CellKey> Distinct(std::vector<CellKey> keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// Without colours the picture's background (colour 0) is the terminal's own and every other
// colour ink: a cell with ink behind it is reversed, and ink in front of that is lost.
void FinishLook(CellLook& look, ColourDepth depth, ScreenRgb background) {
  std::string& out = look.colours;
  out = "\x1B[0";
  if (depth == ColourDepth::kNone) {
    if (look.bg != background) out += ";7";
    if (look.bg != background && look.fg != background) look.glyph = U' ';
  } else {
    out += ';';
    AppendColour(out, depth, false, look.fg);
    out += ';';
    AppendColour(out, depth, true, look.bg);
  }
  out += 'm';
}

// A text's character or a pattern's in its colours; without colours, reversed where it
// stands on ink.
CellLook MarkLook(const CellMark& mark, ColourDepth depth, const DisplayPalette16& palette) {
  CellLook look{mark.glyph, palette[mark.fg], palette[mark.bg], "\x1B[0"};
  if (depth == ColourDepth::kNone) {
    if (look.bg != palette[0]) look.colours += ";7";
  } else {
    look.colours += ';';
    AppendColour(look.colours, depth, false, look.fg);
    look.colours += ';';
    AppendColour(look.colours, depth, true, look.bg);
  }
  look.colours += 'm';
  return look;
}

// The sixteen ways to ink the quarters of a cell (top left, top right, bottom left and bottom
// right: bits 3 to 0).
constexpr std::array<char32_t, 16> kQuarters = {U' ', U'▗', U'▖', U'▄', U'▝', U'▐', U'▞', U'▟',
                                                U'▘', U'▚', U'▌', U'▙', U'▀', U'▜', U'▛', U'█'};

// The glyph that shows `look` in the colours of `shown`, or 0 where the colours must change:
// a space shows only its background, and a quarter symbol in swapped colours is the symbol of
// the other quarters. Fewer colour changes are fewer bytes for the terminal to take in.
char32_t GlyphIn(const CellLook& shown, const CellLook& look) {
  if (shown.bg == look.bg && (look.glyph == U' ' || shown.fg == look.fg)) return look.glyph;
  if (look.glyph == U' ' || shown.fg != look.bg || shown.bg != look.fg) return 0;
  const auto at = std::find(kQuarters.begin(), kQuarters.end(), look.glyph);
  return at == kQuarters.end() ? 0 : kQuarters[kQuarters.size() - 1 - static_cast<std::size_t>(at - kQuarters.begin())];
}

// The cells from the top left, a row of `columns` after the other; colours are set only where
// the glyph cannot show the cell in the colours before.
std::string CellsText(const std::vector<CellKey>& keys, const std::vector<CellKey>& distinct,
                      const std::vector<CellLook>& looks, const std::vector<const CellLook*>& marked, int columns) {
  std::string out;
  out.reserve(keys.size() * 24);
  const CellLook* last = nullptr;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i % static_cast<std::size_t>(columns) == 0) {
      out += "\x1B[" + std::to_string(i / static_cast<std::size_t>(columns) + 1) + ";1H";
      last = nullptr;
    }
    const CellLook& look = marked[i] != nullptr
                               ? *marked[i]
                               : looks[static_cast<std::size_t>(
                                     std::lower_bound(distinct.begin(), distinct.end(), keys[i]) - distinct.begin())];
    const char32_t glyph = last == nullptr ? 0 : GlyphIn(*last, look);
    if (glyph == 0) {
      out += look.colours;
      last = &look;
    }
    AppendUtf8(glyph == 0 ? look.glyph : glyph, out);
  }
  out += "\x1B[0m\x1B[H";
  return out;
}

// The picture scaled to its size at the top left of `image`, the rest in colour 0.
Framebuffer OnWholeCells(const Framebuffer& fb, const PixelImage& image) {
  Framebuffer picture = ScalePicture(fb, image.pictureWidthPx, image.pictureHeightPx);
  if (image.widthPx == image.pictureWidthPx && image.heightPx == image.pictureHeightPx) return picture;
  Framebuffer canvas(image.widthPx, image.heightPx);
  canvas.Fill(canvas.Bounds(), 0);
  for (int y = 0; y < picture.HeightPx(); ++y) std::ranges::copy(picture.Row(y), canvas.MutableRow(y).begin());
  return canvas;
}

}  // namespace

std::optional<PictureMode> PictureModeNamed(std::string_view name) {
  if (name == "symbols" || name == "braille" || name == "blocks") return PictureMode::kSymbols;
  if (name == "sixel") return PictureMode::kSixel;
  if (name == "kitty") return PictureMode::kKitty;
  return std::nullopt;
}

PictureMode DetectPictureMode(char** envp, const std::optional<TerminalAnswers>& answers) {
  if (const char* forced = EnvValue(envp, "DILUMIX_GRAPHICS")) {
    if (const auto mode = PictureModeNamed(forced)) return *mode;
  }
  if (answers && answers->deviceAttributes) {
    if (answers->kitty) return PictureMode::kKitty;
    return answers->sixel ? PictureMode::kSixel : PictureMode::kSymbols;
  }
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp);
  PictureMode mode = PictureMode::kSymbols;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    mode = PictureMode::kKitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    mode = PictureMode::kSixel;
  }
  chafa_term_info_unref(info);
  return mode;
}

LineCells DetectLineCells(char** envp) {
  const char* forced = EnvValue(envp, "DILUMIX_GRAPHICS");
  return forced != nullptr && std::string_view(forced) == "blocks" ? LineCells::kBlocks : LineCells::kBraille;
}

QueryChoice ChooseQueries(char** envp) {
  if (const char* forced = EnvValue(envp, "DILUMIX_GRAPHICS")) {
    if (const auto mode = PictureModeNamed(forced)) return {false, *mode == PictureMode::kSixel};
  }
  const char* term = EnvValue(envp, "TERM");
  const std::string_view name = term == nullptr ? "" : term;
  const bool multiplexer = EnvValue(envp, "TMUX") != nullptr || EnvValue(envp, "STY") != nullptr ||
                           name.starts_with("screen") || name.starts_with("tmux");
  // The Linux console has no pixels: neither picture query is worth sending there.
  if (name == "linux") return {false, false};
  return {!multiplexer, true};
}

TerminalCells MeasureCells(int widthCells, int heightCells, int windowWidthPx, int windowHeightPx,
                           const TerminalAnswers& answers, PictureMode mode) {
  TerminalCells cells{widthCells, heightCells, 0, 0, 0, 0};
  if (widthCells <= 0 || heightCells <= 0) return cells;
  if (answers.cellWidthPx > 0 && answers.cellHeightPx > 0) {
    cells.cellWidthPx = answers.cellWidthPx;
    cells.cellHeightPx = answers.cellHeightPx;
  } else if (answers.areaWidthPx >= widthCells && answers.areaHeightPx >= heightCells) {
    cells.cellWidthPx = answers.areaWidthPx / widthCells;
    cells.cellHeightPx = answers.areaHeightPx / heightCells;
  } else if (windowWidthPx >= widthCells && windowHeightPx >= heightCells) {
    cells.cellWidthPx = windowWidthPx / widthCells;
    cells.cellHeightPx = windowHeightPx / heightCells;
  }
  if (mode == PictureMode::kSixel) {
    const bool said = answers.sixelMaxWidthPx > 0 && answers.sixelMaxHeightPx > 0;
    cells.maxWidthPx = said ? answers.sixelMaxWidthPx : kSixelMaxUnsaidPx;
    cells.maxHeightPx = said ? answers.sixelMaxHeightPx : kSixelMaxUnsaidPx;
  }
  return cells;
}

PictureArea FitPicture(PictureMode mode, const TerminalCells& terminal) {
  const bool known = terminal.cellWidthPx > 0 && terminal.cellHeightPx > 0;
  const int cellW = known ? terminal.cellWidthPx : kGuessCellWidthPx;
  const int cellH = known ? terminal.cellHeightPx : kGuessCellHeightPx;
  // A sixel image that reaches the last line scrolls the terminal; keep it a line short.
  const int rows = std::max(1, mode == PictureMode::kSixel ? terminal.heightCells - 1 : terminal.heightCells);
  const long long roomW = static_cast<long long>(std::max(1, terminal.widthCells)) * cellW;
  const long long roomH = static_cast<long long>(rows) * cellH;
  long long widthPx = std::min(roomW, roomH * 4 / 3);
  if (terminal.maxWidthPx > 0 && terminal.maxHeightPx > 0) {
    widthPx = std::min({widthPx, static_cast<long long>(terminal.maxWidthPx), terminal.maxHeightPx * 4LL / 3});
  }
  widthPx = std::max(4LL, widthPx);
  const long long heightPx = widthPx * 3 / 4;
  PictureArea area;
  area.widthCells = static_cast<int>(std::min<long long>(terminal.widthCells, (widthPx + cellW - 1) / cellW));
  area.heightCells = static_cast<int>(std::min<long long>(rows, std::max(1LL, (heightPx + cellH - 1) / cellH)));
  if (mode == PictureMode::kSymbols) {
    // 80 columns of the 8 x 8 font's characters, wider than 4:3 on most terminals' cells.
    if (area.widthCells < kTextColumns && terminal.widthCells >= kTextColumns) {
      area.widthCells = kTextColumns;
      area.heightCells = rows;
    }
    area.widthPx = area.widthCells * kSymbolCellPx;
    area.heightPx = area.heightCells * kSymbolCellPx;
  } else {
    area.widthPx = static_cast<int>(widthPx);
    area.heightPx = static_cast<int>(heightPx);
  }
  return area;
}

PixelImage WholeCellImage(PictureMode mode, const TerminalCells& terminal, const PictureArea& area) {
  PixelImage image{area.widthPx, area.heightPx, area.widthPx, area.heightPx};
  const int cellW = terminal.cellWidthPx, cellH = terminal.cellHeightPx;
  if (mode == PictureMode::kSymbols || cellW <= 0 || cellH <= 0) return image;
  const int rows = std::max(1, mode == PictureMode::kSixel ? terminal.heightCells - 1 : terminal.heightCells);
  int columns = std::max(1, terminal.widthCells);
  int lines = rows;
  if (terminal.maxWidthPx > 0 && terminal.maxHeightPx > 0) {
    columns = std::min(columns, terminal.maxWidthPx / cellW);
    lines = std::min(lines, terminal.maxHeightPx / cellH);
  }
  if (columns <= 0 || lines <= 0) return image;  // cells larger than the largest image
  image.widthPx = columns * cellW;
  image.heightPx = lines * cellH;
  image.pictureWidthPx = std::min({area.widthPx, image.widthPx, image.heightPx * 4 / 3});
  image.pictureHeightPx = image.pictureWidthPx * 3 / 4;
  return image;
}

std::string WindowFill(ScreenRgb background, ColourDepth depth, PictureMode mode) {
  if (depth == ColourDepth::kNone) return {};
  if (mode != PictureMode::kSymbols) depth = ColourDepth::kTrueColour;
  if (mode == PictureMode::kSixel) background = SixelShownColour(background);
  std::string out = "\x1B[0;";
  AppendColour(out, depth, true, background);
  out += "m\x1B[2J\x1B[0m\x1B[H";
  return out;
}

void PrepareSymbolPictures() { chafa_symbol_map_unref(chafa_symbol_map_new()); }

// One canvas for the cells to match, made again when their number needs another size.
struct TerminalPicture::Chafa {
  ChafaSymbolMap* symbols = nullptr;
  ChafaCanvasConfig* config = nullptr;
  ChafaCanvas* canvas = nullptr;
  int columns = 0;
  int rows = 0;

  Chafa() {
    // Pictures are made on one thread; chafa's helpers would only wait for its core.
    chafa_set_n_threads(1);
    symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                                                       CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_HALF));
    config = chafa_canvas_config_new();
    chafa_canvas_config_set_symbol_map(config, symbols);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
    chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_AVERAGE);
    chafa_canvas_config_set_color_space(config, CHAFA_COLOR_SPACE_RGB);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_work_factor(config, 0.0f);
  }
  ~Chafa() {
    if (canvas != nullptr) chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    chafa_symbol_map_unref(symbols);
  }
  Chafa(const Chafa&) = delete;
  Chafa& operator=(const Chafa&) = delete;

  // Chafa's symbol and colours for each key, snapped to the picture's own colours. The keys
  // are laid out as the cells of a canvas up to kMatchColumns wide.
  std::vector<CellLook> Match(const std::vector<CellKey>& keys, const DisplayPalette16& palette,
                              const PaletteSnap& snap) {
    const int count = static_cast<int>(keys.size());
    const int c = std::min(count, kMatchColumns);
    const int r = (count + c - 1) / c;
    const std::size_t stride = 4 * static_cast<std::size_t>(c * kSymbolCellPx);
    std::vector<std::uint8_t> rgba(stride * static_cast<std::size_t>(r * kSymbolCellPx));
    for (int i = 0; i < count; ++i) {
      const std::size_t cellAt = static_cast<std::size_t>((i / c) * kSymbolCellPx) * stride +
                                 static_cast<std::size_t>((i % c) * kSymbolCellPx * 4);
      PaintCell(&rgba[cellAt], stride, keys[static_cast<std::size_t>(i)], palette);
    }
    ChafaCanvas* cells = CanvasFor(c, r);
    chafa_canvas_draw_all_pixels(cells, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), c * kSymbolCellPx,
                                 r * kSymbolCellPx, static_cast<int>(stride));
    std::vector<CellLook> looks;
    looks.reserve(keys.size());
    for (int i = 0; i < count; ++i) {
      gint fgPacked = 0, bgPacked = 0;
      chafa_canvas_get_colors_at(cells, i % c, i / c, &fgPacked, &bgPacked);
      const ScreenRgb fg = snap.Nearest(Unpack(fgPacked));
      const ScreenRgb bg = snap.Nearest(Unpack(bgPacked));
      const char32_t glyph = fg == bg ? U' ' : static_cast<char32_t>(chafa_canvas_get_char_at(cells, i % c, i / c));
      looks.push_back({glyph, fg, bg, {}});
    }
    return looks;
  }

  // One cell of kSymbolCellPx square pixels, its blocks in their colours.
  static void PaintCell(std::uint8_t* at, std::size_t stride, CellKey key, const DisplayPalette16& palette) {
    constexpr int kBlockPx = kSymbolCellPx / kBlocksPerCell;
    for (int y = 0; y < kSymbolCellPx; ++y) {
      std::uint8_t* px = at + static_cast<std::size_t>(y) * stride;
      for (int x = 0; x < kSymbolCellPx; ++x) {
        const int block = y / kBlockPx * kBlocksPerCell + x / kBlockPx;
        const ScreenRgb colour = palette[static_cast<std::size_t>(BlockColour(key, block))];
        *px++ = colour.r;
        *px++ = colour.g;
        *px++ = colour.b;
        *px++ = 0xFF;
      }
    }
  }

  ChafaCanvas* CanvasFor(int c, int r) {
    if (canvas != nullptr && c == columns && r == rows) return canvas;
    if (canvas != nullptr) chafa_canvas_unref(canvas);
    chafa_canvas_config_set_geometry(config, c, r);
    canvas = chafa_canvas_new(config);
    columns = c;
    rows = r;
    return canvas;
  }
};

TerminalPicture::TerminalPicture(PictureMode mode, ColourDepth depth, LineCells lineCells)
    : mode_(mode), depth_(depth), lines_(lineCells) {
  if (mode_ == PictureMode::kSymbols) chafa_ = std::make_unique<Chafa>();
}

TerminalPicture::~TerminalPicture() = default;

std::string TerminalPicture::Encode(const Framebuffer& fb, const DisplayPalette16& palette,
                                    const TerminalCells& terminal, std::span<const DrawnText> texts) {
  if (fb.WidthPx() <= 0 || fb.HeightPx() <= 0) return {};
  const PictureArea area = FitPicture(mode_, terminal);
  switch (mode_) {
    case PictureMode::kSymbols: return EncodeSymbols(fb, palette, area, texts);
    case PictureMode::kSixel:
      return "\x1B[H" + EncodeSixel(OnWholeCells(fb, WholeCellImage(mode_, terminal, area)), palette) + "\x1B[H";
    case PictureMode::kKitty: return EncodeKitty(OnWholeCells(fb, WholeCellImage(mode_, terminal, area)), palette);
  }
  return {};
}

std::string TerminalPicture::Remove() const {
  // Kitty keeps images apart from the text cells; a cleared screen does not take them away.
  return mode_ == PictureMode::kKitty ? "\x1B_Ga=d,d=A,q=2\x1B\\" : "";
}

std::string TerminalPicture::EncodeKitty(const Framebuffer& image, const DisplayPalette16& palette) const {
  const std::string png = PngBytes(image, palette, 1);
  std::string data;
  AppendBase64(data, png);
  // Quiet (no replies into the keyboard), the cursor left where it is, one image replacing
  // the last.
  std::string out = "\x1B[H" + Remove();
  for (std::size_t at = 0; at < data.size() || at == 0; at += kKittyChunk) {
    const bool last = at + kKittyChunk >= data.size();
    out += at == 0 ? "\x1B_Ga=T,f=100,q=2,C=1,i=1," : "\x1B_G";
    out += last ? "m=0;" : "m=1;";
    out.append(data, at, kKittyChunk);
    out += "\x1B\\";
  }
  out += "\x1B[H";
  return out;
}

std::string TerminalPicture::EncodeSymbols(const Framebuffer& fb, const DisplayPalette16& palette,
                                           const PictureArea& area, std::span<const DrawnText> texts) {
  PictureMarks marks = MarkPicture(fb, texts, area.widthCells, area.heightCells);
  if (lines_ == LineCells::kBraille) DrawLinesInBraille(marks, area.heightCells);
  const Framebuffer blocks =
      ScalePicture(marks.cleaned, area.widthCells * kBlocksPerCell, area.heightCells * kBlocksPerCell);
  const std::vector<CellKey> keys = CellKeys(blocks);
  // Only the cells left to blocks are matched.
  std::vector<CellKey> unmarked;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (marks.cells[i].glyph == 0) unmarked.push_back(keys[i]);
  }
  const std::vector<CellKey> distinct = Distinct(std::move(unmarked));
  std::vector<CellLook> looks =
      distinct.empty() ? std::vector<CellLook>{} : chafa_->Match(distinct, palette, PaletteSnap(blocks, palette));
  for (CellLook& look : looks) FinishLook(look, depth_, palette[0]);
  // Each distinct mark gets its look once.
  std::vector<CellMark> kinds;
  std::unordered_map<std::uint64_t, std::size_t> kindAt;
  std::vector<const CellLook*> marked(marks.cells.size(), nullptr);
  std::vector<std::size_t> kindOf(marks.cells.size(), 0);
  for (std::size_t i = 0; i < marks.cells.size(); ++i) {
    const CellMark& m = marks.cells[i];
    if (m.glyph == 0) continue;
    const std::uint64_t key = static_cast<std::uint64_t>(m.glyph) << 16 | static_cast<std::uint64_t>(m.fg) << 8 | m.bg;
    const auto [at, added] = kindAt.try_emplace(key, kinds.size());
    if (added) kinds.push_back(m);
    kindOf[i] = at->second;
  }
  std::vector<CellLook> markLooks;
  markLooks.reserve(kinds.size());
  for (const CellMark& m : kinds) markLooks.push_back(MarkLook(m, depth_, palette));
  for (std::size_t i = 0; i < marks.cells.size(); ++i) {
    if (marks.cells[i].glyph != 0) marked[i] = &markLooks[kindOf[i]];
  }
  return CellsText(keys, distinct, looks, marked, area.widthCells);
}

}  // namespace dlx
