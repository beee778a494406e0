/*
 * Builds the zone line and the phase-field line of a classification. Both grow piece by piece
 * through AppendCut, so neither passes kTextSlotLength after any step.
 */
#include "core/weld/classification_text.h"

#include <cstddef>

#include "core/text/number_text.h"
#include "core/text/text_slots.h"

namespace dlx {

namespace {}  // namespace

void AppendCut(std::string& text, const std::string& tail) {
  text += tail;
  if (text.size() > kTextSlotLength) text.resize(kTextSlotLength);
}

std::string ZoneText(const ZoneSet& zones, const LangText& text) {
  std::string result;
  int named = 0;
  for (std::size_t z = 0; z < zones.size(); ++z) {
    if (!zones[z]) continue;
    // Counting names rather than using z keeps a separator from leading when zone 1 is absent.
    if (named > 0) AppendCut(result, text.Slot(text_slot::kZoneSeparator));
    AppendCut(result, text.ZoneNames()[z]);
    ++named;
  }
  return result;
}

std::string PhaseText(int field, const FerriteReading& ferrite, const LangText& text) {
  std::string result;
  // Fields count from 1; field 0 would wrap to a huge index.
  AppendCut(result, text.PhaseFieldNames()[static_cast<std::size_t>(field - 1)]);
  if ((field == 6 || field == 7) && ferrite.band > 0) {
    AppendCut(result, text.Slot(text_slot::kFerriteBefore));
    AppendCut(result, FormatFixed(ferrite.percent, {.decimals = 1}));
    AppendCut(result, text.Slot(text_slot::kFerriteAfter));
  }
  return result;
}

}  // namespace dlx
