/*
 * Derives the next layer's joint from a copy of the current one, so everything but the base
 * materials carries over.
 */
#include "core/weld/weld_layers.h"

#include <string>

#include "core/text/text_slots.h"

namespace dlx {

WeldSetup NextLayer(const WeldSetup& setup, const WeldResult& result, const LangText& text, int layer) {
  WeldSetup next = setup;
  next.baseA.composition = result.weldComposition;
  next.baseB.composition = result.weldComposition;
  next.baseA.name = text.Slot(text_slot::kLayer) + std::to_string(layer + 1);
  // Equal names keep FurtherLayersOffered true for the new joint.
  next.baseB.name = next.baseA.name;
  return next;
}

}  // namespace dlx
