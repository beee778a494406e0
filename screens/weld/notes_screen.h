#pragma once
// The notes screen: what a welding engineer asks beside the result screen's prediction (where
// the weld point stands, solidification, martensite, carbon equivalents and preheat), with
// the three fields of the preheat's conditions.

#include <functional>
#include <string>
#include <vector>

#include "core/text/lang_text.h"
#include "core/weld/weld_notes.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

// F10: the lines to print, the title first, the fields' values in them as text.
using PrintNotesAction = std::function<void(const std::vector<std::string>& lines)>;

// Shows the notes of `result`, the evaluation of `setup`, over the whole screen until Esc,
// and leaves the screen, status line, attribute and cursor as it found them. Up, Down and
// Enter move between the fields; a value that is no number of 0 or more is edited again.
// `conditions` holds the accepted values when it returns.
void ShowWeldNotes(ScreenKit& kit, const LangText& text, const WeldSetup& setup, const WeldResult& result,
                   PreheatConditions& conditions, const PrintNotesAction& print);

// The printed lines: the title (without its blanks), then the notes with plain fields.
std::vector<std::string> NotesPrintLines(const LangText& text, const WeldSetup& setup, const WeldResult& result,
                                         const PreheatConditions& conditions);

}  // namespace dlx
