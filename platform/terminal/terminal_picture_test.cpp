#include "platform/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/text/cp437.h"
#include "platform/graphics/graphics_adapter.h"

namespace dlx {
namespace {

std::vector<char*> Envp(std::vector<std::string>& env) {
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  return envp;
}

PictureMode Detect(std::vector<std::string> env) { return DetectPictureMode(Envp(env).data()); }

TEST(TerminalPicture, ModeFromTheEnvironmentAndForcedByDilumixGraphics) {
  struct Case {
    std::vector<std::string> env;
    PictureMode mode;
  };
  const Case cases[] = {
      {{"TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0"}, PictureMode::kSymbols},
      {{"TERM=xterm-256color"}, PictureMode::kSymbols},
      {{"TERM=linux"}, PictureMode::kSymbols},
      {{"TERM=xterm-kitty"}, PictureMode::kKitty},
      {{"TERM=foot"}, PictureMode::kSixel},
      {{"TERM=mlterm"}, PictureMode::kSixel},
      {{"TERM=tmux-256color", "DILUMIX_GRAPHICS=sixel"}, PictureMode::kSixel},
      {{"TERM=tmux-256color", "DILUMIX_GRAPHICS=kitty"}, PictureMode::kKitty},
      {{"TERM=xterm-kitty", "DILUMIX_GRAPHICS=symbols"}, PictureMode::kSymbols},
      {{"TERM=xterm-kitty", "DILUMIX_GRAPHICS=braille"}, PictureMode::kSymbols},
      {{"TERM=xterm-kitty", "DILUMIX_GRAPHICS=blocks"}, PictureMode::kSymbols},
      {{"TERM=xterm-kitty", "DILUMIX_GRAPHICS=whatever"}, PictureMode::kKitty},  // not a mode: detected
      {{"TERM=foot", "DILUMIX_GRAPHICS="}, PictureMode::kSixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.back());
    EXPECT_EQ(Detect(c.env), c.mode);
  }
}

// Braille draws the lines unless DILUMIX_GRAPHICS asks for blocks.
TEST(TerminalPicture, LinesInBrailleUnlessBlocksAreAskedFor) {
  struct Case {
    std::vector<std::string> env;
    LineCells lines;
  };
  const Case cases[] = {
      {{"TERM=xterm"}, LineCells::kBraille},
      {{"DILUMIX_GRAPHICS=symbols"}, LineCells::kBraille},
      {{"DILUMIX_GRAPHICS=braille"}, LineCells::kBraille},
      {{"DILUMIX_GRAPHICS=blocks"}, LineCells::kBlocks},
      {{"DILUMIX_GRAPHICS=sixel"}, LineCells::kBraille},
      {{"DILUMIX_GRAPHICS=Blocks"}, LineCells::kBraille},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.env.back());
    EXPECT_EQ(DetectLineCells(Envp(c.env).data()), c.lines);
  }
}

// 4:3 as large as the terminal holds; symbols assume cells twice as high as wide when the
// terminal does not say, and take at least 80 columns where there are; a sixel image stays off
// the last line.
TEST(TerminalPicture, PictureAreaKeepsFourToThree) {
  struct Case {
    PictureMode mode;
    TerminalCells terminal;
    PictureArea area;
  };
  const Case cases[] = {
      {PictureMode::kSymbols, {80, 25, 0, 0}, {80, 25, 640, 200}},
      {PictureMode::kSymbols, {79, 25, 0, 0}, {67, 25, 536, 200}},
      {PictureMode::kSymbols, {100, 30, 0, 0}, {80, 30, 640, 240}},
      {PictureMode::kSymbols, {200, 30, 0, 0}, {80, 30, 640, 240}},  // wide: height decides
      {PictureMode::kSymbols, {60, 40, 0, 0}, {60, 23, 480, 184}},   // tall: width decides
      {PictureMode::kSymbols, {80, 25, 8, 8}, {80, 25, 640, 200}},   // square cells
      {PictureMode::kSymbols, {200, 60, 0, 0}, {160, 60, 1280, 480}},
      {PictureMode::kSixel, {100, 30, 10, 20}, {78, 29, 773, 579}},
      {PictureMode::kSixel, {100, 30, 0, 0}, {78, 29, 773, 579}},
      {PictureMode::kKitty, {100, 30, 10, 20}, {80, 30, 800, 600}},
      {PictureMode::kKitty, {200, 50, 9, 18}, {134, 50, 1200, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.terminal.widthCells << "x" << c.terminal.heightCells);
    EXPECT_EQ(FitPicture(c.mode, c.terminal), c.area);
  }
}

TerminalAnswers Answered(bool sixel, bool kitty) {
  TerminalAnswers a;
  a.deviceAttributes = true;
  a.sixel = sixel;
  a.kitty = kitty;
  return a;
}

// The terminal's answers decide; the environment is the guess only where it did not answer.
TEST(TerminalPicture, ModeFromTheTerminalsAnswers) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
    std::optional<TerminalAnswers> answers;
    PictureMode mode;
  };
  const Case cases[] = {
      {"xterm -ti vt340", {"TERM=xterm"}, Answered(true, false), PictureMode::kSixel},
      {"kitty", {"TERM=xterm-kitty"}, Answered(false, true), PictureMode::kKitty},
      {"kitty and sixel", {"TERM=xterm"}, Answered(true, true), PictureMode::kKitty},
      {"tmux in mlterm", {"TERM=mlterm"}, Answered(false, false), PictureMode::kSymbols},
      {"no answer", {"TERM=mlterm"}, TerminalAnswers{}, PictureMode::kSixel},
      {"not asked", {"TERM=foot"}, std::nullopt, PictureMode::kSixel},
      {"forced", {"DILUMIX_GRAPHICS=symbols"}, Answered(true, true), PictureMode::kSymbols},
      {"forced pixels", {"DILUMIX_GRAPHICS=sixel"}, Answered(false, false), PictureMode::kSixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> env = c.env;
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    EXPECT_EQ(DetectPictureMode(envp.data(), c.answers), c.mode);
  }
}

// tmux and screen take the kitty query's APC for the pane's title or the status line; a
// forced mode needs no question about the others.
TEST(TerminalPicture, QueriesOnlyWhatTheModesMayUse) {
  struct Case {
    std::vector<std::string> env;
    QueryChoice choice;
  };
  const Case cases[] = {
      {{"TERM=xterm-256color"}, {true, true}},
      {{"TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0"}, {false, true}},
      {{"TERM=xterm-256color", "TMUX=/tmp/tmux-0/default,1,0"}, {false, true}},
      {{"TERM=screen.xterm-256color"}, {false, true}},
      {{"TERM=xterm", "STY=1234.pts-0.host"}, {false, true}},
      {{"TERM=linux"}, {false, false}},
      {{"TERM=xterm-kitty", "DILUMIX_GRAPHICS=symbols"}, {false, false}},
      {{"TERM=xterm-kitty", "DILUMIX_GRAPHICS=kitty"}, {false, false}},
      {{"TERM=xterm", "DILUMIX_GRAPHICS=sixel"}, {false, true}},
      {{"TERM=xterm", "DILUMIX_GRAPHICS=pixels"}, {true, true}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> env = c.env;
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const QueryChoice choice = ChooseQueries(envp.data());
    EXPECT_EQ(choice.kitty, c.choice.kitty) << testing::PrintToString(c.env);
    EXPECT_EQ(choice.sixel, c.choice.sixel) << testing::PrintToString(c.env);
  }
}

// The picture never spills over the window nor passes the largest image the terminal takes:
// the cell size the terminal reports wins over the window's pixels divided into cells, which
// are too large where the window is not a whole number of rows.
TEST(TerminalPicture, PictureFitsTheTerminalsLimitsAndRealCells) {
  TerminalAnswers said = Answered(true, false);
  said.sixelMaxWidthPx = 4096;
  said.sixelMaxHeightPx = 4096;
  TerminalAnswers xterm = Answered(true, false);
  xterm.sixelMaxWidthPx = 1000;
  xterm.sixelMaxHeightPx = 1000;
  xterm.cellWidthPx = 10;
  xterm.cellHeightPx = 23;
  TerminalAnswers areaOnly = Answered(true, false);
  areaOnly.areaWidthPx = 800;
  areaOnly.areaHeightPx = 575;
  TerminalAnswers small = Answered(true, false);
  small.sixelMaxWidthPx = 320;
  small.sixelMaxHeightPx = 200;
  struct Case {
    const char* name;
    PictureMode mode;
    int width, height, windowW, windowH;
    TerminalAnswers answers;
    PictureArea area;
  };
  const Case cases[] = {
      {"large window, limit not said",
       PictureMode::kSixel,
       200,
       60,
       2000,
       1200,
       Answered(true, false),
       {100, 38, 1000, 750}},
      {"large window, 1000 said", PictureMode::kSixel, 200, 60, 2000, 1200, xterm, {100, 33, 1000, 750}},
      {"large window, 4096 said", PictureMode::kSixel, 200, 60, 2000, 1200, said, {158, 59, 1573, 1179}},
      {"small limit", PictureMode::kSixel, 200, 60, 2000, 1200, small, {27, 10, 266, 199}},
      {"800 x 600 at 25 rows, cells said", PictureMode::kSixel, 80, 25, 800, 600, xterm, {74, 24, 736, 552}},
      {"800 x 600 at 25 rows, area said", PictureMode::kSixel, 80, 25, 800, 600, areaOnly, {74, 24, 736, 552}},
      {"800 x 600 at 25 rows, window only",
       PictureMode::kSixel,
       80,
       25,
       800,
       600,
       Answered(true, false),
       {77, 24, 768, 576}},
      {"odd window", PictureMode::kSixel, 81, 26, 0, 0, xterm, {77, 25, 766, 574}},
      {"kitty: no limit", PictureMode::kKitty, 200, 60, 2000, 1200, Answered(false, true), {160, 60, 1600, 1200}},
      {"symbols", PictureMode::kSymbols, 80, 25, 800, 600, xterm, {80, 25, 640, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TerminalCells cells = MeasureCells(c.width, c.height, c.windowW, c.windowH, c.answers, c.mode);
    const PictureArea area = FitPicture(c.mode, cells);
    EXPECT_EQ(area, c.area) << area.widthCells << " " << area.heightCells << " " << area.widthPx << " "
                            << area.heightPx;
    if (c.mode != PictureMode::kSymbols) {
      EXPECT_LE(area.heightCells * cells.cellHeightPx, c.height * cells.cellHeightPx);
      EXPECT_GE(area.heightCells * cells.cellHeightPx, area.heightPx);
    }
  }
}

// The framebuffer as a diagram screen has it: a frame, a line across, and a small filled
// point in its own colour, on a blue background.
GraphicsAdapter TestCard() {
  GraphicsAdapter gfx;
  int driver = kVgaDriver, mode = 2;
  gfx.InitGraph(driver, mode, "");
  gfx.SetPalette(0, 1);
  gfx.SetColor(15);
  gfx.Rectangle(64, 24, 584, 384);
  gfx.Line(64, 384, 584, 24);
  gfx.SetFillStyle(kSolidFill, 14);
  gfx.Bar(317, 200, 323, 206);
  return gfx;
}

// What a terminal shows of the symbols: the character and colours of each cell, read from the
// positioning and colour sequences the picture is made of.
struct Cell {
  char32_t glyph = U' ';
  std::string fg;
  std::string bg;
  bool reverse = false;
};

std::vector<std::vector<Cell>> Show(const std::string& bytes, int width, int height) {
  std::vector<std::vector<Cell>> grid(static_cast<std::size_t>(height),
                                      std::vector<Cell>(static_cast<std::size_t>(width)));
  int row = 0, column = 0;
  std::string fg, bg;
  bool reverse = false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1B' && bytes[i + 1] == '[') {
      const std::size_t end = bytes.find_first_of("Hm", i);
      const std::string args = bytes.substr(i + 2, end - i - 2);
      if (bytes[end] == 'H') {
        row = args.empty() ? 0 : std::stoi(args) - 1;
        column = 0;
      } else {
        const std::size_t fgAt = args.find("38;2;"), bgAt = args.find("48;2;");
        fg = fgAt == std::string::npos ? "" : args.substr(fgAt + 5, args.find(";48") - fgAt - 5);
        bg = bgAt == std::string::npos ? "" : args.substr(bgAt + 5);
        reverse = args == "0;7";
      }
      i = end + 1;
      continue;
    }
    const auto c = static_cast<unsigned char>(bytes[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t code = static_cast<char32_t>(length == 1 ? c : c & (0x3F >> (length - 1)));
    for (int k = 1; k < length; ++k) {
      code = code << 6 | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    grid.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column++)) = {code, fg, bg, reverse};
    i += static_cast<std::size_t>(length);
  }
  return grid;
}

std::string Glyphs(const std::vector<std::vector<Cell>>& grid) {
  std::string out;
  for (const auto& line : grid) {
    for (const Cell& cell : line) AppendUtf8(cell.glyph, out);
    out += '\n';
  }
  return out;
}

// On an 80 x 25 terminal without pixels: the frame's four sides, the line across and the point
// all keep cells of their colours, and no colour but the picture's own appears; the frame's
// line is braille dots, or blocks where they are asked for.
TEST(TerminalPicture, SymbolsShowTheFrameTheLineAndThePoint) {
  for (const LineCells lineCells : {LineCells::kBraille, LineCells::kBlocks}) {
    SCOPED_TRACE(lineCells == LineCells::kBraille ? "braille" : "blocks");
    const GraphicsAdapter gfx = TestCard();
    TerminalPicture picture(PictureMode::kSymbols, ColourDepth::kTrueColour, lineCells);
    const std::string bytes = picture.Encode(gfx.Screen(), gfx.DisplayPalette(), {80, 25, 0, 0});
    const auto grid = Show(bytes, 80, 25);
    const std::string white = "255;255;255", blue = "0;0;170", yellow = "255;255;85";
    const auto shows = [&](int row, int column, const std::string& colour) {
      const Cell& c = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      return (c.bg == colour) || (c.fg == colour && c.glyph != U' ');
    };
    const auto braille = [&](int row, int column) {
      const char32_t g = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].glyph;
      return g > 0x2800 && g <= 0x28FF;
    };
    // Frame: columns 8 to 73 of rows 1 and 20 (the pixel rows 24 and 384 of 480 on 25 lines).
    for (int column = 9; column <= 72; ++column) {
      EXPECT_TRUE(shows(1, column, white)) << "top " << column << "\n" << Glyphs(grid);
      EXPECT_TRUE(shows(20, column, white)) << "bottom " << column;
      EXPECT_EQ(braille(1, column), lineCells == LineCells::kBraille) << "top " << column;
    }
    for (int row = 1; row <= 20; ++row) {
      EXPECT_TRUE(shows(row, 8, white)) << "left " << row;
      EXPECT_TRUE(shows(row, 73, white)) << "right " << row;
    }
    // The diagonal meets every row between.
    for (int row = 2; row <= 19; ++row) {
      bool found = false;
      for (int column = 9; column < 73; ++column) found = found || shows(row, column, white);
      EXPECT_TRUE(found) << "line in row " << row;
    }
    // The point: pixels 317 to 323, 200 to 206 of 640 x 480.
    bool point = false;
    for (int row = 9; row <= 11; ++row) {
      for (int column = 38; column <= 41; ++column) point = point || shows(row, column, yellow);
    }
    EXPECT_TRUE(point) << Glyphs(grid);
    for (const auto& line : grid) {
      for (const Cell& c : line) {
        for (const std::string* colour : {&c.fg, &c.bg}) {
          EXPECT_TRUE(*colour == white || *colour == blue || *colour == yellow) << *colour;
        }
      }
    }
  }
}

// Which quarters of a cell (top left, top right, bottom left, bottom right: bits 3 to 0) a
// symbol's ink covers.
int QuartersInked(char32_t glyph) {
  static const std::map<char32_t, int> kQuarters = {{U' ', 0b0000}, {U'▗', 0b0001}, {U'▖', 0b0010}, {U'▄', 0b0011},
                                                    {U'▝', 0b0100}, {U'▐', 0b0101}, {U'▞', 0b0110}, {U'▟', 0b0111},
                                                    {U'▘', 0b1000}, {U'▚', 0b1001}, {U'▌', 0b1010}, {U'▙', 0b1011},
                                                    {U'▀', 0b1100}, {U'▜', 0b1101}, {U'▛', 0b1110}, {U'█', 0b1111}};
  const auto it = kQuarters.find(glyph);
  return it == kQuarters.end() ? -1 : it->second;
}

// On 100 x 30 cells a cell is 8 x 16 pixels of the 640 x 480 screen, its quarters 4 x 8.
void InkQuarters(GraphicsAdapter& gfx, int column, int row, int quarters) {
  for (int q = 0; q < 4; ++q) {
    if ((quarters >> (3 - q) & 1) == 0) continue;
    const int left = 8 * column + 4 * (q % 2), top = 16 * row + 8 * (q / 2);
    gfx.Bar(left, top, left + 3, top + 7);
  }
}

// Each of the sixteen ways to ink the quarters of a cell shows as exactly those quarters: in a
// row of them apart, in the reverse order further down, and side by side with the cell that
// inks the other quarters.
TEST(TerminalPicture, SymbolsShowEveryPatternOfQuartersExactly) {
  struct Placed {
    int column, row, pattern;
  };
  std::vector<Placed> cells;
  for (int pattern = 0; pattern < 16; ++pattern) {
    cells.push_back({2 + 2 * pattern, 3, pattern});
    cells.push_back({2 + 2 * (15 - pattern), 7, pattern});
    cells.push_back({2 + 2 * pattern, 11, pattern});
    cells.push_back({3 + 2 * pattern, 11, 15 - pattern});
  }
  GraphicsAdapter gfx;
  int driver = kVgaDriver, mode = 2;
  gfx.InitGraph(driver, mode, "");
  gfx.SetPalette(0, 1);
  gfx.SetFillStyle(kSolidFill, 15);
  for (const Placed& p : cells) InkQuarters(gfx, p.column, p.row, p.pattern);
  TerminalPicture picture(PictureMode::kSymbols, ColourDepth::kTrueColour);
  const auto grid = Show(picture.Encode(gfx.Screen(), gfx.DisplayPalette(), {100, 30, 0, 0}), 80, 30);
  const std::string white = "255;255;255", blue = "0;0;170";
  for (const Placed& p : cells) {
    const Cell& c = grid[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.column)];
    const int inked = QuartersInked(c.glyph);
    SCOPED_TRACE(testing::Message() << "pattern " << p.pattern << " at " << p.column << "," << p.row);
    ASSERT_GE(inked, 0) << "not a quarter symbol: " << static_cast<std::uint32_t>(c.glyph);
    for (int q = 0; q < 4; ++q) {
      const std::string& shown = (inked >> (3 - q) & 1) ? c.fg : c.bg;
      EXPECT_EQ(shown, (p.pattern >> (3 - q) & 1) ? white : blue) << "quarter " << q;
    }
  }
}

TEST(TerminalPicture, SymbolsInTwoHundredAndFiftySixColoursUseTheCubeOnly) {
  const GraphicsAdapter gfx = TestCard();
  TerminalPicture picture(PictureMode::kSymbols, ColourDepth::k256);
  const std::string bytes = picture.Encode(gfx.Screen(), gfx.DisplayPalette(), {80, 25, 0, 0});
  EXPECT_NE(bytes.find("48;5;19m"), std::string::npos);  // blue
  EXPECT_NE(bytes.find("38;5;231"), std::string::npos);  // white
  EXPECT_EQ(bytes.find("38;2;"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("\x1B[0m\x1B[H"));
}

// Without colours the background is the terminal's own and every other colour ink: a filled
// area shows as reversed cells, its surroundings as plain ones.
TEST(TerminalPicture, SymbolsWithoutColoursShowInkAgainstTheBackground) {
  GraphicsAdapter gfx;
  int driver = kVgaDriver, mode = 2;
  gfx.InitGraph(driver, mode, "");
  gfx.SetFillStyle(kSolidFill, 14);
  gfx.Bar(96, 96, 287, 287);  // cells 12 to 35 of 80, lines 5 to 14 of 25
  TerminalPicture picture(PictureMode::kSymbols, ColourDepth::kNone);
  const std::string bytes = picture.Encode(gfx.Screen(), gfx.DisplayPalette(), {80, 25, 0, 0});
  EXPECT_EQ(bytes.find("38;"), std::string::npos);
  const auto grid = Show(bytes, 80, 25);
  for (const auto& [row, column, ink] : {std::tuple{8, 20, true}, std::tuple{6, 14, true}, std::tuple{2, 20, false},
                                         std::tuple{20, 50, false}, std::tuple{8, 40, false}}) {
    const Cell& c = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    EXPECT_EQ(c.glyph, U' ') << row << "," << column;
    EXPECT_EQ(c.reverse, ink) << row << "," << column;
  }
}

// Without colours a cell of two inks is all ink: a reversed space, wherever it stands in a run
// of cells like it.
TEST(TerminalPicture, SymbolsWithoutColoursShowTwoInksAsInk) {
  GraphicsAdapter gfx;
  int driver = kVgaDriver, mode = 2;
  gfx.InitGraph(driver, mode, "");
  gfx.SetFillStyle(kSolidFill, 15);
  gfx.Bar(80, 80, 239, 159);  // cells 10 to 29 of lines 5 to 9 on 100 x 30
  gfx.SetFillStyle(kSolidFill, 14);
  for (int column = 10; column < 30; ++column) InkQuarters(gfx, column, 5, 0b1010);  // yellow left halves
  TerminalPicture picture(PictureMode::kSymbols, ColourDepth::kNone);
  const auto grid = Show(picture.Encode(gfx.Screen(), gfx.DisplayPalette(), {100, 30, 0, 0}), 80, 30);
  for (int column = 10; column < 30; ++column) {
    const Cell& c = grid[5][static_cast<std::size_t>(column)];
    EXPECT_EQ(c.glyph, U' ') << column;
    EXPECT_TRUE(c.reverse) << column;
  }
}

std::string DecodeBase64(const std::string& text) {
  static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=') break;
    bits = bits << 6 | static_cast<unsigned>(kDigits.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

// Kitty: the last image deleted, then one PNG in chunks of at most 4096 characters, quiet, the
// cursor kept still.
TEST(TerminalPicture, KittyImageIsOnePngInQuietChunks) {
  const GraphicsAdapter gfx = TestCard();
  TerminalPicture picture(PictureMode::kKitty, ColourDepth::kTrueColour);
  const std::string bytes = picture.Encode(gfx.Screen(), gfx.DisplayPalette(), {100, 30, 10, 20});
  ASSERT_TRUE(bytes.starts_with("\x1B[H\x1B_Ga=d,d=A,q=2\x1B\\\x1B_Ga=T,f=100,q=2,C=1,i=1,m="));
  std::string data;
  std::size_t at = bytes.find("\x1B_Ga=T");
  int chunks = 0;
  bool last = false;
  while (at != std::string::npos && !last) {
    const std::size_t semicolon = bytes.find(';', at);
    const std::size_t end = bytes.find("\x1B\\", semicolon);
    last = bytes.compare(semicolon - 3, 3, "m=0") == 0;
    EXPECT_LE(end - semicolon - 1, 4096u);
    data += bytes.substr(semicolon + 1, end - semicolon - 1);
    ++chunks;
    at = bytes.find("\x1B_G", end);
  }
  EXPECT_TRUE(last);
  EXPECT_GT(chunks, 1);
  EXPECT_TRUE(DecodeBase64(data).starts_with("\x89PNG\r\n"));
  EXPECT_EQ(picture.Remove(), "\x1B_Ga=d,d=A,q=2\x1B\\");
}

TEST(TerminalPicture, SixelImageAtTheTopLeftAndOnlyKittyNeedsRemoving) {
  const GraphicsAdapter gfx = TestCard();
  TerminalPicture picture(PictureMode::kSixel, ColourDepth::kTrueColour);
  const std::string bytes = picture.Encode(gfx.Screen(), gfx.DisplayPalette(), {100, 30, 10, 20});
  // The window's whole cells a line short: 100 x 29 cells of 10 x 20 pixels.
  EXPECT_TRUE(bytes.starts_with("\x1B[H\x1BP0;1;0q\"1;1;1000;580"));
  EXPECT_TRUE(bytes.ends_with("\x1B\\\x1B[H"));
  EXPECT_EQ(picture.Remove(), "");
}

// No picture ends inside a cell: the image covers the window's whole cells (a line short for
// sixel) up to the largest image the terminal takes, with the 4:3 picture at its top left.
TEST(TerminalPicture, PixelImagesCoverWholeCells) {
  struct Case {
    const char* name;
    PictureMode mode;
    TerminalCells terminal;
    PixelImage image;
  };
  const Case cases[] = {
      {"sixel, no limit", PictureMode::kSixel, {100, 30, 10, 20, 0, 0}, {1000, 580, 773, 579}},
      {"kitty, 80 x 25 of 8 x 16", PictureMode::kKitty, {80, 25, 8, 16, 0, 0}, {640, 400, 533, 399}},
      {"xterm's 1000 x 1000, cells of 9 x 17", PictureMode::kSixel, {200, 60, 9, 17, 1000, 1000}, {999, 986, 999, 749}},
      {"mlterm after a resize, 7 x 15", PictureMode::kSixel, {113, 41, 7, 15, 1000, 1000}, {791, 600, 791, 593}},
      {"cells unknown: as it is", PictureMode::kKitty, {80, 25, 0, 0, 0, 0}, {666, 499, 666, 499}},
  };
  for (const Case& c : cases) {
    const PixelImage image = WholeCellImage(c.mode, c.terminal, FitPicture(c.mode, c.terminal));
    EXPECT_EQ(image, c.image) << c.name << ": " << image.widthPx << " x " << image.heightPx << ", picture "
                              << image.pictureWidthPx << " x " << image.pictureHeightPx;
    if (c.terminal.cellWidthPx > 0) {
      EXPECT_EQ(image.widthPx % c.terminal.cellWidthPx, 0) << c.name;
      EXPECT_EQ(image.heightPx % c.terminal.cellHeightPx, 0) << c.name;
    }
  }
}

// The window around the picture in the colour the picture shows, not the terminal's nearest
// ANSI blue, wherever the terminal shows pixels: true colour, as a sixel register rounds it to
// whole per cent (#0000AB); plain ANSI colours stay for block characters, whose cells are in
// them too.
TEST(TerminalPicture, WindowFillMatchesThePicturesBackground) {
  const ScreenRgb blue{0, 0, 170};
  struct Case {
    const char* name;
    ColourDepth depth;
    PictureMode mode;
    const char* colour;
  };
  const Case cases[] = {
      {"xterm -ti vt340 under TERM=xterm", ColourDepth::k16, PictureMode::kSixel, "48;2;0;0;171"},
      {"kitty, 16 colours said", ColourDepth::k16, PictureMode::kKitty, "48;2;0;0;170"},
      {"true colour", ColourDepth::kTrueColour, PictureMode::kSixel, "48;2;0;0;171"},
      {"256 colours", ColourDepth::k256, PictureMode::kSixel, "48;2;0;0;171"},
      {"blocks in true colour", ColourDepth::kTrueColour, PictureMode::kSymbols, "48;2;0;0;170"},
      {"blocks in 16 colours", ColourDepth::k16, PictureMode::kSymbols, "44"},
      {"no colours", ColourDepth::kNone, PictureMode::kSixel, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fill = WindowFill(blue, c.depth, c.mode);
    if (c.colour[0] == '\0') {
      EXPECT_EQ(fill, "");
    } else {
      EXPECT_EQ(fill, std::string("\x1B[0;") + c.colour + "m\x1B[2J\x1B[0m\x1B[H");
    }
  }
}

}  // namespace
}  // namespace dlx
