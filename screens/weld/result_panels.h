#pragma once
// The three framed panels of the result screen, drawn from the evaluation and its texts.

#include "core/text/lang_text.h"
#include "core/weld/result_texts.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

// `layer` > 0 adds the layer title above the panels. Leaves the whole screen as window.
void DrawResultPanels(ScreenKit& kit, const LangText& text, int layer, const WeldSetup& setup, const WeldResult& result,
                      const ResultTexts& texts);

}  // namespace dlx
