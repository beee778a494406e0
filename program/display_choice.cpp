/*
 * Selects the display from the environment and hands the caller ownership of the PC behind it. A
 * window is tried only on request; WindowUnavailable is the one failure that leads to the
 * terminal, and other exceptions pass through to the caller.
 */
#include "program/display_choice.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/signal_watch.h"
#include "platform/terminal/terminal_pc.h"
#include "platform/window/window_pc.h"

namespace dlx {

namespace {

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so an empty DISPLAY does not allow a window.
  return value != nullptr && value[0] != '\0';
}

std::unique_ptr<EmulatedPc> OpenWindow() {
  // SDL would look for a display elsewhere too (the console's DRM), where the user asked for none.
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER")) {
    throw WindowUnavailable("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  SignalWatch& watch = SignalWatch::Install();
  // The first two callbacks hold a reference to the watch, so it must outlive the returned PC.
  WindowSignals signals{
      [&watch] {
        watch.Drain();
        return watch.TakeBreak();
      },
      [&watch] { watch.CheckTermination(); },
      [] { throw TerminationRequested(SIGHUP); },
  };
  return std::make_unique<WindowPc>(std::move(signals), ScaleFromEnvironment());
}

}  // namespace

std::unique_ptr<EmulatedPc> OpenChosenDisplay() {
  const char* chosen = std::getenv("DILUMIX_DISPLAY");
  if (chosen == nullptr || std::strcmp(chosen, "window") != 0) return std::make_unique<TerminalPc>();
  try {
    return OpenWindow();
  } catch (const WindowUnavailable& e) {
    // With either end redirected there is no fallback, and the caller has to handle null.
    if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1) {
      std::fprintf(stderr, "dilumix: no window: %s, and no terminal to show the program in\n", e.what());
      return nullptr;
    }
    std::fprintf(stderr, "dilumix: no window: %s; the terminal shows the program instead\n", e.what());
    return std::make_unique<TerminalPc>();
  }
}

}  // namespace dlx
