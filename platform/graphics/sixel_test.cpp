#include "platform/graphics/sixel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dlx {
namespace {

// A reader for the sixels EncodeSixel writes: colour registers in percent, raster attributes,
// repeats, "$" and "-". Pixels no colour set stay 255.
struct Decoded {
  Framebuffer fb;
  std::array<std::array<int, 3>, 16> registers{};
};

std::optional<Decoded> DecodeSixel(const std::string& s) {
  if (!s.starts_with("\x1BP") || !s.ends_with("\x1B\\")) return std::nullopt;
  std::size_t i = s.find('q');
  if (i == std::string::npos) return std::nullopt;
  ++i;
  const auto number = [&] {
    int n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
    return n;
  };
  if (s[i] != '"') return std::nullopt;
  ++i;
  number();
  ++i;
  number();
  ++i;
  const int w = number();
  ++i;
  const int h = number();
  Decoded d{Framebuffer(w, h), {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) d.fb.Set(x, y, 255);
  }
  int colour = 0, x = 0, top = 0;
  while (i < s.size() - 2) {
    const char c = s[i];
    if (c == '#') {
      ++i;
      colour = number();
      if (s[i] == ';') {
        ++i;
        number();  // colour space 2: RGB
        for (int k = 0; k < 3; ++k) {
          ++i;
          d.registers[static_cast<std::size_t>(colour)][static_cast<std::size_t>(k)] = number();
        }
      }
      continue;
    }
    int repeat = 1;
    if (c == '!') {
      ++i;
      repeat = number();
    } else if (c == '$') {
      x = 0;
      ++i;
      continue;
    } else if (c == '-') {
      x = 0;
      top += 6;
      ++i;
      continue;
    }
    const int bits = s[i++] - '?';
    if (bits < 0 || bits > 63) return std::nullopt;
    for (int r = 0; r < repeat; ++r, ++x) {
      for (int b = 0; b < 6; ++b) {
        if ((bits >> b) & 1) d.fb.Set(x, top + b, static_cast<std::uint8_t>(colour));
      }
    }
  }
  return d;
}

TEST(Sixel, DecodesBackToEveryPixelAndTheDisplayColours) {
  // 13 rows: two full bands and one short one; long runs and single pixels of several colours.
  Framebuffer fb(23, 13);
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 23; ++x) fb.Set(x, y, static_cast<std::uint8_t>(x < 10 ? 1 : (x + y) % 16));
  }
  DisplayPalette16 palette{};
  for (int c = 0; c < 16; ++c) {
    palette[static_cast<std::size_t>(c)] = {static_cast<std::uint8_t>(c * 17), 0xAA,
                                            static_cast<std::uint8_t>(255 - c * 17)};
  }
  const std::string sixel = EncodeSixel(fb, palette);
  EXPECT_TRUE(sixel.starts_with("\x1BP0;1;0q\"1;1;23;13"));
  EXPECT_NE(sixel.find("#1!10"), std::string::npos);  // the run of ten as a repeat
  const auto decoded = DecodeSixel(sixel);
  ASSERT_TRUE(decoded.has_value());
  const auto got = decoded->fb.Pixels();
  const auto want = fb.Pixels();
  EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()), std::vector<std::uint8_t>(want.begin(), want.end()));
  EXPECT_EQ(decoded->registers[0], (std::array<int, 3>{0, 67, 100}));
  EXPECT_EQ(decoded->registers[15], (std::array<int, 3>{100, 67, 0}));
}

}  // namespace
}  // namespace dlx
