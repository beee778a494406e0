#include "platform/graphics/picture_scale.h"

#include <algorithm>
#include <array>
#include <vector>

namespace dlx {

namespace {

// The source pixels each target pixel covers, from its first to one past its last; at least
// one, so a growing picture repeats its pixels.
struct Span {
  int first;
  int end;
};

std::vector<Span> Spans(int sourcePx, int targetPx) {
  std::vector<Span> spans(static_cast<std::size_t>(targetPx));
  for (int i = 0; i < targetPx; ++i) {
    const int first = static_cast<int>(static_cast<long long>(i) * sourcePx / targetPx);
    const int end = static_cast<int>(static_cast<long long>(i + 1) * sourcePx / targetPx);
    spans[static_cast<std::size_t>(i)] = {first, std::max(end, first + 1)};
  }
  return spans;
}

}  // namespace

Framebuffer ScalePicture(const Framebuffer& source, int widthPx, int heightPx) {
  Framebuffer target(widthPx, heightPx);
  if (widthPx <= 0 || heightPx <= 0 || source.WidthPx() <= 0 || source.HeightPx() <= 0) return target;
  const std::vector<Span> xs = Spans(source.WidthPx(), widthPx);
  const std::vector<Span> ys = Spans(source.HeightPx(), heightPx);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(widthPx));
  for (int ty = 0; ty < heightPx; ++ty) {
    const int y0 = ys[static_cast<std::size_t>(ty)].first;
    const int y1 = ys[static_cast<std::size_t>(ty)].end;
    for (int tx = 0; tx < widthPx; ++tx) {
      const int x0 = xs[static_cast<std::size_t>(tx)].first;
      const int x1 = xs[static_cast<std::size_t>(tx)].end;
      std::uint8_t colour = source.At(x0, y0);
      if (x1 - x0 > 1 || y1 - y0 > 1) {
        std::array<int, 16> count{};
        for (int y = y0; y < y1; ++y) {
          const auto line = source.Row(y);
          for (int x = x0; x < x1; ++x) ++count[line[static_cast<std::size_t>(x)] & 15];
        }
        int best = 0;
        for (int c = 1; c < 16; ++c) {
          const int n = count[static_cast<std::size_t>(c)];
          if (n > 0 && (best == 0 || n >= count[static_cast<std::size_t>(best)])) best = c;
        }
        colour = static_cast<std::uint8_t>(best);
      }
      row[static_cast<std::size_t>(tx)] = colour;
    }
    for (int tx = 0; tx < widthPx; ++tx) target.Set(tx, ty, row[static_cast<std::size_t>(tx)]);
  }
  return target;
}

}  // namespace dlx
