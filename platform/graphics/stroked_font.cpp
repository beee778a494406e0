#include "platform/graphics/stroked_font.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace dlx {

namespace {

constexpr int kFirstChar = 0x20;
constexpr int kLastNeeded = 0x7E;

// One bounds-checked pass over the file; coordinate pairs may run on over line ends.
class JhfReader {
 public:
  explicit JhfReader(std::string_view text) : text_(text) {}

  bool AtEnd() {
    while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
    return pos_ >= text_.size();
  }

  std::optional<int> Field(std::size_t width) {
    if (text_.size() - pos_ < width) return std::nullopt;
    int value = 0;
    bool digits = false;
    for (std::size_t i = 0; i < width; ++i) {
      const char c = text_[pos_ + i];
      if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        digits = true;
      } else if (c != ' ') {
        return std::nullopt;
      }
    }
    pos_ += width;
    if (!digits) return std::nullopt;
    return value;
  }

  std::optional<char> DataChar() {
    while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    return text_[pos_++];
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<StrokedGlyph> ReadGlyph(JhfReader& in) {
  if (!in.Field(5)) return std::nullopt;
  const auto count = in.Field(3);
  if (!count || *count < 1) return std::nullopt;
  StrokedGlyph glyph;
  bool penUp = true;
  for (int i = 0; i < *count; ++i) {
    const auto a = in.DataChar();
    const auto b = in.DataChar();
    if (!a || !b) return std::nullopt;
    if (i == 0) {
      glyph.left = *a - 'R';
      glyph.right = *b - 'R';
    } else if (*a == ' ' && *b == 'R') {
      penUp = true;
    } else {
      if (penUp) glyph.strokes.emplace_back();
      penUp = false;
      glyph.strokes.back().push_back({*a - 'R', *b - 'R'});
    }
  }
  return glyph;
}

}  // namespace

std::optional<StrokedFont> StrokedFont::Parse(std::string_view text) {
  StrokedFont font;
  JhfReader in(text);
  while (!in.AtEnd()) {
    auto glyph = ReadGlyph(in);
    if (!glyph) return std::nullopt;
    font.glyphs_.push_back(std::move(*glyph));
  }
  if (font.glyphs_.size() < kLastNeeded - kFirstChar + 1) return std::nullopt;
  const StrokedGlyph& m = font.Glyph('M');
  font.capTop_ = font.baseline_ = 0;
  bool first = true;
  for (const auto& stroke : m.strokes) {
    for (const StrokePoint& p : stroke) {
      font.capTop_ = first ? p.y : std::min(font.capTop_, p.y);
      font.baseline_ = first ? p.y : std::max(font.baseline_, p.y);
      first = false;
    }
  }
  if (font.baseline_ <= font.capTop_) return std::nullopt;
  font.descenderBottom_ = font.baseline_;
  for (const char c : std::string_view("gjpqy")) {
    for (const auto& stroke : font.Glyph(static_cast<std::uint8_t>(c)).strokes) {
      for (const StrokePoint& p : stroke) font.descenderBottom_ = std::max(font.descenderBottom_, p.y);
    }
  }
  return font;
}

const StrokedGlyph& StrokedFont::Glyph(std::uint8_t ch) const {
  const int index = (ch >= kFirstChar && ch <= kLastNeeded ? ch : '?') - kFirstChar;
  return glyphs_[static_cast<std::size_t>(index)];
}

StrokedSpelling SpellForStrokedFont(std::uint8_t byte) {
  static constexpr std::string_view kAscii =
      " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
  if (byte >= kFirstChar && byte <= kLastNeeded) return {kAscii.substr(byte - kFirstChar, 1)};
  switch (byte) {
    case 0x84: return {"a", true};
    case 0x89: return {"e", true};
    case 0x8B: return {"i", true};
    case 0x94: return {"o", true};
    case 0x81: return {"u", true};
    case 0x98: return {"y", true};
    case 0x8E: return {"A", true};
    case 0x99: return {"O", true};
    case 0x9A: return {"U", true};
    case 0xE1: return {"ss"};
    default: return {"?"};
  }
}

std::string HersheyFontDir() {
  const char* dir = std::getenv("DLX_HERSHEY_DIR");
  return dir != nullptr && *dir != '\0' ? dir : "/usr/share/hershey-fonts";
}

std::optional<StrokedFont> LoadStrokedFont(const std::string& path) {
  // Plain stdio: setting up the first file stream of a run takes longer than reading a font.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return std::nullopt;
  std::string text;
  std::array<char, 8192> buffer;
  for (std::size_t got = 0; (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) {
    text.append(buffer.data(), got);
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return std::nullopt;
  return StrokedFont::Parse(text);
}

}  // namespace dlx
