#include "core/weld/weld_layers.h"

#include <string>

namespace dlx {

namespace {
constexpr int kLayerSlot = 251;
}

WeldSetup NextLayer(const WeldSetup& setup, const WeldResult& result, const LangText& text, int layer) {
  WeldSetup next = setup;
  next.baseA.composition = result.weldComposition;
  next.baseB.composition = result.weldComposition;
  next.baseA.name = text.Slot(kLayerSlot) + std::to_string(layer + 1);
  next.baseB.name = next.baseA.name;
  return next;
}

}  // namespace dlx
