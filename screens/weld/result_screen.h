#pragma once
// The result screen: the predicted weld metal of the joint in three panels over the main
// form, with further layers welded onto it, storing it as a base material, and the keys
// that lead on to the diagram screens and the printed report.

#include <functional>

#include "core/materials/material_databases.h"
#include "core/text/lang_text.h"
#include "core/weld/result_texts.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

// What F1 and F10 start; the main form plugs them in. An empty action makes its key do
// nothing. Both see the joint of the screen shown (for a further layer, the layer's) and
// its evaluation.
struct ResultScreenActions {
  // F1: the diagram screens in graphics mode.
  std::function<void(const WeldSetup& setup, const WeldResult& result)> showDiagrams;
  // F10: the printed report.
  std::function<void(const WeldSetup& setup, const WeldResult& result, const ResultTexts& texts)> printReport;
  // F4: the notes on the joint.
  std::function<void(const WeldSetup& setup, const WeldResult& result)> showNotes;
};

// One result screen for `layer` (0 for the joint as chosen) showing `result`, the
// evaluation of `setup`. True when the user asked for a further layer with F3, which only
// joints whose base materials carry the same name offer. Returns false at once, drawing
// nothing, when a member has no name or the weld point lies outside the classic diagram.
bool ShowWeldResult(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, int layer,
                    const WeldSetup& setup, const WeldResult& result, const ResultScreenActions& actions);

// Evaluates the joint and shows it, then its further layers, until the user leaves;
// `setup` is as it was on entry when this returns.
void RunWeldLayers(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, WeldSetup& setup,
                   const ResultScreenActions& actions);

// F2: asks on the status line for a name and stores the weld metal under it as a base
// material (with the overwrite question and the full-table refusal of StoreMaterial).
void StoreWeldMetal(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, const WeldResult& result);

}  // namespace dlx
