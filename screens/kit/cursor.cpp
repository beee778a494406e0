/*
 * Passes the cursor shape to and from the kit's PC; showing brings back the start-up shape,
 * whatever was set before hiding.
 */
#include "screens/kit/cursor.h"

namespace dlx {

std::uint16_t GetCursorShape(ScreenKit& kit) { return kit.Pc().CursorShape(); }
void SetCursorShape(ScreenKit& kit, std::uint16_t shape) { kit.Pc().SetCursorShape(shape); }
void HideCursor(ScreenKit& kit) { SetCursorShape(kit, kHiddenCursorShape); }
void ShowCursor(ScreenKit& kit) { SetCursorShape(kit, kit.StartCursorShape()); }

}  // namespace dlx
