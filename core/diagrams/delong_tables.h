#pragma once
// The fixed geometry of the DeLong diagram.

#include <array>

#include "core/diagrams/diagram_geometry.h"

namespace dlx {

// clang-format off

inline constexpr std::array<DiagramSegment, 11> DeLongLinePoints = {{
    { { 16.0,  14.5  }, { 21.5,  10.0 }, LineStyle::kThick },  //  1 boundary line
    { { 18.0,  12.8  }, { 23.8,  21.0 }, LineStyle::kSolid },  //  2 FN 0
    { { 18.4,  12.5  }, { 24.5,  21.0 }, LineStyle::kSolid },  //  3 FN 2
    { { 18.75, 12.2  }, { 25.2,  21.0 }, LineStyle::kSolid },  //  4 FN 4
    { { 19.1,  11.9  }, { 25.7,  21.0 }, LineStyle::kSolid },  //  5 FN 6
    { { 19.4,  11.75 }, { 26.25, 21.0 }, LineStyle::kSolid },  //  6 FN 8
    { { 19.7,  11.5  }, { 26.75, 21.0 }, LineStyle::kSolid },  //  7 FN 10
    { { 19.9,  11.25 }, { 27.0,  20.6 }, LineStyle::kSolid },  //  8 FN 12
    { { 20.2,  11.1  }, { 27.0,  19.9 }, LineStyle::kSolid },  //  9 FN 14
    { { 20.45, 10.8  }, { 27.0,  19.2 }, LineStyle::kSolid },  // 10 FN 16
    { { 20.7,  10.6  }, { 27.0,  18.5 }, LineStyle::kSolid },  // 11 FN 18
}};

// Bands between neighbouring iso-FN lines: P0-P1 on the low line, P3-P2 on the high.
inline constexpr std::array<DiagramQuad, 9> DeLongFnQuads = {{
    //  P0                P1                P2                P3
    {{{ { 18.0,  12.8  }, { 23.8,  21.0 }, { 24.5,  21.0 }, { 18.4,  12.5  } }}},  // 1
    {{{ { 18.4,  12.5  }, { 24.5,  21.0 }, { 25.2,  21.0 }, { 18.75, 12.2  } }}},  // 2
    {{{ { 18.75, 12.2  }, { 25.2,  21.0 }, { 25.7,  21.0 }, { 19.1,  11.9  } }}},  // 3
    {{{ { 19.1,  11.9  }, { 25.7,  21.0 }, { 26.25, 21.0 }, { 19.4,  11.75 } }}},  // 4
    {{{ { 19.4,  11.75 }, { 26.25, 21.0 }, { 26.75, 21.0 }, { 19.7,  11.5  } }}},  // 5
    {{{ { 19.7,  11.5  }, { 26.75, 21.0 }, { 27.0,  20.6 }, { 19.9,  11.25 } }}},  // 6
    {{{ { 19.9,  11.25 }, { 27.0,  20.6 }, { 27.0,  19.9 }, { 20.2,  11.1  } }}},  // 7
    {{{ { 20.2,  11.1  }, { 27.0,  19.9 }, { 27.0,  19.2 }, { 20.45, 10.8  } }}},  // 8
    {{{ { 20.45, 10.8  }, { 27.0,  19.2 }, { 27.0,  18.5 }, { 20.7,  10.6  } }}},  // 9
}};

inline constexpr std::array<ValueBand, 9> DeLongFnBands = {{
    {  0,  2 },  // 1
    {  2,  4 },  // 2
    {  4,  6 },  // 3
    {  6,  8 },  // 4
    {  8, 10 },  // 5
    { 10, 12 },  // 6
    { 12, 14 },  // 7
    { 14, 16 },  // 8
    { 16, 18 },  // 9
}};

// Ferrite per cent of bands 1 to 8; the per cent scale ends at 13.8, band 9 has none.
inline constexpr std::array<ValueBand, 8> DeLongFerriteBands = {{
    {  0.0,  2.0 },  // 1
    {  2.0,  4.0 },  // 2
    {  4.0,  6.0 },  // 3
    {  6.0,  7.6 },  // 4
    {  7.6,  9.2 },  // 5
    {  9.2, 10.7 },  // 6
    { 10.7, 12.3 },  // 7
    { 12.3, 13.8 },  // 8
}};

// clang-format on

}  // namespace dlx
