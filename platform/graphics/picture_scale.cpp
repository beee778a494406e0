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
  const std::vector<Span> xspans = Spans(source.WidthPx(), widthPx);
  const std::vector<Span> yspans = Spans(source.HeightPx(), heightPx);
  for (int ty = 0; ty < heightPx; ++ty) {
    const Span ys = yspans[static_cast<std::size_t>(ty)];
    const auto out = target.MutableRow(ty);
    const auto first = source.Row(ys.first);
    for (int tx = 0; tx < widthPx; ++tx) {
      const Span xs = xspans[static_cast<std::size_t>(tx)];
      if (xs.end - xs.first == 1 && ys.end - ys.first == 1) {
        out[static_cast<std::size_t>(tx)] = first[static_cast<std::size_t>(xs.first)];
        continue;
      }
      std::array<int, 16> count{};
      for (int y = ys.first; y < ys.end; ++y) {
        const auto line = source.Row(y);
        for (int x = xs.first; x < xs.end; ++x) ++count[line[static_cast<std::size_t>(x)] & 15];
      }
      int best = 0;
      for (int c = 1; c < 16; ++c) {
        const int n = count[static_cast<std::size_t>(c)];
        if (n > 0 && (best == 0 || n >= count[static_cast<std::size_t>(best)])) best = c;
      }
      out[static_cast<std::size_t>(tx)] = static_cast<std::uint8_t>(best);
    }
  }
  return target;
}

}  // namespace dlx
