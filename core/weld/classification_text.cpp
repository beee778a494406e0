#include "core/weld/classification_text.h"

#include <cstddef>

#include "core/text/number_text.h"

namespace dlx {

namespace {

constexpr int kZoneSeparatorSlot = 78;
constexpr int kPercentBeforeSlot = 222;
constexpr int kPercentAfterSlot = 223;

}  // namespace

void AppendCut(std::string& text, const std::string& tail) {
  text += tail;
  if (text.size() > kTextSlotLength) text.resize(kTextSlotLength);
}

std::string ZoneText(const ZoneSet& zones, const LangText& text) {
  std::string result;
  int named = 0;
  for (std::size_t z = 0; z < zones.size(); ++z) {
    if (!zones[z]) continue;
    if (named > 0) AppendCut(result, text.Slot(kZoneSeparatorSlot));
    AppendCut(result, text.ZoneNames()[z]);
    ++named;
  }
  return result;
}

std::string PhaseText(int field, const FerriteReading& ferrite, const LangText& text) {
  std::string result;
  AppendCut(result, text.PhaseFieldNames()[static_cast<std::size_t>(field - 1)]);
  if ((field == 6 || field == 7) && ferrite.band > 0) {
    AppendCut(result, text.Slot(kPercentBeforeSlot));
    AppendCut(result, FormatFixed(ferrite.percent, {.decimals = 1}));
    AppendCut(result, text.Slot(kPercentAfterSlot));
  }
  return result;
}

}  // namespace dlx
