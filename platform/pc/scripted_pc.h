#pragma once
// The PC for tests: keys from a queue, the text screen, cursor and framebuffer readable, the
// console captured. A queue that runs dry answers Esc for a while, so every screen loop that Esc
// leaves ends; after that it reports the end of input, so no loop can run for ever.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/pc/emulated_pc.h"

namespace dlx {

class ScriptedPc : public EmulatedPc {
 public:
  explicit ScriptedPc(std::uint16_t startTextMode = kTextModeCo80, InstalledAdapter adapter = InstalledAdapter::kVga,
                      std::string fontDir = HersheyFontDir())
      : EmulatedPc(adapter, std::move(fontDir)), startTextMode_(startTextMode) {}

  // Character keys, one per byte.
  void QueueKeys(std::string_view characters);
  void QueueExtended(std::uint8_t scan) { keys_.push_back(PcKey::Extended(scan)); }
  void QueueBreak() { keys_.push_back(PcKey::Break()); }
  std::size_t KeysLeft() const { return keys_.size(); }
  // Called each time the program waits for a key while the text screen is shown, to look at
  // the screen as it stood then.
  void SetKeyWaitHook(std::function<void(const TextScreen&)> hook) { keyWaitHook_ = std::move(hook); }
  // The same while graphics mode is on, with the adapter whose framebuffer is shown.
  void SetGraphicsWaitHook(std::function<void(const GraphicsAdapter&)> hook) { graphicsWaitHook_ = std::move(hook); }
  // Key waits so far with graphics shown, and with the text screen shown.
  int GraphicsWaits() const { return graphicsWaits_; }
  int TextWaits() const { return textWaits_; }

  std::uint16_t StartTextMode() const override { return startTextMode_; }
  LineConsole& Console() override { return console_; }
  ScriptedLineConsole& Lines() { return console_; }
  const ScriptedLineConsole& Lines() const { return console_; }
  bool FullScreen() const { return fullScreen_; }
  void BeginFullScreen() override { fullScreen_ = true; }
  void EndFullScreen() override { fullScreen_ = false; }

 protected:
  PcKey WaitKey() override;
  bool KeyWaiting() override { return !keys_.empty(); }
  void DiscardTypeahead() override { keys_.clear(); }

 private:
  std::uint16_t startTextMode_;
  std::deque<PcKey> keys_;
  int dryReads_ = 0;
  bool fullScreen_ = false;
  int graphicsWaits_ = 0;
  int textWaits_ = 0;
  std::function<void(const TextScreen&)> keyWaitHook_;
  std::function<void(const GraphicsAdapter&)> graphicsWaitHook_;
  ScriptedLineConsole console_;
};

// Lines `top` to `bottom` of the screen as UTF-8 text, one "\n" after each, trailing blanks
// kept so that a golden text shows the whole width it checks.
std::string ScreenText(const TextScreen& screen, int top = 1, int bottom = kScreenRows, int left = 1,
                       int right = kScreenColumns);

// The attributes of the same rectangle, one legend character per cell ('?' for an
// attribute not in the legend).
std::string AttrGrid(const TextScreen& screen, const std::map<std::uint8_t, char>& legend, int top = 1,
                     int bottom = kScreenRows, int left = 1, int right = kScreenColumns);

}  // namespace dlx
