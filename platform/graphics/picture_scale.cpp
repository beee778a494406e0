#include "platform/graphics/picture_scale.h"

#include <algorithm>
#include <array>
#include <span>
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

// The colour a target pixel takes from the source pixels it covers: columns `xs` of `lines`.
// Most of a screen is one colour, which needs no counting.
std::uint8_t Covering(std::span<const std::uint8_t* const> lines, Span xs) {
  const std::uint8_t first = lines[0][xs.first] & 15;
  bool uniform = true;
  for (const std::uint8_t* line : lines) {
    for (int x = xs.first; x < xs.end && uniform; ++x) uniform = (line[x] & 15) == first;
  }
  if (uniform) return first;
  std::array<int, 16> count{};
  for (const std::uint8_t* line : lines) {
    for (int x = xs.first; x < xs.end; ++x) ++count[line[x] & 15];
  }
  int best = 0;
  for (int c = 1; c < 16; ++c) {
    const int n = count[static_cast<std::size_t>(c)];
    if (n > 0 && (best == 0 || n >= count[static_cast<std::size_t>(best)])) best = c;
  }
  return static_cast<std::uint8_t>(best);
}

// Per column, whether all `lines` hold the same pixel there.
void MarkAgreement(std::span<const std::uint8_t* const> lines, std::vector<std::uint8_t>& agree) {
  std::fill(agree.begin(), agree.end(), std::uint8_t{1});
  const std::uint8_t* first = lines[0];
  std::uint8_t* out = agree.data();
  const std::size_t width = agree.size();
  for (const std::uint8_t* line : lines.subspan(1)) {
    for (std::size_t x = 0; x < width; ++x) out[x] &= static_cast<std::uint8_t>(line[x] == first[x]);
  }
}

}  // namespace

Framebuffer ScalePicture(const Framebuffer& source, int widthPx, int heightPx) {
  Framebuffer target(widthPx, heightPx);
  if (widthPx <= 0 || heightPx <= 0 || source.WidthPx() <= 0 || source.HeightPx() <= 0) return target;
  const std::vector<Span> xspans = Spans(source.WidthPx(), widthPx);
  const std::vector<Span> yspans = Spans(source.HeightPx(), heightPx);
  std::vector<const std::uint8_t*> lines;
  std::vector<std::uint8_t> agree(static_cast<std::size_t>(source.WidthPx()));
  for (int ty = 0; ty < heightPx; ++ty) {
    const Span ys = yspans[static_cast<std::size_t>(ty)];
    lines.clear();
    for (int y = ys.first; y < ys.end; ++y) lines.push_back(source.Row(y).data());
    MarkAgreement(lines, agree);
    const auto out = target.MutableRow(ty);
    for (int tx = 0; tx < widthPx; ++tx) {
      const Span xs = xspans[static_cast<std::size_t>(tx)];
      // Where the lines agree they count alike, so one of them decides.
      const bool alike =
          std::all_of(agree.begin() + xs.first, agree.begin() + xs.end, [](std::uint8_t a) { return a != 0; });
      out[static_cast<std::size_t>(tx)] = Covering(alike ? std::span(lines).first(1) : std::span(lines), xs);
    }
  }
  return target;
}

}  // namespace dlx
