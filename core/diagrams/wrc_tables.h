#pragma once
// The fixed geometry of the WRC-1992 diagram.

#include <array>

#include "core/diagrams/diagram_geometry.h"

namespace dlx {

// clang-format off

// The three thick lines first (the frame is drawn after them), then the iso-FN lines.
inline constexpr std::array<DiagramSegment, 14> WrcLinePoints = {{
    { { 17.0,  12.2  }, { 21.25, 17.5 }, LineStyle::kThick },  //  1 solidification modes
    { { 17.0,  11.8  }, { 24.5,  17.7 }, LineStyle::kThick },  //  2
    { { 17.0,   9.45 }, { 26.0,  15.2 }, LineStyle::kThick },  //  3
    { { 17.0,  12.1  }, { 21.5,  18.0 }, LineStyle::kSolid },  //  4 FN 0
    { { 17.5,   9.0  }, { 24.9,  17.1 }, LineStyle::kSolid },  //  5 FN 10
    { { 19.45,  9.0  }, { 26.8,  16.7 }, LineStyle::kSolid },  //  6 FN 20
    { { 20.8,   9.0  }, { 27.9,  15.9 }, LineStyle::kSolid },  //  7 FN 30
    { { 21.45,  9.0  }, { 28.4,  15.5 }, LineStyle::kSolid },  //  8 FN 40
    { { 21.9,   9.0  }, { 29.0,  14.8 }, LineStyle::kSolid },  //  9 FN 50
    { { 22.5,   9.0  }, { 29.3,  14.4 }, LineStyle::kSolid },  // 10 FN 60
    { { 22.9,   9.0  }, { 29.8,  13.8 }, LineStyle::kSolid },  // 11 FN 70
    { { 23.5,   9.0  }, { 30.1,  13.2 }, LineStyle::kSolid },  // 12 FN 80
    { { 24.2,   9.0  }, { 30.5,  12.6 }, LineStyle::kSolid },  // 13 FN 90
    { { 24.9,   9.0  }, { 30.7,  11.7 }, LineStyle::kSolid },  // 14 FN 100
}};

// Bands between neighbouring iso-FN lines: P0-P1 on the low line, P3-P2 on the high.
inline constexpr std::array<DiagramQuad, 10> WrcFnQuads = {{
    //  P0               P1               P2               P3
    {{{ { 17.0,  12.1 }, { 21.5,  18.0 }, { 24.9,  17.1 }, { 17.5,  9.0 } }}},  //  1
    {{{ { 17.5,   9.0 }, { 24.9,  17.1 }, { 26.8,  16.7 }, { 19.45, 9.0 } }}},  //  2
    {{{ { 19.45,  9.0 }, { 26.8,  16.7 }, { 27.9,  15.9 }, { 20.8,  9.0 } }}},  //  3
    {{{ { 20.8,   9.0 }, { 27.9,  15.9 }, { 28.4,  15.5 }, { 21.45, 9.0 } }}},  //  4
    {{{ { 21.45,  9.0 }, { 28.4,  15.5 }, { 29.0,  14.8 }, { 21.9,  9.0 } }}},  //  5
    {{{ { 21.9,   9.0 }, { 29.0,  14.8 }, { 29.3,  14.4 }, { 22.5,  9.0 } }}},  //  6
    {{{ { 22.5,   9.0 }, { 29.3,  14.4 }, { 29.8,  13.8 }, { 22.9,  9.0 } }}},  //  7
    {{{ { 22.9,   9.0 }, { 29.8,  13.8 }, { 30.1,  13.2 }, { 23.5,  9.0 } }}},  //  8
    {{{ { 23.5,   9.0 }, { 30.1,  13.2 }, { 30.5,  12.6 }, { 24.2,  9.0 } }}},  //  9
    {{{ { 24.2,   9.0 }, { 30.5,  12.6 }, { 30.7,  11.7 }, { 24.9,  9.0 } }}},  // 10
}};

inline constexpr std::array<ValueBand, 10> WrcFnBands = {{
    {  0,  10 },  //  1
    { 10,  20 },  //  2
    { 20,  30 },  //  3
    { 30,  40 },  //  4
    { 40,  50 },  //  5
    { 50,  60 },  //  6
    { 60,  70 },  //  7
    { 70,  80 },  //  8
    { 80,  90 },  //  9
    { 90, 100 },  // 10
}};

// clang-format on

}  // namespace dlx
