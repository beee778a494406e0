#pragma once
// Keys for the scripted PC by name, blank-separated: "Down*21 PgDn F2 Y Esc". A word that
// names a key presses it, "*n" repeats it, any other word is typed character by character.
// Names: F1 to F12, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Shift-Tab (the
// extended keys), and Enter, Esc, Tab, Backspace (characters).

#include <string_view>

#include "platform/pc/scripted_pc.h"

namespace dlx::testing_support {

void QueueKeyScript(ScriptedPc& pc, std::string_view script);

}  // namespace dlx::testing_support
