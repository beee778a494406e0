#pragma once
// The one-line field editor of every text and number field.

#include <string>
#include <string_view>

#include "screens/kit/key_code.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

struct EditResult {
  std::string text;       // at most 80 characters
  KeyCode key = KeyNone;  // the terminating key: F1, F2, Up, F3, F5/F9, F10, Enter, Down or Esc
};

// Edits `initial` in a field of `width` characters at `column`, `row` of the current window,
// in the current attribute. `upperCase` turns typed a to z into A to Z; `replaceFirst` makes
// the first typed character replace the whole text. Esc returns an empty text.
EditResult EditLine(ScreenKit& kit, int column, int row, int width, std::string_view initial, bool upperCase,
                    bool replaceFirst);

}  // namespace dlx
