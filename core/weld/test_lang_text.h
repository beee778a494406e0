#pragma once
// A language text for tests: recognisable words in the slots the weld computation reads.

#include <string>

#include "core/text/lang_text.h"

namespace dlx {

inline LangText WeldTestText() {
  LangText text;
  for (int field = 1; field <= 8; ++field) text.SetSlot(field + 1, "Field" + std::to_string(field));
  for (int zone = 1; zone <= 4; ++zone) text.SetSlot(zone + 9, "Zone" + std::to_string(zone));
  text.SetSlot(78, " + ");
  text.SetSlot(222, " with ");
  text.SetSlot(223, " % ferrite");
  text.SetSlot(226, "no zone");
  text.SetSlot(243, " %");
  text.SetSlot(244, "---");
  return text;
}

}  // namespace dlx
