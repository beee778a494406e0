#pragma once
// The PC on the user's terminal: the line console on standard input and output during
// start-up, and the full screen on ncursesw from BeginFullScreen on. The text screen is drawn
// at the top left; a terminal smaller than 80 x 25 at start is the 40-column text mode, and
// one without colours, or with NO_COLOR set, the black-and-white 80-column mode. Graphics mode
// shows the framebuffer as sixel or kitty images or as block characters, as the terminal can
// (DILUMIX_GRAPHICS=sixel|kitty|symbols forces one; see terminal_picture.h), redrawn when the
// terminal's size changes.

#include <memory>

#include "platform/pc/emulated_pc.h"

namespace dlx {

class TerminalPc : public EmulatedPc {
 public:
  TerminalPc();
  ~TerminalPc() override;

  std::uint16_t StartTextMode() const override;
  std::string NarrowTextModeLine() const override;
  LineConsole& Console() override;
  void BeginFullScreen() override;
  void EndFullScreen() override;
  void Present() override;
  void ExpectGraphics() override;
  void CheckBreak() override;

 protected:
  PcKey WaitKey() override;
  bool KeyWaiting() override;
  void DiscardTypeahead() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Sets the locale from the environment and falls back to C.UTF-8 when it is not UTF-8, so
// that box characters and national letters survive.
void UseUtf8Locale();

}  // namespace dlx
