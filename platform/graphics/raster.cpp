#include "platform/graphics/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace dlx {

namespace {

// Wide enough for 2 * length * across of any two int points.
__extension__ using Wide = __int128;

// The steps i of 0..length whose main coordinate start + dir * i lies in [low, high].
bool StepRange(std::int64_t start, int dir, std::int64_t length, std::int64_t low, std::int64_t high,
               std::int64_t& first, std::int64_t& last) {
  if (dir >= 0) {
    first = low - start;
    last = high - start;
  } else {
    first = start - high;
    last = start - low;
  }
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, length);
  return first <= last;
}

void Plot(Framebuffer& fb, const PixelRect& clip, std::int64_t x, std::int64_t y, std::uint8_t colour) {
  if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) return;
  fb.Set(static_cast<int>(x), static_cast<int>(y), colour);
}

}  // namespace

void DrawLine(Framebuffer& fb, const PixelRect& clip, PixelPoint a, PixelPoint b, const LinePen& pen) {
  if (clip.Empty()) return;
  const std::int64_t dx = std::int64_t{b.x} - a.x;
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  // Work along the main axis (u) and the cross axis (v) so both cases share one loop.
  const std::int64_t du = xMajor ? dx : dy;
  const std::int64_t dv = xMajor ? dy : dx;
  const std::int64_t u0 = xMajor ? a.x : a.y;
  const std::int64_t v0 = xMajor ? a.y : a.x;
  const int su = du < 0 ? -1 : 1;
  const int sv = dv < 0 ? -1 : 1;
  const std::int64_t length = std::llabs(du);
  const std::int64_t across = std::llabs(dv);
  const int half = pen.thick ? 1 : 0;
  const std::int64_t uLow = xMajor ? clip.left : clip.top;
  const std::int64_t uHigh = xMajor ? clip.right : clip.bottom;
  std::int64_t first = 0;
  std::int64_t last = 0;
  if (!StepRange(u0, su, length, uLow, uHigh, first, last)) return;
  for (std::int64_t i = first; i <= last; ++i) {
    if ((pen.pattern >> (15 - i % 16) & 1) == 0) continue;
    const std::int64_t u = u0 + su * i;
    const std::int64_t v =
        v0 + (length == 0 ? 0 : sv * static_cast<std::int64_t>((Wide{2} * i * across + length) / (Wide{2} * length)));
    for (std::int64_t w = v - half; w <= v + half; ++w) {
      if (xMajor) {
        Plot(fb, clip, u, w, pen.colour);
      } else {
        Plot(fb, clip, w, u, pen.colour);
      }
    }
  }
}

void FillArea(Framebuffer& fb, const PixelRect& clip, PixelRect area, const FillPen& pen) {
  if (area.left > area.right) std::swap(area.left, area.right);
  if (area.top > area.bottom) std::swap(area.top, area.bottom);
  const int left = std::max(area.left, clip.left);
  const int right = std::min(area.right, clip.right);
  for (int y = std::max(area.top, clip.top); y <= std::min(area.bottom, clip.bottom); ++y) {
    for (int x = left; x <= right; ++x) fb.Set(x, y, pen.ColourAt(x, y));
  }
}

void FillPolygon(Framebuffer& fb, const PixelRect& clip, std::span<const PixelPoint> corners, const FillPen& pen) {
  if (corners.size() < 3 || clip.Empty()) return;
  int minY = corners[0].y;
  int maxY = corners[0].y;
  for (const PixelPoint& p : corners) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<double> crossings;
  for (int y = std::max(minY, clip.top); y <= std::min(maxY, clip.bottom); ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const PixelPoint p = corners[i];
      const PixelPoint q = corners[(i + 1) % corners.size()];
      // Half-open in y, so a corner shared by two edges counts once.
      if ((p.y <= y && y < q.y) || (q.y <= y && y < p.y)) {
        crossings.push_back(p.x + static_cast<double>(y - p.y) * (q.x - p.x) / (q.y - p.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const double from = std::max(std::ceil(crossings[i]), static_cast<double>(clip.left));
      const double to = std::min(std::floor(crossings[i + 1]), static_cast<double>(clip.right));
      for (int x = static_cast<int>(from); x <= static_cast<int>(to); ++x) fb.Set(x, y, pen.ColourAt(x, y));
    }
  }
}

}  // namespace dlx
