#include "screens/weld/result_screen.h"

#include <algorithm>
#include <string>

#include "core/text/text_slots.h"
#include "core/weld/evaluate_joint.h"
#include "core/weld/weld_layers.h"
#include "screens/kit/cursor.h"
#include "screens/kit/edit_line.h"
#include "screens/kit/key_code.h"
#include "screens/materials/material_editor.h"
#include "screens/weld/result_panels.h"
#include "screens/weld/screen_text.h"

namespace dlx {

namespace {

constexpr int kStatusLine = 25;
constexpr int kNameFieldWidth = 15;

bool AnyNameEmpty(const WeldSetup& s) { return s.baseA.name.empty() || s.baseB.name.empty() || s.filler.name.empty(); }

void ShowDiagrams(ScreenKit& kit, const ResultScreenActions& actions, const WeldSetup& setup,
                  const WeldResult& result) {
  if (!actions.showDiagrams) return;
  SaveScreen(kit, 2);
  actions.showDiagrams(setup, result);
  ClearPage(kit);
  HideCursor(kit);
  RestoreScreen(kit, 2);
}

// The key help names F4 where it leads somewhere and the language file has the help that
// says so; a file without it keeps its own help, F4 working all the same.
int KeyHelpSlot(const LangText& text, const ResultScreenActions& actions, bool layersOffered) {
  const int withNotes = layersOffered ? text_slot::kResultKeysWithNotesAndLayer : text_slot::kResultKeysWithNotes;
  if (actions.showNotes && text.OwnSlot(withNotes)) return withNotes;
  return layersOffered ? text_slot::kResultKeysWithLayer : text_slot::kResultKeys;
}

}  // namespace

void StoreWeldMetal(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, const WeldResult& result) {
  TextScreen& screen = kit.Screen();
  const std::string rememberedStatus = kit.LastStatus();
  const std::uint8_t rememberedAttr = screen.TextAttr();
  const std::string& prompt = text.Slot(text_slot::kStoreWeldMetalPrompt);
  ShowStatus(kit, prompt);
  // A prompt that leaves no room would make the field run off the status line and scroll
  // the screen; the field then keeps to what is left of the line, at least one column.
  const int column = std::min(FieldColumnAfterBracket(prompt, 1), kScreenColumns);
  const int width = std::min(kNameFieldWidth, kScreenColumns - column + 1);
  screen.SetTextAttr(kit.Attributes().StatusAttr);
  EditResult edit;
  do {
    edit = EditLine(kit, column, kStatusLine, width, edit.text, true, true);
  } while (edit.key != KeyEnter && edit.key != KeyEsc);
  if (edit.key == KeyEnter) {
    StoreMaterial(kit, text, databases, edit.text, CompositionToText(result.weldComposition), MaterialRole::kBaseA);
  }
  ShowStatus(kit, rememberedStatus);
  screen.SetTextAttr(rememberedAttr);
}

bool ShowWeldResult(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, int layer,
                    const WeldSetup& setup, const WeldResult& result, const ResultScreenActions& actions) {
  const int windowKind = kit.WindowKind();
  if (AnyNameEmpty(setup)) return false;
  TextScreen& screen = kit.Screen();
  const TextAttributes& attr = kit.Attributes();
  HideCursor(kit);
  screen.SetTextAttr(attr.NormalAttr);
  if (result.Outside()) {
    screen.SetTextAttr(attr.FieldAttr);
    ShowCursor(kit);
    return false;
  }
  // Kept so that the form gets back its status text, not only its picture of it.
  const std::string formStatus = kit.LastStatus();
  const bool layersOffered = FurtherLayersOffered(setup);
  SetWindowKind(kit, 1);  // before the status line, which is a line of the whole screen
  ShowStatus(kit, text.Slot(KeyHelpSlot(text, actions, layersOffered)));
  SaveScreen(kit, 1);
  const ResultTexts texts = ResultTextsOf(result, text);
  DrawResultPanels(kit, text, layer, setup, result, texts);

  bool furtherLayer = false;
  for (KeyCode key = ReadKeyCode(kit.Pc()); key != KeyEsc; key = ReadKeyCode(kit.Pc())) {
    if (key == KeyF1) {
      ShowDiagrams(kit, actions, setup, result);
    } else if (key == KeyF2) {
      StoreWeldMetal(kit, text, databases, result);
    } else if (key == KeyF3 && layersOffered) {
      furtherLayer = true;
      break;
    } else if (key == KeyF4 && actions.showNotes) {
      actions.showNotes(setup, result);
    } else if (key == KeyF10 && actions.printReport) {
      actions.printReport(setup, result, texts);
    }
  }

  RestoreScreen(kit, 1);
  SetWindowKind(kit, 1);  // the status line is a line of the whole screen
  ShowStatus(kit, formStatus);
  SetWindowKind(kit, windowKind);
  screen.SetTextAttr(attr.FieldAttr);
  ShowCursor(kit);
  return furtherLayer;
}

void RunWeldLayers(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, WeldSetup& setup,
                   const ResultScreenActions& actions) {
  // The whole names are kept, not their first 15 characters: a longer name from
  // DILUMIX.DFT must come back as it was.
  const MaterialSlot keptA = setup.baseA;
  const MaterialSlot keptB = setup.baseB;
  for (int layer = 0;; ++layer) {
    const WeldResult result = EvaluateJoint(setup);
    if (!ShowWeldResult(kit, text, databases, layer, setup, result, actions)) break;
    setup = NextLayer(setup, result, text, layer);
  }
  setup.baseA = keptA;
  setup.baseB = keptB;
}

}  // namespace dlx
