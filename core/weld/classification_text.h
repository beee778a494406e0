#pragma once
// The texts of a classification, from the language text.

#include <string>

#include "core/text/lang_text.h"
#include "core/weld/classification.h"

namespace dlx {

// The names of the zones in `zones`, in zone order, separated by text slot 78; empty for none.
std::string ZoneText(const ZoneSet& zones, const LangText& text);

// The name of phase field b >= 1; in fields 6 and 7 within a ferrite band, followed by the
// ferrite per cent between text_slot::kFerriteBefore and kFerriteAfter.
std::string PhaseText(int field, const FerriteReading& ferrite, const LangText& text);

// Keeps the first 80 characters, as every text of the classification does.
void AppendCut(std::string& text, const std::string& tail);

}  // namespace dlx
