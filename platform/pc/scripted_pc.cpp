/*
 * Serves scripted keys to the program under test and renders screen cells as text for comparison.
 */
#include "platform/pc/scripted_pc.h"

#include "core/text/cp437.h"

namespace dlx {

namespace {
constexpr int kDryEscapes = 100;
}

void ScriptedPc::QueueKeys(std::string_view characters) {
  for (const char c : characters) keys_.push_back(PcKey::Char(static_cast<std::uint8_t>(c)));
}

PcKey ScriptedPc::WaitKey() {
  if (ShowsGraphics()) {
    ++graphicsWaits_;
    // The hook runs before the queue is examined, so a key it queues can answer this very wait.
    if (graphicsWaitHook_) graphicsWaitHook_(Graphics());
  } else {
    ++textWaits_;
    if (keyWaitHook_) keyWaitHook_(Screen());
  }
  if (keys_.empty()) {
    // The first 100 dry reads return Esc and the next one throws; queueing more keys does not
    // reset the count.
    if (++dryReads_ > kDryEscapes) throw ConsoleInputEnded();
    return PcKey::Char(0x1B);
  }
  const PcKey key = keys_.front();
  keys_.pop_front();
  return key;
}

std::string ScreenText(const TextScreen& screen, int top, int bottom, int left, int right) {
  std::string out;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) AppendUtf8(Cp437ToUnicode(screen.CharAt(x, y)), out);
    out += '\n';
  }
  return out;
}

std::string AttrGrid(const TextScreen& screen, const std::map<std::uint8_t, char>& legend, int top, int bottom,
                     int left, int right) {
  std::string out;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // Each distinct attribute needs its own legend entry to be told apart from others shown as
      // '?'.
      const auto it = legend.find(screen.AttrAt(x, y));
      out += it == legend.end() ? '?' : it->second;
    }
    out += '\n';
  }
  return out;
}

}  // namespace dlx
