#pragma once
// A stroked font in the Hershey format of Debian's hershey-fonts-data (rowmant, rowmans):
// glyphs for the characters 20h to 7Fh as pen strokes on a grid of font units, y down. The
// acknowledgement their terms ask for ships in fonts/FONT-SOURCES.txt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dlx {

struct StrokePoint {
  int x = 0;
  int y = 0;
};

struct StrokedGlyph {
  int left = 0;  // the advance is right - left
  int right = 0;
  std::vector<std::vector<StrokePoint>> strokes;
};

class StrokedFont {
 public:
  // None unless the text holds a complete glyph for every character 20h to 7Eh.
  static std::optional<StrokedFont> Parse(std::string_view text);

  // Characters outside 20h to 7Eh show as '?'.
  const StrokedGlyph& Glyph(std::uint8_t ch) const;
  // The top and the foot of the capital M, and the lowest point of the descenders of g, j,
  // p, q and y: a line of text reaches from the cap top to the descenders.
  int CapTop() const { return capTop_; }
  int Baseline() const { return baseline_; }
  int DescenderBottom() const { return descenderBottom_; }

 private:
  std::vector<StrokedGlyph> glyphs_;  // from 20h on
  int capTop_ = 0;
  int baseline_ = 0;
  int descenderBottom_ = 0;
};

// How a code page 437 byte is written with the ASCII glyphs of a stroked font: the letters,
// and whether two dots go above them (the German umlauts); "ss" for the sharp s.
struct StrokedSpelling {
  std::string_view letters;
  bool diaeresis = false;
};
StrokedSpelling SpellForStrokedFont(std::uint8_t byte);

// The folder of the Hershey font files: $DLX_HERSHEY_DIR, else the Debian package's folder.
std::string HersheyFontDir();
std::optional<StrokedFont> LoadStrokedFont(const std::string& path);

}  // namespace dlx
