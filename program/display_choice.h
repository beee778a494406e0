#pragma once
// The display the PC is shown on: the terminal, or with DILUMIX_DISPLAY=window a window of
// its own, which falls back to the terminal (with one line saying why) when no window opens.

#include <memory>

#include "platform/pc/emulated_pc.h"

namespace dlx {

// None when the window cannot open and there is no terminal either (the line is written).
std::unique_ptr<EmulatedPc> OpenChosenDisplay();

}  // namespace dlx
