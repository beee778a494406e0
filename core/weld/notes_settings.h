#pragma once
// The preheat conditions of the notes screen, kept between runs in a file of their own beside
// DILUMIX.DFT (whose seven lines stay as every reader knows them): one "name value" line each.

#include <string>
#include <string_view>

#include "core/weld/weld_notes.h"

namespace dlx {

inline constexpr const char* kNotesSettingsFileName = "DILUMIX.NTS";

// Lines "thickness 20.0", "heat-input 1.0" and "hydrogen 5.0" in any order; a line that
// names nothing known, a value that is no number of 0 or more, a missing line: that value
// keeps its default.
PreheatConditions ParseNotesSettings(std::string_view bytes);
std::string FormatNotesSettings(const PreheatConditions& conditions);

}  // namespace dlx
