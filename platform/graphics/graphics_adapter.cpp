#include "platform/graphics/graphics_adapter.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace dlx {

namespace {

// clang-format off
constexpr std::array<std::uint16_t, 4> kLinePatterns = {
  0xFFFF,  // solid
  0xCCCC,  // dotted: two on, two off
  0xFF98,  // center: long dash, short dash
  0xFFC0,  // dashed: ten on, six off
};
constexpr std::array<int, 16> kDefaultEga = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
// The three fixed colours (PC colours) of the four CGA palettes.
constexpr std::array<std::array<int, 3>, 4> kCgaSets = {{{10, 12, 14}, {11, 13, 15}, {2, 4, 6}, {3, 5, 7}}};
// Our choice for the 4-colour EGA mode: the look of CGA palette 1.
constexpr std::array<int, 4> kEga4Default = {0, 59, 61, 63};
// clang-format on

ScreenRgb EgaRgb(int v) {
  const auto level = [v](int high, int low) {
    return static_cast<std::uint8_t>(((v >> high) & 1) * 0xAA + ((v >> low) & 1) * 0x55);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

int DriverOf(LinkedDriver driver) {
  switch (driver) {
    case LinkedDriver::kCga: return kCgaDriver;
    case LinkedDriver::kEgaVga: return kEgaDriver;
    case LinkedDriver::kHerc: return kHercMonoDriver;
    case LinkedDriver::kAtt: return kAtt400Driver;
    case LinkedDriver::kPc3270: return kPc3270Driver;
  }
  return kGrInvalidDriver;
}

}  // namespace

GraphicsAdapter::GraphicsAdapter(InstalledAdapter installed, std::string fontDir)
    : installed_(installed), fontDir_(std::move(fontDir)) {}

int GraphicsAdapter::RegisterDriver(LinkedDriver driver) {
  const int number = DriverOf(driver);
  if (number < 0) result_ = number;
  return number;
}

int GraphicsAdapter::RegisterFont(LinkedFont font) {
  const int number = font == LinkedFont::kTriplex ? kTriplexFont : kSmallFont;
  if (Font(number) == nullptr) {
    result_ = kGrFontNotFound;
    return kGrFontNotFound;
  }
  return number;
}

void GraphicsAdapter::DetectGraph(int& driver, int& mode) const {
  if (installed_ == InstalledAdapter::kNone) {
    driver = kGrNotDetected;
    mode = 0;
    return;
  }
  switch (installed_) {
    case InstalledAdapter::kEga: driver = kEgaDriver; break;
    case InstalledAdapter::kCga: driver = kCgaDriver; break;
    case InstalledAdapter::kHercules: driver = kHercMonoDriver; break;
    case InstalledAdapter::kVga:
    case InstalledAdapter::kNone: driver = kVgaDriver; break;
  }
  mode = ModeRangeOf(driver)->highest;
}

ModeRange GraphicsAdapter::GetModeRange(int driver) const { return ModeRangeOf(driver).value_or(ModeRange{}); }

void GraphicsAdapter::InitGraph(int& driver, int& mode, std::string_view /*driverPath*/) {
  if (driver == kDetectDriver) {
    DetectGraph(driver, mode);
    if (driver < 0) {
      result_ = driver;
      return;
    }
  }
  if (installed_ == InstalledAdapter::kNone) {
    driver = result_ = kGrNotDetected;
    return;
  }
  if (driver == kIbm8514Driver) {  // a real number, but its driver would have to come from a file
    driver = result_ = kGrFileNotFound;
    return;
  }
  if (!ModeRangeOf(driver)) {
    driver = result_ = kGrInvalidDriver;
    return;
  }
  const auto found = FindGraphicsMode(driver, mode);
  if (!found) {
    driver = result_ = kGrInvalidMode;
    return;
  }
  mode_ = *found;
  ready_ = true;
  graphicsOn_ = true;
  ResetSettings();
  result_ = kGrOk;
}

void GraphicsAdapter::SetGraphMode(int mode) {
  if (!ready_) {
    result_ = kGrNoInitGraph;
    return;
  }
  const auto found = FindGraphicsMode(mode_.driver, mode);
  if (!found) {
    result_ = kGrInvalidMode;
    return;
  }
  mode_ = *found;
  graphicsOn_ = true;
  ResetSettings();
}

void GraphicsAdapter::RestoreCrtMode() { graphicsOn_ = false; }

void GraphicsAdapter::CloseGraph() {
  ready_ = false;
  graphicsOn_ = false;
  fb_ = Framebuffer();
  texts_.clear();
  ++generation_;
}

int GraphicsAdapter::GraphResult() { return std::exchange(result_, kGrOk); }

void GraphicsAdapter::ResetSettings() {
  fb_ = Framebuffer(mode_.widthPx, mode_.heightPx);
  texts_.clear();
  palette_ = GetDefaultPalette();
  bkColour_ = 0;
  colour_ = GetMaxColor();
  viewport_ = {0, 0, GetMaxX(), GetMaxY(), true};
  line_ = {};
  fill_ = {kSolidFill, GetMaxColor()};
  userFill_ = kFillPatterns[kSolidFill];
  text_ = {};
  userMultX_ = userDivX_ = userMultY_ = userDivY_ = 1;
  ++generation_;
}

bool GraphicsAdapter::CanDraw() {
  if (!ready_) result_ = kGrNoInitGraph;
  return GraphicsModeOn();
}

// Saturates rather than wraps, so a point far off the screen stays off it.
PixelPoint GraphicsAdapter::Abs(int x, int y) const {
  const auto add = [](int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
  };
  return {add(x, viewport_.left), add(y, viewport_.top)};
}

PixelRect GraphicsAdapter::Clip() const {
  if (!viewport_.clip) return fb_.Bounds();
  return {viewport_.left, viewport_.top, viewport_.right, viewport_.bottom};
}

// ---- colours and palette

void GraphicsAdapter::SetColor(int colour) { colour_ = Colour(colour); }

void GraphicsAdapter::SetBkColor(int colour) {
  bkColour_ = colour;
  const int pc = colour & 15;
  palette_.colours[0] = mode_.palette == PaletteKind::kEga ? kDefaultEga[static_cast<std::size_t>(pc)] : pc;
  ++generation_;
}

Palette GraphicsAdapter::GetDefaultPalette() const {
  Palette p;
  p.size = mode_.colours;
  switch (mode_.palette) {
    case PaletteKind::kEga:
      if (mode_.colours == 4) {
        std::copy(kEga4Default.begin(), kEga4Default.end(), p.colours.begin());
      } else {
        std::copy(kDefaultEga.begin(), kDefaultEga.end(), p.colours.begin());
      }
      break;
    case PaletteKind::kCga4: {
      const auto& set = kCgaSets[static_cast<std::size_t>(mode_.cgaPalette & 3)];
      std::copy(set.begin(), set.end(), p.colours.begin() + 1);
      break;
    }
    case PaletteKind::kPc2:
    case PaletteKind::kMono: p.colours[1] = 15; break;
  }
  return p;
}

bool GraphicsAdapter::PaletteValueValid(int entry, int value) const {
  if (entry < 0 || entry >= palette_.size || value < 0) return false;
  if (mode_.palette == PaletteKind::kCga4 && entry > 0) return false;  // fixed by the mode
  return value <= (mode_.palette == PaletteKind::kEga ? 63 : 15);
}

void GraphicsAdapter::SetPalette(int entry, int value) {
  if (!ready_) {
    result_ = kGrNoInitGraph;
    return;
  }
  if (!PaletteValueValid(entry, value)) {
    result_ = kGrError;
    return;
  }
  palette_.colours[static_cast<std::size_t>(entry)] = value;
  ++generation_;
}

void GraphicsAdapter::SetAllPalette(const Palette& palette) {
  if (palette.size < 0 || palette.size > 16) {
    result_ = kGrError;
    return;
  }
  for (int i = 0; i < palette.size; ++i) {
    const int value = palette.colours[static_cast<std::size_t>(i)];
    // An entry the mode cannot change is passed over when it already holds the value.
    if (i < palette_.size && palette_.colours[static_cast<std::size_t>(i)] == value) continue;
    SetPalette(i, value);
  }
}

ScreenRgb GraphicsAdapter::DisplayColour(int colour) const {
  if (palette_.size == 0) return {};
  const int value = palette_.colours[static_cast<std::size_t>(colour & GetMaxColor())];
  switch (mode_.palette) {
    case PaletteKind::kEga: return EgaRgb(value);
    case PaletteKind::kCga4:
    case PaletteKind::kPc2: return EgaRgb(kDefaultEga[static_cast<std::size_t>(value & 15)]);
    case PaletteKind::kMono: return value != 0 ? ScreenRgb{0xFF, 0xFF, 0xFF} : ScreenRgb{};
  }
  return {};
}

std::array<ScreenRgb, 16> GraphicsAdapter::DisplayPalette() const {
  std::array<ScreenRgb, 16> rgb{};
  for (int i = 0; i < 16; ++i) rgb[static_cast<std::size_t>(i)] = DisplayColour(i);
  return rgb;
}

// ---- viewport

void GraphicsAdapter::SetViewPort(int left, int top, int right, int bottom, bool clip) {
  if (!ready_) {
    result_ = kGrNoInitGraph;
    return;
  }
  if (left < 0 || top < 0 || right > GetMaxX() || bottom > GetMaxY() || left > right || top > bottom) {
    result_ = kGrError;
    return;
  }
  viewport_ = {left, top, right, bottom, clip};
}

void GraphicsAdapter::ClearViewPort() {
  if (!CanDraw()) return;
  fb_.Fill({viewport_.left, viewport_.top, viewport_.right, viewport_.bottom}, 0);
  ForgetTextsIn({viewport_.left, viewport_.top, viewport_.right, viewport_.bottom});
  ++generation_;
}

void GraphicsAdapter::ClearDevice() {
  if (!CanDraw()) return;
  fb_.Fill(fb_.Bounds(), 0);
  texts_.clear();
  ++generation_;
}

// ---- line and fill styles

void GraphicsAdapter::SetLineStyle(int style, std::uint16_t pattern, int thickness) {
  if (style < kSolidLine || style > kUserBitLine || (thickness != kNormWidth && thickness != kThickWidth)) {
    result_ = kGrError;
    return;
  }
  line_ = {style, style == kUserBitLine ? pattern : kLinePatterns[static_cast<std::size_t>(style)], thickness};
}

void GraphicsAdapter::SetFillStyle(int pattern, int colour) {
  if (pattern < kEmptyFill || pattern > kUserFill) {
    result_ = kGrError;
    return;
  }
  fill_ = {pattern, Colour(colour)};
}

void GraphicsAdapter::SetFillPattern(const FillBits& bits, int colour) {
  userFill_ = bits;
  fill_ = {kUserFill, Colour(colour)};
}

LinePen GraphicsAdapter::Pen() const {
  return {static_cast<std::uint8_t>(colour_), line_.pattern, line_.thickness == kThickWidth};
}

FillPen GraphicsAdapter::FillBrush() const {
  const FillBits& bits =
      fill_.pattern == kUserFill ? userFill_ : kFillPatterns[static_cast<std::size_t>(fill_.pattern)];
  return {static_cast<std::uint8_t>(fill_.colour), bits};
}

// ---- drawing

void GraphicsAdapter::Line(int x1, int y1, int x2, int y2) {
  if (!CanDraw()) return;
  DrawLine(fb_, Clip(), Abs(x1, y1), Abs(x2, y2), Pen());
  ++generation_;
}

void GraphicsAdapter::Rectangle(int left, int top, int right, int bottom) {
  if (!CanDraw()) return;
  const PixelRect clip = Clip();
  const LinePen pen = Pen();
  DrawLine(fb_, clip, Abs(left, top), Abs(right, top), pen);
  DrawLine(fb_, clip, Abs(right, top), Abs(right, bottom), pen);
  DrawLine(fb_, clip, Abs(right, bottom), Abs(left, bottom), pen);
  DrawLine(fb_, clip, Abs(left, bottom), Abs(left, top), pen);
  ++generation_;
}

void GraphicsAdapter::Bar(int left, int top, int right, int bottom) {
  if (!CanDraw()) return;
  const PixelPoint a = Abs(left, top);
  const PixelPoint b = Abs(right, bottom);
  FillArea(fb_, Clip(), {a.x, a.y, b.x, b.y}, FillBrush());
  ++generation_;
}

void GraphicsAdapter::FillPoly(std::span<const PixelPoint> corners) {
  if (!CanDraw() || corners.empty()) return;
  std::vector<PixelPoint> screen(corners.size());
  std::transform(corners.begin(), corners.end(), screen.begin(), [this](PixelPoint p) { return Abs(p.x, p.y); });
  const PixelRect clip = Clip();
  FillPolygon(fb_, clip, screen, FillBrush());
  const LinePen pen = Pen();
  for (std::size_t i = 0; i < screen.size(); ++i) DrawLine(fb_, clip, screen[i], screen[(i + 1) % screen.size()], pen);
  ++generation_;
}

void GraphicsAdapter::PutPixel(int x, int y, int colour) {
  if (!CanDraw()) return;
  const PixelPoint p = Abs(x, y);
  if (Clip().Contains(p.x, p.y)) fb_.Set(p.x, p.y, Colour(colour));
  ++generation_;
}

int GraphicsAdapter::GetPixel(int x, int y) const {
  const PixelPoint p = Abs(x, y);
  return fb_.At(p.x, p.y);
}

}  // namespace dlx
