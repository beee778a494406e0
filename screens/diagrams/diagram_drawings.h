#pragma once
// Each diagram as its screen draws it, a row per diagram in the order of DiagramKind: the
// drawing, the plan of its axes, and the key of the classic screen that opens it.

#include <optional>

#include "core/diagrams/diagram_kind.h"
#include "platform/pc/key_decoder.h"
#include "platform/pc/pc_keys.h"
#include "screens/diagrams/classic_drawing.h"
#include "screens/diagrams/diagram_scene.h"
#include "screens/diagrams/ferrite_number_drawing.h"

namespace dlx {

struct DiagramDrawing {
  DiagramKind kind = DiagramKind::kClassic;
  // Frame, axes, lines, labels and captions, without the joint.
  void (*draw)(const DiagramScene&) = nullptr;
  // Ticks and numbers at the multiples of this; with a mark of their own at the frame's
  // upper and right edge (the last unit of the window is not stepped to).
  int labelEvery = 1;
  bool closingMark = false;
  // On the classic screen, the key that opens this diagram's screen; none for the classic
  // screen, which opens the others.
  std::optional<PcKey> key;
};

// clang-format off
inline constexpr PerDiagram<DiagramDrawing> kDrawings = {{{
    {.kind = DiagramKind::kClassic, .draw = DrawClassicDiagram, .labelEvery = 10, .closingMark = true,
     .key = std::nullopt},
    {.kind = DiagramKind::kDeLong, .draw = DrawDeLongDiagram, .labelEvery = 1, .closingMark = false,
     .key = PcKey::Char('\r')},
    {.kind = DiagramKind::kWrc1992, .draw = DrawWrcDiagram, .labelEvery = 1, .closingMark = false,
     .key = PcKey::Extended(scan::kF8)},
}}};
// clang-format on
static_assert(
    [] {
      for (const DiagramKind kind : kDiagramKinds) {
        if (kDrawings[kind].kind != kind) return false;
      }
      return true;
    }(),
    "the rows in the order of DiagramKind");

}  // namespace dlx
