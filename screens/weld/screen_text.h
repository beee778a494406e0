#pragma once
// Small text rules shared by the result screen and the material scan.

#include <cstdint>
#include <string>
#include <string_view>

#include "screens/kit/screen_kit.h"

namespace dlx {

// Where the input field of a prompt written from `promptColumn` starts: right after the
// prompt's first "[", or right after the prompt when it has none.
int FieldColumnAfterBracket(std::string_view prompt, int promptColumn);

// Writes `text` at (column, line) of the current window in `attr`, cut at `lastColumn` so
// that it never crosses a frame or wraps onto the next line.
void WriteCut(ScreenKit& kit, std::uint8_t attr, int column, int line, std::string_view text, int lastColumn);

}  // namespace dlx
