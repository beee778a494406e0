// dlx_splash_icon LANGFILE OUTDIR SIZE...: the desktop icon, drawn from the splash screen as
// the program shows it on a VGA: the name between its two bars, cut out square and reduced
// to each SIZE with the inks averaged, written as OUTDIR/SIZE/dilumix.png.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/picture_file.h"
#include "platform/pc/scripted_pc.h"
#include "program/graphics_startup.h"

namespace {

struct Shot {
  dlx::Framebuffer fb;
  dlx::DisplayPalette16 display{};
};

std::optional<Shot> SplashShot(const dlx::LangText& text) {
  dlx::ScriptedPc pc(dlx::kTextModeCo80, dlx::InstalledAdapter::kVga);
  bool registered = false;
  dlx::GraphicsStartup graphics(pc, registered);
  graphics.Prepare("");
  std::optional<Shot> shot;
  pc.SetGraphicsWaitHook([&shot](const dlx::GraphicsAdapter& gfx) { shot = Shot{gfx.Screen(), gfx.DisplayPalette()}; });
  pc.QueueKeys(" ");
  dlx::ShowSplash(graphics, pc, text);
  return shot;
}

bool RowHasInk(const dlx::Framebuffer& fb, int y) {
  for (int x = 0; x < fb.WidthPx(); ++x) {
    if (fb.At(x, y) != 0) return true;
  }
  return false;
}

// The square around the name and its two bars: the rows of ink around the screen's middle,
// up to the first gap of more than a few rows, which parts them from the texts above and
// below. Those texts are wiped from `fb`, as the square reaches into their rows.
dlx::PixelRect LogoSquare(dlx::Framebuffer& fb) {
  constexpr int kGap = 8;
  const int middle = fb.HeightPx() / 2;
  int high = middle, low = middle;
  for (int y = middle, blank = 0; y >= 0 && blank <= kGap; --y) {
    blank = RowHasInk(fb, y) ? 0 : blank + 1;
    if (blank == 0) high = y;
  }
  for (int y = middle, blank = 0; y < fb.HeightPx() && blank <= kGap; ++y) {
    blank = RowHasInk(fb, y) ? 0 : blank + 1;
    if (blank == 0) low = y;
  }
  int left = fb.WidthPx(), right = -1;
  for (int y = high; y <= low; ++y) {
    for (int x = 0; x < fb.WidthPx(); ++x) {
      if (fb.At(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (high > 0) fb.Fill({0, 0, fb.WidthPx() - 1, high - 1}, 0);
  if (low + 1 < fb.HeightPx()) fb.Fill({0, low + 1, fb.WidthPx() - 1, fb.HeightPx() - 1}, 0);
  const int side = std::max(right - left, low - high) * 9 / 8;
  const int cx = (left + right) / 2;
  const int cy = (high + low) / 2;
  return {cx - side / 2, cy - side / 2, cx - side / 2 + side - 1, cy - side / 2 + side - 1};
}

// Colour k of the result is k/15 of the way from the background to the ink, so the
// reduction keeps the strokes' weight instead of rounding them away or swelling them.
dlx::Framebuffer Reduce(const dlx::Framebuffer& fb, const dlx::PixelRect& square, int size) {
  dlx::Framebuffer out(size, size);
  const double step = static_cast<double>(square.right - square.left + 1) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int x0 = square.left + static_cast<int>(x * step), x1 = square.left + static_cast<int>((x + 1) * step);
      const int y0 = square.top + static_cast<int>(y * step), y1 = square.top + static_cast<int>((y + 1) * step);
      int ink = 0, all = 0;
      for (int sy = y0; sy < std::max(y1, y0 + 1); ++sy) {
        for (int sx = x0; sx < std::max(x1, x0 + 1); ++sx) {
          ink += fb.At(sx, sy) != 0 ? 1 : 0;
          ++all;
        }
      }
      out.Set(x, y, static_cast<std::uint8_t>((ink * 15 + all / 2) / all));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: dlx_splash_icon LANGFILE OUTDIR SIZE...\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::optional<dlx::LangText> text = dlx::ParseLangText(bytes);
  if (!text) {
    std::fprintf(stderr, "dlx_splash_icon: %s: not a language text file\n", argv[1]);
    return 1;
  }
  std::optional<Shot> shot = SplashShot(*text);
  if (!shot) {
    std::fputs("dlx_splash_icon: the splash screen never waited for its key\n", stderr);
    return 1;
  }
  const dlx::ScreenRgb paper = shot->display[0];
  const dlx::ScreenRgb ink = shot->display[1];
  dlx::DisplayPalette16 blend{};
  for (int k = 0; k < 16; ++k) {
    const auto mix = [k](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>((a * (15 - k) + b * k) / 15);
    };
    blend[static_cast<std::size_t>(k)] = {mix(paper.r, ink.r), mix(paper.g, ink.g), mix(paper.b, ink.b)};
  }
  const dlx::PixelRect square = LogoSquare(shot->fb);
  for (int i = 3; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    const std::string path = std::string(argv[2]) + "/" + argv[i] + "/dilumix.png";
    if (!dlx::WritePng(path, Reduce(shot->fb, square, size), blend)) {
      std::fprintf(stderr, "dlx_splash_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
