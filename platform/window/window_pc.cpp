#include "platform/window/window_pc.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

#include "core/text/cp437.h"
#include "platform/window/screen_picture.h"
#include "platform/window/sdl_library.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"

namespace dlx {

namespace {

using Clock = std::chrono::steady_clock;

// The VGA's blink: the cursor changes every 8 frames at 70 Hz, blinking characters every 16.
constexpr std::chrono::microseconds kCursorHalfPeriod{114'000};

constexpr std::uint8_t kConsoleAttr = 0x07;

}  // namespace

int ScaleFromEnvironment() {
  const char* value = std::getenv("DILUMIX_SCALE");
  if (value == nullptr || value[0] == '\0') return 0;
  if (const std::string refusal = ScaleRefusal(value); !refusal.empty()) std::fprintf(stderr, "%s\n", refusal.c_str());
  return ParseScale(value).value_or(0);
}

bool WindowPc::LooksLikeMainForm(const TextScreen& screen) {
  const auto line = [&screen](int row, std::uint8_t left, std::uint8_t right) {
    if (screen.CharAt(1, row) != left || screen.CharAt(kScreenColumns, row) != right) return false;
    for (int column = 2; column < kScreenColumns; ++column) {
      if (screen.CharAt(column, row) != 0xC4) return false;
    }
    return true;
  };
  if (!line(2, 0xDA, 0xBF) || !line(19, 0xC3, 0xB4) || !line(24, 0xC0, 0xD9)) return false;
  // A box inside the frame is a dialog or another screen over the form.
  for (int row = 3; row <= 23; ++row) {
    if (row == 19) continue;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const std::uint8_t c = screen.CharAt(column, row);
      if (c == 0xDA || c == 0xBF || c == 0xC0 || c == 0xD9) return false;
    }
  }
  return true;
}

// The window, its events and what it shows. The program's thread does everything: events
// are taken while the program waits for a key or writes to the console.
struct WindowPc::Impl {
  // First: where SDL2 cannot be loaded, no Impl is made, and no destructor calls into it.
  const SdlLibrary& sdl = Sdl();
  WindowPc& pc;
  WindowSignals signals;
  int forcedScale = 0;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  bool fullScreenPhase = false;
  bool desktopFullScreen = false;
  int windowedWidth = 0;
  int windowedX = SDL_WINDOWPOS_CENTERED;
  int windowedY = SDL_WINDOWPOS_CENTERED;
  int windowedHeight = 0;
  std::deque<PcKey> keys;
  bool pressGaveKey = false;
  Clock::time_point epoch = Clock::now();

  // What stands in the texture, to draw only what changed.
  enum class Shown { kNothing, kText, kGraphics } shown = Shown::kNothing;
  const TextScreen* shownScreen = nullptr;
  TextScreenMemory shownMemory{};
  int shownCursorColumn = 0;
  int shownCursorRow = 0;
  std::uint16_t shownShape = 0;
  TextPhase shownPhase{};
  std::uint64_t shownGeneration = 0;
  bool windowChanged = true;
  ScreenPicture picture;
  std::vector<std::uint32_t> uploaded;

  // The console of start-up: a text screen of its own, so that the program's screen starts
  // as the program expects it.
  TextScreen consoleScreen;
  std::function<void()> onBreak;

  Impl(WindowPc& owner, WindowSignals watch, int scale) : pc(owner), signals(std::move(watch)), forcedScale(scale) {}

  std::string SdlError(const char* what) const { return std::string(what) + ": " + sdl.getError(); }

  ~Impl() {
    if (texture != nullptr) sdl.destroyTexture(texture);
    if (renderer != nullptr) sdl.destroyRenderer(renderer);
    if (window != nullptr) sdl.destroyWindow(window);
    sdl.quitSubSystem(SDL_INIT_VIDEO);
  }

