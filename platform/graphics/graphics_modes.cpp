#include "platform/graphics/graphics_modes.h"

#include <algorithm>
#include <array>

namespace dlx {

namespace {

using K = PaletteKind;

// clang-format off
constexpr std::array<GraphicsMode, 27> kModes = {{
  {kCgaDriver,      0, 320, 200,  4, K::kCga4, 0, "320 x 200 CGA palette 0"},
  {kCgaDriver,      1, 320, 200,  4, K::kCga4, 1, "320 x 200 CGA palette 1"},
  {kCgaDriver,      2, 320, 200,  4, K::kCga4, 2, "320 x 200 CGA palette 2"},
  {kCgaDriver,      3, 320, 200,  4, K::kCga4, 3, "320 x 200 CGA palette 3"},
  {kCgaDriver,      4, 640, 200,  2, K::kPc2,  0, "640 x 200 CGA"},
  {kMcgaDriver,     0, 320, 200,  4, K::kCga4, 0, "320 x 200 MCGA palette 0"},
  {kMcgaDriver,     1, 320, 200,  4, K::kCga4, 1, "320 x 200 MCGA palette 1"},
  {kMcgaDriver,     2, 320, 200,  4, K::kCga4, 2, "320 x 200 MCGA palette 2"},
  {kMcgaDriver,     3, 320, 200,  4, K::kCga4, 3, "320 x 200 MCGA palette 3"},
  {kMcgaDriver,     4, 640, 200,  2, K::kPc2,  0, "640 x 200 MCGA"},
  {kMcgaDriver,     5, 640, 480,  2, K::kPc2,  0, "640 x 480 MCGA"},
  {kEgaDriver,      0, 640, 200, 16, K::kEga,  0, "640 x 200 EGA"},
  {kEgaDriver,      1, 640, 350, 16, K::kEga,  0, "640 x 350 EGA"},
  {kEga64Driver,    0, 640, 200, 16, K::kEga,  0, "640 x 200 EGA 64K"},
  {kEga64Driver,    1, 640, 350,  4, K::kEga,  0, "640 x 350 EGA 64K"},
  {kEgaMonoDriver,  3, 640, 350,  2, K::kMono, 0, "640 x 350 EGA monochrome"},
  {kHercMonoDriver, 0, 720, 348,  2, K::kMono, 0, "720 x 348 Hercules"},
  {kAtt400Driver,   0, 320, 200,  4, K::kCga4, 0, "320 x 200 AT&T palette 0"},
  {kAtt400Driver,   1, 320, 200,  4, K::kCga4, 1, "320 x 200 AT&T palette 1"},
  {kAtt400Driver,   2, 320, 200,  4, K::kCga4, 2, "320 x 200 AT&T palette 2"},
  {kAtt400Driver,   3, 320, 200,  4, K::kCga4, 3, "320 x 200 AT&T palette 3"},
  {kAtt400Driver,   4, 640, 200,  2, K::kPc2,  0, "640 x 200 AT&T"},
  {kAtt400Driver,   5, 640, 400,  2, K::kPc2,  0, "640 x 400 AT&T"},
  {kVgaDriver,      0, 640, 200, 16, K::kEga,  0, "640 x 200 VGA"},
  {kVgaDriver,      1, 640, 350, 16, K::kEga,  0, "640 x 350 VGA"},
  {kVgaDriver,      2, 640, 480, 16, K::kEga,  0, "640 x 480 VGA"},
  {kPc3270Driver,   0, 720, 350,  2, K::kMono, 0, "720 x 350 PC 3270"},
}};
// clang-format on

}  // namespace

std::span<const GraphicsMode> AllGraphicsModes() { return kModes; }

std::optional<GraphicsMode> FindGraphicsMode(int driver, int mode) {
  const auto it = std::find_if(kModes.begin(), kModes.end(),
                               [&](const GraphicsMode& m) { return m.driver == driver && m.mode == mode; });
  if (it == kModes.end()) return std::nullopt;
  return *it;
}

std::optional<ModeRange> ModeRangeOf(int driver) {
  std::optional<ModeRange> range;
  for (const GraphicsMode& m : kModes) {
    if (m.driver != driver) continue;
    if (!range) range = ModeRange{m.mode, m.mode};
    range->lowest = std::min(range->lowest, m.mode);
    range->highest = std::max(range->highest, m.mode);
  }
  return range;
}

}  // namespace dlx
