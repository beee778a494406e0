/*
 * Places text on a screen line by columns counted from 1, clipping a string at both ends before it
 * is written.
 */
#include "screens/weld/screen_text.h"

#include <algorithm>

#include "core/text/columns.h"

namespace dlx {

int FieldColumnAfterBracket(std::string_view prompt, int promptColumn) {
  const std::size_t bracket = prompt.find('[');
  const std::size_t offset = bracket == std::string_view::npos ? prompt.size() : bracket + 1;
  return promptColumn + static_cast<int>(offset);
}

void WriteCut(ScreenKit& kit, std::uint8_t attr, int column, int line, std::string_view text, int lastColumn) {
  if (column < 1) {
    // Column -1 puts two characters left of the window, so two are dropped and writing starts at
    // column 1.
    text.remove_prefix(std::min(text.size(), static_cast<std::size_t>(1 - column)));
    column = 1;
  }
  if (column > lastColumn) return;
  kit.Screen().SetTextAttr(attr);
  WriteAt(kit, column, line, FirstChars(text, static_cast<std::size_t>(lastColumn - column) + 1));
}

}  // namespace dlx