  void Open() {
    // Signals stay with SignalWatch: SIGINT is Ctrl-Break, SIGTERM and SIGHUP end in order.
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.setHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    sdl.setHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The desktop's own driver only: where it fails, SDL would go on to drivers that show
    // nothing (offscreen). X11 serves Wayland desktops too; SDL_VIDEODRIVER still wins.
    const char* display = std::getenv("DISPLAY");
    sdl.setHint(SDL_HINT_VIDEODRIVER, display != nullptr && display[0] != '\0' ? "x11" : "wayland");
    if (sdl.initSubSystem(SDL_INIT_VIDEO) != 0) throw WindowUnavailable(SdlError("SDL cannot open a display"));
    SDL_Rect usable{0, 0, kMonitorWidthPx * 2, kMonitorHeightPx * 2 + 40};
    sdl.getDisplayUsableBounds(0, &usable);
    const int scale = InitialScale(usable.w, usable.h, forcedScale);
    if (const std::string line = ScaleDownLine(usable.w, usable.h, forcedScale); !line.empty()) {
      std::fprintf(stderr, "%s\n", line.c_str());
      forcedScale = scale;
    }
    window = sdl.createWindow("Dilumix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kMonitorWidthPx * scale,
                              kMonitorHeightPx * scale, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) throw WindowUnavailable(SdlError("no window"));
    sdl.setWindowMinimumSize(window, kMonitorWidthPx / 4, kMonitorHeightPx / 4);
    renderer = sdl.createRenderer(window, -1, 0);
    if (renderer == nullptr) throw WindowUnavailable(SdlError("no renderer"));
    sdl.startTextInput();
    consoleScreen.SetTextAttr(kConsoleAttr);
    consoleScreen.ClrScr();
    Show();
  }

  TextPhase PhaseNow() const {
    const auto halves = (Clock::now() - epoch) / kCursorHalfPeriod;
    return {halves % 2 == 0, halves % 4 < 2};
  }

  // A cursor that moved shows at once, for a whole half period: after a quick key it would
  // not be seen otherwise. Going back to the start of its on half leaves the characters'
  // blink as it is.
  void ShowCursorNow() {
    const auto now = Clock::now();
    const auto halves = (now - epoch) / kCursorHalfPeriod;
    epoch = now - (halves - halves % 2) * kCursorHalfPeriod;
  }

  std::chrono::milliseconds UntilNextPhase() const {
    const auto since = Clock::now() - epoch;
    const auto next = (since / kCursorHalfPeriod + 1) * kCursorHalfPeriod;
    return std::chrono::duration_cast<std::chrono::milliseconds>(next - since) + std::chrono::milliseconds(1);
  }

  void UseTexture(int width, int height) {
    if (texture != nullptr && width == textureWidth && height == textureHeight) return;
    if (texture != nullptr) sdl.destroyTexture(texture);
    texture = sdl.createTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth = width;
    textureHeight = height;
  }

  // False when the texture already shows the picture: a blink phase of a screen without a
  // cursor or blinking characters draws nothing new, and no frame goes to the desktop.
  bool Upload() {
    const bool sameSize = texture != nullptr && picture.widthPx == textureWidth && picture.heightPx == textureHeight;
    if (sameSize && picture.pixels == uploaded) return false;
    UseTexture(picture.widthPx, picture.heightPx);
    if (texture == nullptr) return false;
    sdl.updateTexture(texture, nullptr, picture.pixels.data(), picture.widthPx * 4);
    uploaded = picture.pixels;
    return true;
  }

  // Brings the window up to date with what the PC shows now.
  void Show() {
    bool changed = false;
    if (fullScreenPhase && pc.ShowsGraphics()) {
      const GraphicsAdapter& gfx = pc.Graphics();
      if (shown != Shown::kGraphics || gfx.Generation() != shownGeneration) {
        DrawFramebuffer(gfx.Screen(), gfx.DisplayPalette(), picture);
        shown = Shown::kGraphics;
        shownGeneration = gfx.Generation();
        changed = Upload();
      }
    } else {
      const TextScreen& screen = fullScreenPhase ? pc.Screen() : consoleScreen;
      const std::uint16_t shape = fullScreenPhase ? pc.CursorShape() : kUnderlineCursorShape;
      if (screen.CursorColumn() != shownCursorColumn || screen.CursorRow() != shownCursorRow) ShowCursorNow();
      const TextPhase phase = PhaseNow();
      if (shown != Shown::kText || shownScreen != &screen || screen.Memory() != shownMemory ||
          screen.CursorColumn() != shownCursorColumn || screen.CursorRow() != shownCursorRow || shape != shownShape ||
          phase.cursorOn != shownPhase.cursorOn || phase.blinkOn != shownPhase.blinkOn) {
        DrawTextScreen(screen, shape, phase, picture);
        shown = Shown::kText;
        shownScreen = &screen;
        shownMemory = screen.Memory();
        shownCursorColumn = screen.CursorColumn();
        shownCursorRow = screen.CursorRow();
        shownShape = shape;
        shownPhase = phase;
        changed = Upload();
      }
    }
    if (!changed && !windowChanged) return;
    windowChanged = false;
    int width = 0;
    int height = 0;
    sdl.getRendererOutputSize(renderer, &width, &height);
    const PictureArea area = PlacePicture(width, height, forcedScale);
    const SDL_Rect target{area.x, area.y, area.widthPx, area.heightPx};
    sdl.setRenderDrawColor(renderer, 0, 0, 0, 255);
    sdl.renderClear(renderer);
    sdl.renderCopy(renderer, texture, nullptr, &target);
    sdl.renderPresent(renderer);
  }

