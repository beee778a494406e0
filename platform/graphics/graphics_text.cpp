// Text of the graphics adapter: the 8 x 8 default font, scaled by whole pixels, and the two
// stroked fonts, scaled freely; both turned a quarter left for vertical text.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/graphics/default_font.h"
#include "platform/graphics/graphics_adapter.h"

namespace dlx {

namespace {

constexpr int kMaxCharSize = 10;

// Pixels per font unit at size 1, our choice. The triplex is drawn one pixel per unit at size
// 4. A line of the small font is about 2 pixels per size step high, so that at size 4 it is as
// high as the 8 x 8 font and the splash screen's lines, spaced by their height, fit under its
// bars on a 200-line screen.
constexpr double kTriplexPxPerUnit = 1.0 / 4.0;
constexpr double kSmallPxPerUnit = 1.0 / 14.0;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Where a box of `sizePx` starts so that `anchor` sits at its start, middle or last pixel.
// Right and bottom justification put the anchor on the box's last pixel, our choice.
int BoxStart(int anchor, int sizePx, int justify, int endValue) {
  if (justify == kCenterText) return anchor - sizePx / 2;
  if (justify == endValue) return anchor - sizePx + 1;
  return anchor;
}

}  // namespace

const StrokedFont* GraphicsAdapter::Font(int font) const {
  std::optional<StrokedFont>& slot = font == kTriplexFont ? triplex_ : small_;
  if (!slot) slot = LoadStrokedFont(fontDir_ + (font == kTriplexFont ? "/rowmant.jhf" : "/rowmans.jhf"));
  return slot ? &*slot : nullptr;
}

void GraphicsAdapter::SetTextStyle(int font, int direction, int charSize) {
  if (direction != kHorizDir && direction != kVertDir) {
    result_ = kGrError;
    return;
  }
  if (font < 0 || font > 10) {
    result_ = kGrInvalidFontNum;
    return;
  }
  // Fonts 3 to 10 were separate files we do not have; like a missing file, that leaves the
  // default font set.
  if (font != kDefaultFont && (font > kSmallFont || Font(font) == nullptr)) {
    result_ = kGrFontNotFound;
    font = kDefaultFont;
  }
  charSize = std::min(charSize, kMaxCharSize);
  if (font == kDefaultFont || charSize < kUserCharSize) charSize = std::max(charSize, 1);
  text_.font = font;
  text_.direction = direction;
  text_.charSize = charSize;
}

void GraphicsAdapter::SetTextJustify(int horiz, int vert) {
  if (horiz < kLeftText || horiz > kRightText || vert < kBottomText || vert > kTopText) {
    result_ = kGrError;
    return;
  }
  text_.horiz = horiz;
  text_.vert = vert;
}

void GraphicsAdapter::SetUserCharSize(int multX, int divX, int multY, int divY) {
  if (multX <= 0 || divX <= 0 || multY <= 0 || divY <= 0) {
    result_ = kGrError;
    return;
  }
  userMultX_ = multX;
  userDivX_ = divX;
  userMultY_ = multY;
  userDivY_ = divY;
}

GraphicsAdapter::TextScale GraphicsAdapter::StrokedScale(int font) const {
  const double base = font == kTriplexFont ? kTriplexPxPerUnit : kSmallPxPerUnit;
  if (text_.charSize != kUserCharSize) return {base * text_.charSize, base * text_.charSize};
  return {4 * base * userMultX_ / userDivX_, 4 * base * userMultY_ / userDivY_};
}

double GraphicsAdapter::StrokedWidthUnits(const StrokedFont& font, std::string_view text) const {
  double units = 0;
  for (const char c : text) {
    for (const char letter : SpellForStrokedFont(static_cast<std::uint8_t>(c)).letters) {
      const StrokedGlyph& g = font.Glyph(static_cast<std::uint8_t>(letter));
      units += g.right - g.left;
    }
  }
  return units;
}

int GraphicsAdapter::TextWidth(std::string_view text) const {
  if (text_.font == kDefaultFont) return static_cast<int>(text.size()) * kDefaultFontCellPx * text_.charSize;
  const StrokedFont* font = Font(text_.font);
  return font == nullptr ? 0 : Round(StrokedWidthUnits(*font, text) * StrokedScale(text_.font).x);
}

int GraphicsAdapter::TextHeight(std::string_view /*text*/) const {
  if (text_.font == kDefaultFont) return kDefaultFontCellPx * text_.charSize;
  const StrokedFont* font = Font(text_.font);
  // From the top of the capitals to the foot of the descenders.
  return font == nullptr ? 0 : Round((font->DescenderBottom() - font->CapTop()) * StrokedScale(text_.font).y);
}

void GraphicsAdapter::OutTextXY(int x, int y, std::string_view text) {
  if (!CanDraw()) return;
  const int along = TextWidth(text);
  // A stroked line covers the rows of both its ends, the cap top and the descenders' foot.
  const int across = TextHeight(text) + (text_.font == kDefaultFont ? 0 : 1);
  const PixelPoint anchor = Abs(x, y);
  PixelPoint origin;  // top left corner of the text's box on the screen
  if (text_.direction == kHorizDir) {
    origin = {BoxStart(anchor.x, along, text_.horiz, kRightText), BoxStart(anchor.y, across, text_.vert, kBottomText)};
  } else {
    origin = {BoxStart(anchor.x, across, text_.horiz, kRightText), BoxStart(anchor.y, along, text_.vert, kBottomText)};
  }
  if (text_.font == kDefaultFont) {
    DrawText(origin, along, text);
    NoteText(origin, text);
  } else {
    DrawStrokedText(origin, along, across, text);
  }
  ++generation_;
}

// The pixels a stroked text turns to its colour are its ink, told apart from what was there.
void GraphicsAdapter::DrawStrokedText(PixelPoint origin, int alongPx, int acrossPx, std::string_view text) {
  const bool vertical = text_.direction == kVertDir;
  const PixelRect box = vertical ? PixelRect{origin.x, origin.y, origin.x + acrossPx - 1, origin.y + alongPx - 1}
                                 : PixelRect{origin.x, origin.y, origin.x + alongPx - 1, origin.y + acrossPx - 1};
  // Strokes may reach a pixel or two past the box the font's measures give.
  const int margin = std::max(2, acrossPx / 4);
  const PixelRect on{std::max(box.left - margin, 0), std::max(box.top - margin, 0),
                     std::min(box.right + margin, fb_.WidthPx() - 1),
                     std::min(box.bottom + margin, fb_.HeightPx() - 1)};
  const auto colour = static_cast<std::uint8_t>(colour_);
  std::vector<bool> before;
  if (!on.Empty()) {
    before.reserve(static_cast<std::size_t>(on.right - on.left + 1) * static_cast<std::size_t>(on.bottom - on.top + 1));
    for (int y = on.top; y <= on.bottom; ++y) {
      for (int x = on.left; x <= on.right; ++x) before.push_back(fb_.At(x, y) == colour);
    }
  }
  DrawText(origin, alongPx, text);
  if (on.Empty() || text.empty()) return;
  DrawnText noted{origin, vertical, text_.charSize, colour, Clip(), std::string(text), true, alongPx, acrossPx, {}};
  std::size_t k = 0;
  for (int y = on.top; y <= on.bottom; ++y) {
    for (int x = on.left; x <= on.right; ++x, ++k) {
      if (!before[k] && fb_.At(x, y) == colour) noted.strokedInk.push_back({x, y});
    }
  }
  NoteText(std::move(noted));
}

// A text drawn again at the same place replaces the one noted there; the list is kept short
// for screens that write into one place for ever without clearing.
void GraphicsAdapter::NoteText(PixelPoint origin, std::string_view text) {
  if (text.empty()) return;
  NoteText({origin,
            text_.direction == kVertDir,
            text_.charSize,
            static_cast<std::uint8_t>(colour_),
            Clip(),
            std::string(text),
            false,
            0,
            0,
            {}});
}

void GraphicsAdapter::NoteText(DrawnText text) {
  constexpr std::size_t kMostTexts = 2048;
  std::erase_if(texts_, [&](const DrawnText& t) {
    return t.origin == text.origin && t.vertical == text.vertical && t.charSize == text.charSize &&
           t.stroked == text.stroked;
  });
  if (texts_.size() >= kMostTexts) texts_.erase(texts_.begin());
  texts_.push_back(std::move(text));
}

void GraphicsAdapter::ForgetTextsIn(const PixelRect& area) {
  std::erase_if(texts_, [&](const DrawnText& t) {
    const PixelRect box = t.Box();
    return box.left >= area.left && box.right <= area.right && box.top >= area.top && box.bottom <= area.bottom;
  });
}

// Text is cut pixel by pixel at the viewport (our choice, like lines), so a label that
// overhangs a diagram's frame ends at the frame.
// Draws in text coordinates (u along the text from its start, v across from its top) and
// turns them for vertical text, whose start is at the bottom of its box.
void GraphicsAdapter::DrawText(PixelPoint origin, int alongPx, std::string_view text) {
  const PixelRect clip = Clip();
  const bool vertical = text_.direction == kVertDir;
  const auto toScreen = [&](int u, int v) {
    return vertical ? PixelPoint{origin.x + v, origin.y + alongPx - 1 - u} : PixelPoint{origin.x + u, origin.y + v};
  };
  const auto colour = static_cast<std::uint8_t>(colour_);

  if (text_.font == kDefaultFont) {
    const int s = text_.charSize;
    for (std::size_t k = 0; k < text.size(); ++k) {
      const auto& glyph = kDefaultFontGlyphs[static_cast<std::uint8_t>(text[k])];
      const int cellU = static_cast<int>(k) * kDefaultFontCellPx * s;
      for (int gy = 0; gy < kDefaultFontCellPx; ++gy) {
        for (int gx = 0; gx < kDefaultFontCellPx; ++gx) {
          if ((glyph[static_cast<std::size_t>(gy)] >> (7 - gx) & 1) == 0) continue;
          for (int du = 0; du < s; ++du) {
            for (int dv = 0; dv < s; ++dv) {
              const PixelPoint p = toScreen(cellU + gx * s + du, gy * s + dv);
              if (clip.Contains(p.x, p.y)) fb_.Set(p.x, p.y, colour);
            }
          }
        }
      }
    }
    return;
  }

  const StrokedFont* font = Font(text_.font);
  if (font == nullptr) return;
  const TextScale scale = StrokedScale(text_.font);
  const LinePen pen{colour, 0xFFFF, false};
  const auto point = [&](double u, double v) { return toScreen(Round(u * scale.x), Round(v * scale.y)); };
  double penU = 0;
  for (const char c : text) {
    const StrokedSpelling spelling = SpellForStrokedFont(static_cast<std::uint8_t>(c));
    const double first = penU;
    int topUnits = font->Baseline();
    for (const char letter : spelling.letters) {
      const StrokedGlyph& g = font->Glyph(static_cast<std::uint8_t>(letter));
      for (const auto& stroke : g.strokes) {
        for (std::size_t i = 0; i < stroke.size(); ++i) {
          topUnits = std::min(topUnits, stroke[i].y);
          if (i + 1 == stroke.size() && i > 0) break;
          const StrokePoint a = stroke[i];
          const StrokePoint b = stroke[i + 1 < stroke.size() ? i + 1 : i];
          DrawLine(fb_, clip, point(penU + a.x - g.left, a.y - font->CapTop()),
                   point(penU + b.x - g.left, b.y - font->CapTop()), pen);
        }
      }
      penU += g.right - g.left;
    }
    if (spelling.diaeresis) {
      // Two short strokes three units above the letter, a third of its width apart.
      const double mid = (first + penU) / 2;
      const double gap = (penU - first) / 6;
      const double v = topUnits - font->CapTop() - 3;
      for (const double u : {mid - gap, mid + gap}) DrawLine(fb_, clip, point(u, v), point(u + 1, v + 1), pen);
    }
  }
}

}  // namespace dlx
