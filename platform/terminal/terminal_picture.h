#pragma once
// The graphics screen on a terminal: as real pixels (sixel or kitty graphics) where the
// terminal has them, otherwise as Unicode characters: lines in braille dots (or, for fonts
// without braille, block characters), areas in blocks, hatching in characters like its
// pattern and the texts as characters. Every mode keeps the 4:3 shape the PC's monitor gave each graphics
// mode, as large as the terminal holds, from its top left; block characters take at least 80
// columns where the window has them, so that a line of 80 such characters fits.
//
// The environment variable DILUMIX_GRAPHICS forces a mode: "sixel", "kitty", "symbols" or
// "braille" (characters with the lines in braille), or "blocks" (characters with the lines in
// blocks, as fonts without braille need); anything else, or nothing, lets the terminal's
// answers decide (kitty where its graphics
// query is answered OK, sixel where attribute 4 is reported, else symbols). Where the terminal
// could not be asked or did not answer, its variables (TERM, TERM_PROGRAM, KITTY_*, ...) are
// the guess, with symbols where nothing says pixels are possible.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/graphics/drawn_text.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/picture_file.h"
#include "platform/terminal/terminal_query.h"

namespace dlx {

enum class PictureMode { kSymbols, kSixel, kKitty };

// What draws the lines of a picture in characters.
enum class LineCells { kBraille, kBlocks };

// How the terminal takes colours for the symbols.
enum class ColourDepth { kTrueColour, k256, k16, kNone };

std::optional<PictureMode> PictureModeNamed(std::string_view name);
// `envp` as environ: name=value strings, a null pointer after the last. `answers`: none where
// the terminal could not be asked.
PictureMode DetectPictureMode(char** envp, const std::optional<TerminalAnswers>& answers = std::nullopt);
// Blocks where DILUMIX_GRAPHICS says so, else braille.
LineCells DetectLineCells(char** envp);
// What to ask the terminal for DetectPictureMode: with DILUMIX_GRAPHICS forcing a mode only
// what that mode needs, inside tmux or screen (TMUX, STY, or a TERM of theirs) no kitty query,
// on the Linux console neither picture query.
QueryChoice ChooseQueries(char** envp);

// The terminal's size; cell pixels 0 when the terminal does not say; the largest image it
// takes, 0 for no limit.
struct TerminalCells {
  int widthCells = 80;
  int heightCells = 25;
  int cellWidthPx = 0;
  int cellHeightPx = 0;
  int maxWidthPx = 0;
  int maxHeightPx = 0;
};

// The window in cells and the pixels the kernel has for it (0 where it does not know)
// measured with the terminal's answers: its own cell size first, then its text area divided
// into cells, then the kernel's pixels so divided. A sixel terminal that does not say its
// largest image takes 1000 x 1000.
TerminalCells MeasureCells(int widthCells, int heightCells, int windowWidthPx, int windowHeightPx,
                           const TerminalAnswers& answers, PictureMode mode);

// Where the picture goes: cells from the top left, and for pixel modes its size in pixels.
struct PictureArea {
  int widthCells = 0;
  int heightCells = 0;
  int widthPx = 0;
  int heightPx = 0;
  friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

PictureArea FitPicture(PictureMode mode, const TerminalCells& terminal);

// What a pixel picture is sent as: an image of whole cells over the window from its top left
// (a line short for sixel), as far as the terminal's largest image allows, the picture at its
// top left and the rest in the picture's background colour. A picture that ends inside a cell
// leaves the rest of that cell in the terminal's own colour (mlterm's white stripes), and the
// window's fill around it is the nearest colour the terminal's text cells have, a shade off
// the picture's; within the image neither shows. `picture*` is the picture within, as
// FitPicture gives it or smaller where the largest image is no whole number of cells.
struct PixelImage {
  int widthPx = 0;
  int heightPx = 0;
  int pictureWidthPx = 0;
  int pictureHeightPx = 0;
  friend bool operator==(const PixelImage&, const PixelImage&) = default;
};
PixelImage WholeCellImage(PictureMode mode, const TerminalCells& terminal, const PictureArea& area);

// The whole window in the picture's background colour, so that the part outside the picture
// is not the terminal's own background; nothing without colours, where the picture's
// background is the terminal's. Beside pixels the sixteen ANSI colours are too far off the
// PC's (xterm's blue is #0000EE, the picture's #0000AA): every terminal with pixels takes
// true colour, whatever its TERM says, and is given the colour its picture shows (a sixel
// register's #0000AB); one that keeps 256 colours shows the nearest of those.
std::string WindowFill(ScreenRgb background, ColourDepth depth, PictureMode mode);

// Chafa's one-time set-up of its symbols and colours, about a millisecond of work the first
// symbols picture would otherwise wait for; any thread may do it, once or more.
void PrepareSymbolPictures();

class TerminalPicture {
 public:
  TerminalPicture(PictureMode mode, ColourDepth depth, LineCells lineCells = LineCells::kBraille);
  ~TerminalPicture();
  TerminalPicture(const TerminalPicture&) = delete;
  TerminalPicture& operator=(const TerminalPicture&) = delete;

  PictureMode Mode() const { return mode_; }
  // The bytes that draw the picture from the top left of the terminal and put the cursor back
  // there; the cells beside and below the picture are left as they are. Symbols show `texts`
  // (the default-font texts on the screen) as characters.
  std::string Encode(const Framebuffer& fb, const DisplayPalette16& palette, const TerminalCells& terminal,
                     std::span<const DrawnText> texts = {});
  // What takes the picture off the terminal, beyond clearing the screen.
  std::string Remove() const;

 private:
  std::string EncodeSymbols(const Framebuffer& fb, const DisplayPalette16& palette, const PictureArea& area,
                            std::span<const DrawnText> texts);
  std::string EncodeKitty(const Framebuffer& image, const DisplayPalette16& palette) const;

  struct Chafa;
  PictureMode mode_;
  ColourDepth depth_;
  LineCells lines_;
  std::unique_ptr<Chafa> chafa_;
};

}  // namespace dlx
