#pragma once
// The PC in a window of its own, as its monitor was: SDL2 for the window, the keyboard and
// the drawing, loaded when the window opens (sdl_library.h). The text screen and the
// framebuffer fill the monitor's 4:3 area (see window_layout.h), letterboxed on black; F11 or
// Alt-Enter switch full screen at any time. The console lines of start-up are the PC's text
// screen scrolling, with line input.
//
// Closing the window while the main form waits for a key is the Esc that asks the leaving
// question; anywhere else the program ends as on SIGHUP.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/pc/emulated_pc.h"

namespace dlx {

// No window could be opened (no display, or SDL refused); what() says why.
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The process's signals as the program's thread notices them; the program gives the
// terminal layer's watch.
struct WindowSignals {
  std::function<bool()> takeBreak;         // SIGINT came since the last look
  std::function<void()> checkTermination;  // throws when SIGTERM or SIGHUP came
  std::function<void()> hangUp;            // ends the program as SIGHUP does, by throwing
};

class WindowPc : public EmulatedPc {
 public:
  // Opens the window; throws WindowUnavailable. `forcedScale` 0 lets the desktop decide.
  WindowPc(WindowSignals signals, int forcedScale = 0);
  ~WindowPc() override;

  std::uint16_t StartTextMode() const override { return kTextModeCo80; }
  LineConsole& Console() override;
  void BeginFullScreen() override;
  void EndFullScreen() override;
  void Present() override;

  // The text screen as the program leaves it while the main form waits: its frame with the
  // line above the ratio fields (what closing the window tells apart).
  static bool LooksLikeMainForm(const TextScreen& screen);

 protected:
  PcKey WaitKey() override;
  bool KeyWaiting() override;
  void DiscardTypeahead() override;

 private:
  struct Impl;
  class WindowLineConsole;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<WindowLineConsole> console_;
};

// DILUMIX_SCALE as a whole number 1 to 16, else 0.
int ScaleFromEnvironment();

}  // namespace dlx
