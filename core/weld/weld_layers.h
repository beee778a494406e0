#pragma once
// Further layers: each layer's weld metal becomes the base material on both sides of the
// next one, as the result screen's F3 computes them.

#include "core/text/lang_text.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"

namespace dlx {

// Further layers exist only for a joint of one base material on both sides, by name.
inline bool FurtherLayersOffered(const WeldSetup& setup) { return setup.baseA.name == setup.baseB.name; }

// The joint of layer `layer` + 1 on `setup`, the joint of layer `layer` (0 the joint as
// chosen) whose evaluation is `result`; its base materials are named by text_slot::kLayer.
WeldSetup NextLayer(const WeldSetup& setup, const WeldResult& result, const LangText& text, int layer);

}  // namespace dlx
