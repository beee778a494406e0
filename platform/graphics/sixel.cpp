#include "platform/graphics/sixel.h"

#include <algorithm>
#include <array>
#include <vector>

namespace dlx {

namespace {

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

int Percent(std::uint8_t level) { return (level * 100 + 127) / 255; }

// One colour's sixels across a band, runs of four or more as a repeat.
void AppendRow(std::string& out, const std::uint8_t* bits, int widthPx) {
  int x = 0;
  while (x < widthPx) {
    const std::uint8_t b = bits[x];
    int run = 1;
    while (x + run < widthPx && bits[x + run] == b) ++run;
    const char c = static_cast<char>('?' + b);
    if (run >= 4) {
      out += '!';
      AppendNumber(out, run);
      out += c;
    } else {
      out.append(static_cast<std::size_t>(run), c);
    }
    x += run;
  }
}

}  // namespace

std::string EncodeSixel(const Framebuffer& fb, const DisplayPalette16& palette) {
  const int w = fb.WidthPx();
  const int h = fb.HeightPx();
  std::string out = "\x1BP0;1;0q\"1;1;";
  AppendNumber(out, w);
  out += ';';
  AppendNumber(out, h);
  for (int c = 0; c < 16; ++c) {
    const ScreenRgb rgb = palette[static_cast<std::size_t>(c)];
    out += '#';
    AppendNumber(out, c);
    out += ";2;";
    AppendNumber(out, Percent(rgb.r));
    out += ';';
    AppendNumber(out, Percent(rgb.g));
    out += ';';
    AppendNumber(out, Percent(rgb.b));
  }
  std::vector<std::uint8_t> bits(16 * static_cast<std::size_t>(w));
  for (int top = 0; top < h; top += 6) {
    std::fill(bits.begin(), bits.end(), 0);
    std::array<bool, 16> used{};
    for (int dy = 0; dy < 6 && top + dy < h; ++dy) {
      const auto row = fb.Row(top + dy);
      for (int x = 0; x < w; ++x) {
        const int c = row[static_cast<std::size_t>(x)] & 15;
        bits[(static_cast<std::size_t>(c) * static_cast<std::size_t>(w)) + static_cast<std::size_t>(x)] |=
            static_cast<std::uint8_t>(1 << dy);
        used[static_cast<std::size_t>(c)] = true;
      }
    }
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!used[static_cast<std::size_t>(c)]) continue;
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += '#';
      AppendNumber(out, c);
      AppendRow(out, &bits[static_cast<std::size_t>(c) * static_cast<std::size_t>(w)], w);
    }
    if (top + 6 < h) out += '-';
  }
  out += "\x1B\\";
  return out;
}

ScreenRgb SixelShownColour(ScreenRgb colour) {
  const auto shown = [](std::uint8_t level) { return static_cast<std::uint8_t>((Percent(level) * 255 + 50) / 100); };
  return {shown(colour.r), shown(colour.g), shown(colour.b)};
}

}  // namespace dlx
