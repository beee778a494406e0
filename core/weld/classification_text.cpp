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

std::string ClassicZoneText(double x, double y, const LangText& text) { return ZoneText(ClassicZones(x, y), text); }

std::string PhaseText(int field, const ClassicFerrite& ferrite, const LangText& text) {
  std::string result;
  AppendCut(result, text.PhaseFieldNames()[static_cast<std::size_t>(field - 1)]);
  if ((field == 6 || field == 7) && ferrite.band > 0) {
    AppendCut(result, text.Slot(kPercentBeforeSlot));
    AppendCut(result, FormatFixed(ferrite.percent, {.decimals = 1}));
    AppendCut(result, text.Slot(kPercentAfterSlot));
  }
  return result;
}

std::string ClassicPhaseText(double x, double y, int field, const LangText& text) {
  return PhaseText(field, ClassicFerritePercent(x, y), text);
}

}  // namespace dlx
