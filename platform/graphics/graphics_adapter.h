#pragma once
// The emulated graphics adapter and the graphics library the program was written against:
// driver and font registration, detection, modes, palette, viewport with clipping, colours,
// line and fill styles, lines, rectangles, bars, filled polygons, text in the 8 x 8 default
// font and two stroked fonts, and the graphics result with its messages.
//
// Coordinates of drawing calls are relative to the viewport; with clipping on nothing is
// drawn outside it. Calls that fail leave their error code for GraphResult. Drawing before
// InitGraph or after RestoreCrtMode does nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/drawn_text.h"
#include "platform/graphics/fill_patterns.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graph_result.h"
#include "platform/graphics/graphics_modes.h"
#include "platform/graphics/raster.h"
#include "platform/graphics/stroked_font.h"

namespace dlx {

inline constexpr int kSolidLine = 0;
inline constexpr int kDottedLine = 1;
inline constexpr int kCenterLine = 2;
inline constexpr int kDashedLine = 3;
inline constexpr int kUserBitLine = 4;
inline constexpr int kNormWidth = 1;
inline constexpr int kThickWidth = 3;

inline constexpr int kDefaultFont = 0;
inline constexpr int kTriplexFont = 1;
inline constexpr int kSmallFont = 2;
inline constexpr int kHorizDir = 0;
inline constexpr int kVertDir = 1;  // turned a quarter left: reads bottom to top
inline constexpr int kUserCharSize = 0;
inline constexpr int kLeftText = 0;
inline constexpr int kCenterText = 1;
inline constexpr int kRightText = 2;
inline constexpr int kBottomText = 0;
inline constexpr int kTopText = 2;

// What the emulated PC has plugged in; DetectGraph reports it. The terminal's PC has the VGA;
// the others let tests start the program on the older adapters.
enum class InstalledAdapter { kVga, kEga, kCga, kHercules, kNone };

// The drivers and fonts linked into the program, for registration.
enum class LinkedDriver { kCga, kEgaVga, kHerc, kAtt, kPc3270 };
enum class LinkedFont { kTriplex, kSmall };

struct Palette {
  int size = 0;
  std::array<int, 16> colours{};
  friend bool operator==(const Palette&, const Palette&) = default;
};

struct ViewSettings {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool clip = true;
  friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

struct LineSettings {
  int style = kSolidLine;
  std::uint16_t pattern = 0xFFFF;
  int thickness = kNormWidth;
};

struct FillSettings {
  int pattern = kSolidFill;
  int colour = 0;
};

struct TextSettings {
  int font = kDefaultFont;
  int direction = kHorizDir;
  int charSize = 1;
  int horiz = kLeftText;
  int vert = kTopText;
};

class GraphicsAdapter {
 public:
  explicit GraphicsAdapter(InstalledAdapter installed = InstalledAdapter::kVga, std::string fontDir = HersheyFontDir());

  // Registration: the driver number or font number, or a negative graphics result.
  int RegisterDriver(LinkedDriver driver);
  int RegisterFont(LinkedFont font);

  // The installed adapter and its best mode; kGrNotDetected as the driver without one.
  void DetectGraph(int& driver, int& mode) const;
  // {-1, -1} for a driver number without modes.
  ModeRange GetModeRange(int driver) const;

  // kDetectDriver detects. On failure `driver` becomes the (negative) graphics result.
  // Every driver is built in, so the path is not searched.
  void InitGraph(int& driver, int& mode, std::string_view driverPath);
  // Graphics mode on again in `mode` of the same driver: screen cleared, every setting reset.
  void SetGraphMode(int mode);
  void RestoreCrtMode();
  void CloseGraph();
  // The last error, then kGrOk until the next.
  int GraphResult();

  bool Initialised() const { return ready_; }
  bool GraphicsModeOn() const { return ready_ && graphicsOn_; }
  int GetGraphMode() const { return mode_.mode; }
  int GetDriver() const { return mode_.driver; }
  int GetMaxX() const { return mode_.widthPx - 1; }
  int GetMaxY() const { return mode_.heightPx - 1; }
  int GetMaxColor() const { return mode_.colours - 1; }

  // Colour numbers above GetMaxColor keep only the bits the mode has.
  void SetColor(int colour);
  int GetColor() const { return colour_; }
  // Puts the default colour `colour` into palette entry 0.
  void SetBkColor(int colour);
  int GetBkColor() const { return bkColour_; }

