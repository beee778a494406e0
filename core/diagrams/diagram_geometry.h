#pragma once
// The shapes the diagram tables are made of. Coordinates are equivalents in per cent:
// x the chromium equivalent, y the nickel equivalent of the diagram in question.

#include <array>

namespace dlx {

struct DiagramPoint {
  double x = 0.0;
  double y = 0.0;

  friend constexpr bool operator==(const DiagramPoint&, const DiagramPoint&) = default;
};

// P0-P1 upper edge, P1-P2 right edge, P3-P2 lower edge, P3-P0 left edge (y grows upwards).
// P0 == P1 makes a triangle with its apex at the top.
struct DiagramQuad {
  std::array<DiagramPoint, 4> p{};
};

// The values of the two iso-lines that bound a band: low on its upper edge, high on its lower.
struct ValueBand {
  double low = 0.0;
  double high = 0.0;
};

enum class LineStyle { kSolid, kThick, kDashedThick };

struct DiagramSegment {
  DiagramPoint from;
  DiagramPoint to;
  LineStyle style = LineStyle::kSolid;
};

// The plotted ranges of a diagram.
struct DiagramWindow {
  double xMin = 0.0;
  double xMax = 0.0;
  double yMin = 0.0;
  double yMax = 0.0;
};

}  // namespace dlx
