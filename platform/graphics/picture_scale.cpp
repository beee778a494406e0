#include "platform/graphics/picture_scale.h"

#include <algorithm>
#include <array>
#include <vector>

namespace dlx {

namespace {

// For every target index, the first source index it covers and one past its last; a target
// pixel covers at least one source pixel.
std::vector<int> Spans(int sourcePx, int targetPx) {
  std::vector<int> edges(static_cast<std::size_t>(targetPx) + 1);
  for (int i = 0; i <= targetPx; ++i) {
    edges[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(i) * sourcePx / targetPx);
  }
  for (int i = 0; i < targetPx; ++i) {
    auto& end = edges[static_cast<std::size_t>(i) + 1];
    if (end <= edges[static_cast<std::size_t>(i)]) end = edges[static_cast<std::size_t>(i)] + 1;
  }
  return edges;
}

}  // namespace

Framebuffer ScalePicture(const Framebuffer& source, int widthPx, int heightPx) {
  Framebuffer target(widthPx, heightPx);
  if (widthPx <= 0 || heightPx <= 0 || source.WidthPx() <= 0 || source.HeightPx() <= 0) return target;
  const std::vector<int> xs = Spans(source.WidthPx(), widthPx);
  const std::vector<int> ys = Spans(source.HeightPx(), heightPx);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(widthPx));
  for (int ty = 0; ty < heightPx; ++ty) {
    const int y0 = ys[static_cast<std::size_t>(ty)];
    const int y1 = std::min(ys[static_cast<std::size_t>(ty) + 1], source.HeightPx());
    for (int tx = 0; tx < widthPx; ++tx) {
      const int x0 = xs[static_cast<std::size_t>(tx)];
      const int x1 = std::min(xs[static_cast<std::size_t>(tx) + 1], source.WidthPx());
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
