#pragma once

#include <array>
#include <cstddef>

#include "core/diagrams/diagram_geometry.h"
#include "core/diagrams/diagram_kind.h"

namespace dlx {

// clang-format off
inline constexpr std::array<DiagramWindow, 3> DiagramWindows = {{
    //  xMin  xMax  yMin  yMax
    {    0,   40,    0,   30 },  // Classic
    {   16,   27,   10,   21 },  // DeLong
    {   17,   31,    9,   18 },  // Wrc1992
}};
// clang-format on

constexpr const DiagramWindow& WindowOf(DiagramKind kind) { return DiagramWindows[static_cast<std::size_t>(kind)]; }

}  // namespace dlx
