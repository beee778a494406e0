// shot_compare SHOT.ppm REFERENCE.ppm...: whether a screenshot of the window shows one of the
// reference pictures (the emulated PC's own, at its own size) pixel for pixel: every pixel of
// the shot is the picture's pixel it is scaled from, the letterbox black. Prints the best
// match's differing pixels (shot coordinates); exit 0 on a match, 1 on none, 2 on bad input.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/window/window_layout.h"

namespace {

struct Ppm {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  unsigned Pixel(int x, int y) const {
    const std::size_t at =
        3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return (unsigned{rgb[at]} << 16) | (unsigned{rgb[at + 1]} << 8) | rgb[at + 2];
  }
};

bool ReadPpm(const char* path, Ppm& out) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  if (!(in >> magic >> out.width >> out.height >> maxValue) || magic != "P6" || maxValue != 255 || out.width <= 0 ||
      out.height <= 0) {
    return false;
  }
  in.get();
  out.rgb.resize(3 * static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  return static_cast<bool>(
      in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size())));
}

struct Difference {
  long pixels = 0;
  int x = -1;
  int y = -1;
};

// The picture pixels a scaled pixel may show: the one under its corner and the one under its
// middle, as renderers round either way; at a whole-number scale they are the same pixel.
struct Source {
  int corner;
  int middle;
};
Source SourceOf(int at, int areaPx, int picturePx) {
  return {static_cast<int>(static_cast<long>(at) * picturePx / areaPx),
          static_cast<int>((2L * at + 1) * picturePx / (2L * areaPx))};
}

Difference Compare(const Ppm& shot, const Ppm& picture) {
  const dlx::PictureArea area = dlx::PlacePicture(shot.width, shot.height, 0);
  Difference d;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const unsigned seen = shot.Pixel(x, y);
      bool ok = seen == 0;  // the letterbox
      if (x >= area.x && x < area.x + area.widthPx && y >= area.y && y < area.y + area.heightPx) {
        const Source sx = SourceOf(x - area.x, area.widthPx, picture.width);
        const Source sy = SourceOf(y - area.y, area.heightPx, picture.height);
        ok = seen == picture.Pixel(sx.corner, sy.corner) || seen == picture.Pixel(sx.middle, sy.middle);
      }
      if (!ok && d.pixels++ == 0) {
        d.x = x;
        d.y = y;
      }
    }
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: shot_compare SHOT.ppm REFERENCE.ppm...\n", stderr);
    return 2;
  }
  Ppm shot;
  if (!ReadPpm(argv[1], shot)) {
    std::fprintf(stderr, "shot_compare: cannot read %s\n", argv[1]);
    return 2;
  }
  Difference best;
  best.pixels = -1;
  for (int i = 2; i < argc; ++i) {
    Ppm picture;
    if (!ReadPpm(argv[i], picture)) {
      std::fprintf(stderr, "shot_compare: cannot read %s\n", argv[i]);
      return 2;
    }
    const Difference d = Compare(shot, picture);
    if (d.pixels == 0) return 0;
    if (best.pixels < 0 || d.pixels < best.pixels) best = d;
  }
  std::printf("%ld pixels differ, the first at %d,%d\n", best.pixels, best.x, best.y);
  return 1;
}