  // Without a window manager no one makes the window full screen: SDL would take the
  // desktop's size for the window's and draw the picture off its real size (black, or cut).
  // So the window is first made borderless and as large as its display by the program itself,
  // which a window manager takes as a request and X alone carries out, and then asked for
  // full screen; back, its frame, place and size are set again.
  void ToggleFullScreen() {
    desktopFullScreen = !desktopFullScreen;
    if (desktopFullScreen) {
      sdl.getWindowSize(window, &windowedWidth, &windowedHeight);
      sdl.getWindowPosition(window, &windowedX, &windowedY);
      SDL_Rect bounds{0, 0, 0, 0};
      const int display = sdl.getWindowDisplayIndex(window);
      if (sdl.getDisplayBounds(display < 0 ? 0 : display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        sdl.setWindowBordered(window, SDL_FALSE);
        sdl.setWindowPosition(window, bounds.x, bounds.y);
        sdl.setWindowSize(window, bounds.w, bounds.h);
      }
      sdl.setWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      sdl.setWindowFullscreen(window, 0);
      sdl.setWindowBordered(window, SDL_TRUE);
      sdl.setWindowSize(window, windowedWidth, windowedHeight);
      sdl.setWindowPosition(window, windowedX, windowedY);
    }
    windowChanged = true;
  }

  // The window's close button: on the main form the Esc that asks before leaving, elsewhere
  // the end SIGHUP brings.
  void Closed() {
    if (fullScreenPhase && !pc.ShowsGraphics() && LooksLikeMainForm(pc.Screen())) {
      keys.push_back(PcKey::Char(0x1B));
      return;
    }
    signals.hangUp();
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: Closed(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          windowChanged = true;
        }
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode key = e.key.keysym.sym;
        const std::uint16_t mod = e.key.keysym.mod;
        pressGaveKey = false;
        if (IsFullScreenToggle(key, mod)) {
          if (e.key.repeat == 0) ToggleFullScreen();
          pressGaveKey = true;
          break;
        }
        if (const auto pcKey = PcKeyOfPress(key, mod)) {
          keys.push_back(*pcKey);
          pressGaveKey = TextFollowsPress(mod);
        }
        break;
      }
      case SDL_TEXTINPUT:
        if (pressGaveKey) {
          pressGaveKey = false;
          break;
        }
        for (const PcKey& k : PcKeysOfText(e.text.text)) keys.push_back(k);
        break;
      default: break;
    }
  }

  void CheckSignals() {
    if (signals.takeBreak && signals.takeBreak()) keys.push_back(PcKey::Break());
    if (signals.checkTermination) signals.checkTermination();
  }

  // Takes the events there are, waiting up to `waitMs` for the first.
  void Pump(int waitMs) {
    SDL_Event e;
    if (sdl.waitEventTimeout(&e, waitMs) != 0) {
      Handle(e);
      while (sdl.pollEvent(&e) != 0) Handle(e);
    }
    CheckSignals();
  }

  // Waits for the next key, keeping the window drawn, the cursor blinking and signals heard.
  PcKey NextKey() {
    for (;;) {
      if (!keys.empty()) {
        const PcKey key = keys.front();
        keys.pop_front();
        return key;
      }
      Show();
      // Signals are looked at least ten times a second; SDL cannot wait on their descriptor.
      const bool blinking = shown == Shown::kText;
      const int wait = blinking ? static_cast<int>(std::min<long long>(UntilNextPhase().count(), 100)) : 100;
      Pump(wait);
    }
  }

