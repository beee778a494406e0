#pragma once
// The fixed geometry of the classic chromium/nickel-equivalent constitution diagram.

#include <array>

#include "core/diagrams/diagram_geometry.h"

namespace dlx {

// clang-format off

// Lines 1-10 in drawing order, then the closed central hexagon (segments 11-16).
inline constexpr std::array<DiagramSegment, 16> ClassicLinePoints = {{
    { {  0.0,   7.5  }, {  3.0,   0.0  }, LineStyle::kSolid       },  //  1 fields 1/2
    { {  0.0,  19.3  }, { 20.72,  2.7  }, LineStyle::kSolid       },  //  2 fields 2/3, 5/6
    { {  0.0,  25.5  }, { 26.2,   4.4  }, LineStyle::kSolid       },  //  3 fields 3/4, 6/7
    { {  7.5,   0.0  }, { 34.5,  30.0  }, LineStyle::kSolid       },  //  4 ferrite 0 %
    { { 12.0,   0.0  }, { 40.0,   8.5  }, LineStyle::kSolid       },  //  5 ferrite 100 %
    { { 15.2,   7.14 }, { 37.5,  30.0  }, LineStyle::kSolid       },  //  6 ferrite 5 %
    { { 15.8,   6.66 }, { 40.0,  28.0  }, LineStyle::kSolid       },  //  7 ferrite 10 %
    { { 17.0,   5.7  }, { 40.0,  22.6  }, LineStyle::kSolid       },  //  8 ferrite 20 %
    { { 17.6,   5.22 }, { 40.0,  19.5  }, LineStyle::kSolid       },  //  9 ferrite 40 %
    { { 18.8,   4.26 }, { 40.0,  14.5  }, LineStyle::kSolid       },  // 10 ferrite 80 %
    { { 16.0,   8.5  }, { 21.7,   5.0  }, LineStyle::kDashedThick },  // 11 hexagon
    { { 21.7,   5.0  }, { 23.0,   5.5  }, LineStyle::kDashedThick },  // 12
    { { 23.0,   5.5  }, { 22.0,   8.0  }, LineStyle::kDashedThick },  // 13
    { { 22.0,   8.0  }, { 21.8,  10.0  }, LineStyle::kDashedThick },  // 14
    { { 21.8,  10.0  }, { 23.3,  16.0  }, LineStyle::kDashedThick },  // 15
    { { 23.3,  16.0  }, { 16.0,   8.5  }, LineStyle::kDashedThick },  // 16
}};

// Where lines 2 and 3 cross line 4; corners of the quads below, never drawn by themselves.
inline constexpr std::array<DiagramPoint, 2> ClassicLineCrossings = {{
    { 14.5,  7.7 },
    { 17.6, 11.3 },
}};

struct PhaseQuad {
  DiagramQuad quad;
  int field = 0;  // phase field 1 to 8
};

inline constexpr std::array<PhaseQuad, 10> ClassicPhaseQuads = {{
    //   P0               P1               P2               P3             field
    { {{{ { 0.0,  7.5 }, {  0.0,  7.5 }, {  3.0,  0.0 }, {  0.0,  0.0 } }}}, 1 },  //  1
    { {{{ { 0.0, 19.3 }, {  0.0, 19.3 }, { 14.5,  7.7 }, {  0.0,  7.5 } }}}, 2 },  //  2
    { {{{ { 0.0,  7.5 }, { 14.5,  7.7 }, {  7.5,  0.0 }, {  3.0,  0.0 } }}}, 2 },  //  3
    { {{{ { 0.0, 25.5 }, { 17.6, 11.3 }, { 14.5,  7.7 }, {  0.0, 19.3 } }}}, 3 },  //  4
    { {{{ { 0.0, 30.0 }, { 34.5, 30.0 }, { 17.6, 11.3 }, {  0.0, 25.5 } }}}, 4 },  //  5
    { {{{ {14.5,  7.7 }, { 20.72, 2.7 }, { 12.0,  0.0 }, {  7.5,  0.0 } }}}, 5 },  //  6
    { {{{ {17.6, 11.3 }, { 26.2,  4.4 }, { 20.72, 2.7 }, { 14.5,  7.7 } }}}, 6 },  //  7
    { {{{ {34.5, 30.0 }, { 40.0, 30.0 }, { 40.0, 11.3 }, { 17.6, 11.3 } }}}, 7 },  //  8
    { {{{ {17.6, 11.3 }, { 40.0, 11.3 }, { 40.0,  8.5 }, { 26.2,  4.4 } }}}, 7 },  //  9
    { {{{ {26.2,  4.4 }, { 40.0,  8.5 }, { 40.0,  0.0 }, { 12.0,  0.0 } }}}, 8 },  // 10
}};

// Bands between neighbouring iso-ferrite lines: P0-P1 on the low line, P3-P2 on the high.
inline constexpr std::array<DiagramQuad, 6> ClassicFerriteQuads = {{
    //  P0               P1               P2               P3
    {{{ { 14.5,  7.7  }, { 34.5, 30.0 }, { 37.5, 30.0 }, { 15.2,  7.14 } }}},  // 1
    {{{ { 15.2,  7.14 }, { 37.5, 30.0 }, { 40.0, 28.0 }, { 15.8,  6.66 } }}},  // 2
    {{{ { 15.8,  6.66 }, { 40.0, 28.0 }, { 40.0, 22.6 }, { 17.0,  5.7  } }}},  // 3
    {{{ { 17.0,  5.7  }, { 40.0, 22.6 }, { 40.0, 19.5 }, { 17.6,  5.22 } }}},  // 4
    {{{ { 17.6,  5.22 }, { 40.0, 19.5 }, { 40.0, 14.5 }, { 18.8,  4.26 } }}},  // 5
    {{{ { 18.8,  4.26 }, { 40.0, 14.5 }, { 40.0,  8.5 }, { 12.0,  0.0  } }}},  // 6
}};

// Ferrite per cent on the two lines of each band.
inline constexpr std::array<ValueBand, 6> ClassicFerriteBands = {{
    {  0,   5 },  // 1
    {  5,  10 },  // 2
    { 10,  20 },  // 3
    { 20,  40 },  // 4
    { 40,  80 },  // 5
    { 80, 100 },  // 6
}};

// The four hatched zones, quads grouped by zone: 1-2, 3-4, 5-8, 9-10.
inline constexpr std::array<DiagramQuad, 10> ClassicZoneQuads = {{
    //  P0               P1               P2               P3
    {{{ {  0.0, 22.0 }, { 16.0,  8.5 }, {  3.8,  0.0 }, {  0.0,  9.0 } }}},  //  1 zone 1
    {{{ { 16.0,  8.5 }, { 21.7,  5.0 }, { 12.0,  0.0 }, {  3.8,  0.0 } }}},  //  2 zone 1
    {{{ {  0.0, 30.0 }, { 35.0, 30.0 }, { 23.3, 16.0 }, {  0.0, 11.0 } }}},  //  3 zone 2
    {{{ {  0.0, 11.0 }, { 23.3, 16.0 }, { 14.5,  7.7 }, {  8.0,  7.7 } }}},  //  4 zone 2
    {{{ { 21.8, 10.0 }, { 23.3, 16.0 }, { 23.0,  5.5 }, { 22.0,  8.0 } }}},  //  5 zone 3
    {{{ { 26.0, 30.0 }, { 40.0, 30.0 }, { 40.0,  0.0 }, { 24.0, 22.0 } }}},  //  6 zone 3
    {{{ { 23.3, 16.0 }, { 24.0, 22.0 }, { 40.0,  0.0 }, { 23.0,  5.5 } }}},  //  7 zone 3
    {{{ { 23.0,  5.5 }, { 40.0,  5.5 }, { 40.0,  0.0 }, { 26.0,  0.0 } }}},  //  8 zone 3
    {{{ { 21.7,  5.0 }, { 23.0,  5.5 }, { 40.0, 10.0 }, { 19.0,  3.5 } }}},  //  9 zone 4
    {{{ { 19.0,  3.5 }, { 40.0, 10.0 }, { 40.0,  0.0 }, { 12.0,  0.0 } }}},  // 10 zone 4
}};

struct ZoneQuadRange {
  int first = 0;  // index into ClassicZoneQuads
  int count = 0;
};

inline constexpr std::array<ZoneQuadRange, 4> ClassicZoneQuadRanges = {{
    { 0, 2 },  // zone 1
    { 2, 2 },  // zone 2
    { 4, 4 },  // zone 3
    { 8, 2 },  // zone 4
}};

// BGI predefined fill pattern of each zone: LtSlashFill, CloseDotFill, WideDotFill, XHatchFill.
inline constexpr std::array<int, 4> ZoneFillPatterns = { 3, 11, 10, 8 };

// Zone 3 is filled second, third, fourth, then first quad; the other zones in table order.
inline constexpr std::array<int, 4> Zone3FillOrder = { 1, 2, 3, 0 };

// The central hexagon (segments 11-16 of ClassicLinePoints) as three quads.
inline constexpr std::array<DiagramQuad, 3> ClassicHexagonQuads = {{
    //  P0               P1               P2               P3
    {{{ { 23.3, 16.0 }, { 23.3, 16.0 }, { 21.8, 10.0 }, { 16.0,  8.5 } }}},  // 1
    {{{ { 21.8, 10.0 }, { 21.8, 10.0 }, { 22.0,  8.0 }, { 16.0,  8.5 } }}},  // 2
    {{{ { 16.0,  8.5 }, { 22.0,  8.0 }, { 23.0,  5.5 }, { 21.7,  5.0 } }}},  // 3
}};

// clang-format on

}  // namespace dlx