  Palette GetPalette() const { return palette_; }
  Palette GetDefaultPalette() const;
  // EGA and VGA modes take 6-bit EGA colours (0 to 63), the others PC colours (0 to 15); the
  // 4-colour CGA modes let only entry 0, the background, change.
  void SetPalette(int entry, int value);
  // Entries 0 to size - 1.
  void SetAllPalette(const Palette& palette);
  // What the monitor shows for a pixel of colour number `colour`.
  ScreenRgb DisplayColour(int colour) const;
  // DisplayColour of every colour number 0 to 15.
  std::array<ScreenRgb, 16> DisplayPalette() const;

  void SetViewPort(int left, int top, int right, int bottom, bool clip);
  ViewSettings GetViewSettings() const { return viewport_; }
  // Colour 0 over the viewport.
  void ClearViewPort();
  void ClearDevice();

  // `pattern` is used with kUserBitLine only.
  void SetLineStyle(int style, std::uint16_t pattern, int thickness);
  LineSettings GetLineSettings() const { return line_; }
  void SetFillStyle(int pattern, int colour);
  void SetFillPattern(const FillBits& bits, int colour);
  FillSettings GetFillSettings() const { return fill_; }

  void Line(int x1, int y1, int x2, int y2);
  void Rectangle(int left, int top, int right, int bottom);
  // Filled with the fill style, no outline.
  void Bar(int left, int top, int right, int bottom);
  // Filled with the fill style, then outlined in the current colour and line style.
  void FillPoly(std::span<const PixelPoint> corners);
  void PutPixel(int x, int y, int colour);
  // Any pixel of the screen, clipping or not; 0 off the screen.
  int GetPixel(int x, int y) const;

  void SetTextStyle(int font, int direction, int charSize);
  TextSettings GetTextSettings() const { return text_; }
  void SetTextJustify(int horiz, int vert);
  // Scale of the stroked fonts at size kUserCharSize, against their size 4.
  void SetUserCharSize(int multX, int divX, int multY, int divY);
  // Code page 437 text; width along the text, height across it, in either direction.
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;
  void OutTextXY(int x, int y, std::string_view text);

  const Framebuffer& Screen() const { return fb_; }
  const GraphicsMode& Mode() const { return mode_; }
  // Grows with every change of pixels or palette, so a display knows when to show again.
  std::uint64_t Generation() const { return generation_; }
  // The texts drawn since the screen was last cleared, oldest first. Drawing over
  // a text does not take it off the list: whoever shows them checks the pixels.
  const std::vector<DrawnText>& Texts() const { return texts_; }

 private:
  struct TextScale {
    double x = 1.0;
    double y = 1.0;
  };

  bool CanDraw();
  void ResetSettings();
  PixelRect Clip() const;
  PixelPoint Abs(int x, int y) const;
  std::uint8_t Colour(int colour) const { return static_cast<std::uint8_t>(colour & GetMaxColor()); }
  LinePen Pen() const;
  FillPen FillBrush() const;
  bool PaletteValueValid(int entry, int value) const;
  const StrokedFont* Font(int font) const;
  TextScale StrokedScale(int font) const;
  double StrokedWidthUnits(const StrokedFont& font, std::string_view text) const;
  void DrawText(PixelPoint boxOrigin, int alongPx, std::string_view text);
  void DrawStrokedText(PixelPoint boxOrigin, int alongPx, int acrossPx, std::string_view text);
  void NoteText(PixelPoint boxOrigin, std::string_view text);
  void NoteText(DrawnText text);
  void ForgetTextsIn(const PixelRect& area);

  InstalledAdapter installed_;
  std::string fontDir_;
  // Read from the font folder when first needed; a font that failed is tried again.
  mutable std::optional<StrokedFont> triplex_;
  mutable std::optional<StrokedFont> small_;
  bool ready_ = false;
  bool graphicsOn_ = false;
  GraphicsMode mode_{};
  Framebuffer fb_;
  int result_ = kGrOk;
  std::uint64_t generation_ = 0;
  std::vector<DrawnText> texts_;

  Palette palette_{};
  int bkColour_ = 0;
  int colour_ = 0;
  ViewSettings viewport_{};
  LineSettings line_{};
  FillSettings fill_{};
  FillBits userFill_ = kFillPatterns[kSolidFill];
  TextSettings text_{};
  int userMultX_ = 1;
  int userDivX_ = 1;
  int userMultY_ = 1;
  int userDivY_ = 1;
};

}  // namespace dlx
