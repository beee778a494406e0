// dlx_window_frame_times WINDOW_ID RUNS KEY...: presses the keys (X key names) in turn, RUNS
// rounds, through XTest as a keyboard would, and times each from the press to the end of the
// frame it brings: the last change of the window's pixels (XDamage) before 30 ms of quiet.
// A blinking cursor is waited for first, so that its next blink falls outside the measure.
// Prints the median and the slowest time of each key in milliseconds.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Watch {
  Display* display;
  ::Damage damage;
  int eventBase;
};

// Waits up to `timeoutMs` for the window to change; true when it did.
bool NextChange(Watch& d, int timeoutMs) {
  const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    while (XPending(d.display) > 0) {
      XEvent e;
      XNextEvent(d.display, &e);
      if (e.type == d.eventBase + XDamageNotify) {
        XDamageSubtract(d.display, d.damage, None, None);
        return true;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(d.display), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
}

double Press(Watch& d, KeyCode key) {
  // Just after a blink, or after a quiet spell: the next blink is a cursor period away.
  NextChange(d, 300);
  while (NextChange(d, 30)) {
  }
  const auto pressed = Clock::now();
  XTestFakeKeyEvent(d.display, key, True, 0);
  XTestFakeKeyEvent(d.display, key, False, 0);
  XFlush(d.display);
  if (!NextChange(d, 2000)) return -1;
  auto last = Clock::now();
  while (NextChange(d, 30)) last = Clock::now();
  return std::chrono::duration<double, std::milli>(last - pressed).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: dlx_window_frame_times WINDOW_ID RUNS KEY...\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int errorBase = 0;
  int eventBase = 0;
  if (display == nullptr || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
    std::fputs("dlx_window_frame_times: no display with the DAMAGE extension\n", stderr);
    return 1;
  }
  const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  const int runs = std::atoi(argv[2]);
  Watch d{display, XDamageCreate(display, window, XDamageReportNonEmpty), eventBase};
  std::vector<KeyCode> keys;
  for (int i = 3; i < argc; ++i) keys.push_back(XKeysymToKeycode(display, XStringToKeysym(argv[i])));
  std::vector<std::vector<double>> times(keys.size());
  for (int r = 0; r < runs; ++r) {
    for (std::size_t k = 0; k < keys.size(); ++k) times[k].push_back(Press(d, keys[k]));
  }
  for (std::size_t k = 0; k < keys.size(); ++k) {
    std::vector<double>& t = times[k];
    std::sort(t.begin(), t.end());
    if (t.front() < 0) {
      std::printf("%-8s no frame came after the key\n", argv[3 + k]);
      continue;
    }
    std::printf("%-8s median %6.2f ms  slowest %6.2f ms  (%d presses)\n", argv[3 + k], t[t.size() / 2], t.back(), runs);
  }
  XCloseDisplay(display);
  return 0;
}
