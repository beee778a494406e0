#pragma once
// The English texts built in for the text slots after the original's 311.

#include <string_view>

#include "core/text/lang_text.h"

namespace dlx {

// Text slot n's built-in English for kTextSlotCount < n <= kLastTextSlot, else empty.
std::string_view BuiltInSlotText(int n);

}  // namespace dlx
