#pragma once
// The text cursor as the BIOS word: high byte the start scan line, low byte the end line;
// bit 5 of the start line hides it.

#include <cstdint>

#include "screens/kit/screen_kit.h"

namespace dlx {

inline constexpr std::uint16_t kEditCursorShape = 0x0607;
inline constexpr std::uint16_t kHiddenCursorShape = 0x3200;

std::uint16_t GetCursorShape(ScreenKit& kit);
void SetCursorShape(ScreenKit& kit, std::uint16_t shape);
void HideCursor(ScreenKit& kit);
// Back to the shape found at start-up.
void ShowCursor(ScreenKit& kit);

}  // namespace dlx