  // Console output: the start of the next line, scrolling at the bottom.
  void NewLine() {
    TextScreen& s = consoleScreen;
    if (s.CursorRow() < kScreenRows) {
      s.GotoXY(1, s.CursorRow() + 1);
      return;
    }
    TextScreenMemory& m = s.Memory();
    const std::size_t line = 2 * std::size_t{kScreenColumns};
    std::memmove(m.data(), m.data() + line, m.size() - line);
    for (std::size_t i = m.size() - line; i < m.size(); i += 2) {
      m[i] = ' ';
      m[i + 1] = kConsoleAttr;
    }
    s.GotoXY(1, kScreenRows);
  }
};

// The line console on the window's text screen, as DOS wrote it there.
class WindowPc::WindowLineConsole : public LineConsole {
 public:
  WindowLineConsole(WindowPc::Impl& impl, std::function<void()> beforeUse)
      : impl_(impl), beforeUse_(std::move(beforeUse)) {}

  void Write(std::string_view text) override {
    WindowPc::Impl& w = Use();
    w.consoleScreen.Write(text);
    w.Show();
  }
  void EndLine() override {
    WindowPc::Impl& w = Use();
    w.NewLine();
    w.Show();
  }
  // Bytes as the terminal gives them: a national letter of a file name as UTF-8.
  std::string ReadLine(std::size_t maxChars) override {
    WindowPc::Impl& w = Use();
    std::string line;
    std::string shown;
    for (;;) {
      const PcKey key = NextKey(w);
      if (key.kind != PcKey::Kind::kCharacter) continue;
      if (key.code == 0x0D) {
        w.NewLine();
        w.Show();
        return line;
      }
      if (key.code == 0x08) {
        if (shown.empty()) continue;
        const std::string last = Cp437ToUtf8(shown.substr(shown.size() - 1));
        shown.pop_back();
        line.resize(line.size() - last.size());
        TextScreen& s = w.consoleScreen;
        if (s.CursorColumn() > 1) {
          s.GotoXY(s.CursorColumn() - 1, s.CursorRow());
          s.Write(" ");
          s.GotoXY(s.CursorColumn() - 1, s.CursorRow());
        }
        continue;
      }
      if (key.code < 0x20) continue;
      const std::string bytes = Cp437ToUtf8(std::string(1, static_cast<char>(key.code)));
      if (line.size() + bytes.size() > maxChars) continue;
      line += bytes;
      shown.push_back(static_cast<char>(key.code));
      w.consoleScreen.Write(std::string(1, static_cast<char>(key.code)));
    }
  }
  char ReadKey() override {
    WindowPc::Impl& w = Use();
    for (;;) {
      const PcKey key = NextKey(w);
      if (key.kind == PcKey::Kind::kCharacter) return static_cast<char>(key.code);
    }
  }

 private:
  WindowPc::Impl& Use() {
    if (beforeUse_) beforeUse_();
    WindowPc::Impl& w = impl_;
    w.CheckSignals();
    return w;
  }
  PcKey NextKey(WindowPc::Impl& w) {
    const PcKey key = w.NextKey();
    if (key.kind == PcKey::Kind::kBreak && w.onBreak) w.onBreak();
    return key;
  }

  WindowPc::Impl& impl_;
  std::function<void()> beforeUse_;
};

WindowPc::WindowPc(WindowSignals signals, int forcedScale)
    : impl_(std::make_unique<Impl>(*this, std::move(signals), forcedScale)) {
  impl_->Open();
  impl_->onBreak = [this] { EndByBreak(); };
  console_ = std::make_unique<WindowLineConsole>(*impl_, [this] { EndFullScreen(); });
  Screen().SetOutputHook([this] {
    const WindowSignals& s = impl_->signals;
    if (s.takeBreak && s.takeBreak()) EndByBreak();
    if (s.checkTermination) s.checkTermination();
  });
}

WindowPc::~WindowPc() = default;

LineConsole& WindowPc::Console() { return *console_; }

void WindowPc::BeginFullScreen() { impl_->fullScreenPhase = true; }

void WindowPc::EndFullScreen() {
  if (!impl_->fullScreenPhase) return;
  impl_->fullScreenPhase = false;
  impl_->Show();
}

void WindowPc::Present() { impl_->Show(); }

PcKey WindowPc::WaitKey() { return impl_->NextKey(); }

bool WindowPc::KeyWaiting() {
  if (impl_->keys.empty()) impl_->Pump(0);
  return !impl_->keys.empty();
}

void WindowPc::DiscardTypeahead() {
  impl_->sdl.pumpEvents();
  impl_->sdl.flushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  impl_->keys.clear();
}

}  // namespace dlx
