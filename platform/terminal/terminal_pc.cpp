#include "platform/terminal/terminal_pc.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "core/system/program_exit.h"
#include "core/text/cp437.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/pc_palette.h"
#include "platform/terminal/signal_watch.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_picture.h"
#include "platform/terminal/terminal_query.h"
#include "platform/terminal/window_size.h"

namespace dlx {

namespace {

struct TerminalSize {
  int widthCells = 0;
  int heightCells = 0;
};

TerminalCells QueryCells(const std::optional<TerminalAnswers>& answers, PictureMode mode) {
  winsize ws{};
  const TerminalAnswers said = answers.value_or(TerminalAnswers{});
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
    return MeasureCells(COLS, LINES, 0, 0, said, mode);
  }
  return MeasureCells(ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel, said, mode);
}

// How long the first screen waits for the answers; a terminal ends the wait at once with its
// device attributes. Answers that come later, over a slow link, are still taken when they
// come (and the picture drawn again with them): the wait only keeps the first screen from
// showing a guess where the terminal answers quickly.
constexpr auto kAnswerWait = std::chrono::milliseconds(50);

bool EnvIs(const char* name, std::initializer_list<const char*> values) {
  const char* value = std::getenv(name);
  if (value == nullptr) return false;
  for (const char* v : values) {
    if (std::strcmp(value, v) == 0) return true;
  }
  return false;
}

std::optional<TerminalSize> QuerySize() {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
  return TerminalSize{ws.ws_col, ws.ws_row};
}

// The colours terminfo gives the terminal named by TERM; -1 when it is unknown.
int TerminfoColours() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return -1;
  const int colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  return colours;
}

bool NoColorRequested() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

const char* TerminfoString(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return s == nullptr || reinterpret_cast<std::intptr_t>(s) == -1 ? nullptr : s;
}

// clang-format off
struct NamedKey { const char* capability; std::uint8_t scan; };
constexpr NamedKey kTerminfoKeys[] = {
  {"kf1", scan::kF1}, {"kf2", scan::kF2}, {"kf3", scan::kF3}, {"kf4", scan::kF4}, {"kf5", scan::kF5},
  {"kf6", scan::kF6}, {"kf7", scan::kF7}, {"kf8", scan::kF8}, {"kf9", scan::kF9}, {"kf10", scan::kF10},
  {"kf11", scan::kF11}, {"kf12", scan::kF12}, {"kcuu1", scan::kUp}, {"kcud1", scan::kDown},
  {"kcub1", scan::kLeft}, {"kcuf1", scan::kRight}, {"khome", scan::kHome}, {"kend", scan::kEnd},
  {"kpp", scan::kPgUp}, {"knp", scan::kPgDn}, {"kich1", scan::kInsert}, {"kdch1", scan::kDelete},
  {"kcbt", scan::kShiftTab},
};
// clang-format on

// The scheduler tends to start a new thread on its creator's processor, where it would wait
// for the main thread instead of working beside it.
void KeepOffThisProcessor(std::jthread& thread) {
  cpu_set_t others;
  const int here = sched_getcpu();
  if (here < 0 || sched_getaffinity(0, sizeof others, &others) != 0) return;
  CPU_CLR(static_cast<std::size_t>(here), &others);
  if (CPU_COUNT(&others) > 0) pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
}

// Work done ahead on a helper thread, or not at all when the program ends before the thread
// gets to it. Signals stay with the main thread, which SignalWatch wakes.
std::jthread Ahead(void (*work)()) {
  const sigset_t others = SignalWatch::ForTheMainThread();
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &others, &before);
  std::jthread thread([work](const std::stop_token& end) {
    if (!end.stop_requested()) work();
  });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  KeepOffThisProcessor(thread);
  return thread;
}

}  // namespace

struct TerminalPc::Impl {
  SignalWatch& signals = SignalWatch::Install();
  // On a second core while start-up reads its files, ready by the first graphics screen.
  std::jthread pictureSetUp;
  TerminalLineConsole console{signals};
  std::uint16_t startMode = kTextModeCo80;
  bool monochrome = false;

  SCREEN* screen = nullptr;
  bool active = false;
  int colours = 0;
  bool haveCursorStyle = false;
  TextScreenMemory shown{};
  bool shownValid = false;
  std::uint16_t shownShape = 0;
  bool shownShapeValid = false;
  bool graphicsShown = false;
  std::uint64_t shownGeneration = 0;
  std::unique_ptr<TerminalPicture> picture;  // made at the first graphics screen
  std::optional<ScreenRgb> filled;           // the window's colour around the picture, once filled
  bool asked = false;
  std::optional<TerminalAnswers> answers;  // none where the terminal could not be asked
  const QueryChoice queries = ChooseQueries(environ);
  // The answers to the last questions, until the device attributes end them, whenever they
  // come; `lateRound` once the wait for them is over.
  enum class Round : std::uint8_t { kNone, kFirst, kResize };
  Round round = Round::kNone;
  bool lateRound = false;
  TerminalAnswerParser roundAnswers;
  std::chrono::steady_clock::time_point askedAt;
  std::map<std::pair<int, int>, short> pairs;
  const std::array<int, 16> xterm256 = [] {
    std::array<int, 16> table{};
    for (int c = 0; c < 16; ++c) table[static_cast<std::size_t>(c)] = NearestXterm256(c);
    return table;
  }();
  short nextPair = 1;

  std::vector<KeySequence> extras;
  KeyDecoder decoder;
  std::deque<PcKey> keys;
  bool windowChecked = false;
  bool tooSmall = false;  // the full screen waits for a larger window
  bool leftWhileSmall = false;
  std::string leftAtStart;  // the line for the user who left before the first screen

  bool Open() {
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return false;
    set_term(screen);
    if (TerminfoString("cup") == nullptr) return false;  // a terminal that cannot place text
    raw();  // Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Z arrive as the keys the PC gave them
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // keys are decoded by KeyDecoder, from the raw bytes
    typeahead(-1);          // a screen update is never cut short for waiting keys
    colours = monochrome || !has_colors() ? 0 : (start_color() == OK ? COLORS : 0);
    // The terminal beside and below the 80 x 25 screen keeps its own colours, and the reset
    // ncurses sends after every update is the shorter one.
    if (colours > 0) use_default_colors();
    haveCursorStyle = TerminfoString("Ss") != nullptr;
    for (const NamedKey& k : kTerminfoKeys) {
      if (const char* s = TerminfoString(k.capability)) extras.push_back({s, PcKey::Extended(k.scan)});
    }
    decoder = KeyDecoder(extras);
    return true;
  }

  // What endwin would send, for a fault that leaves no time for it.
  static std::string FullScreenExit() {
    std::string bytes;
    for (const char* name : {"sgr0", "cnorm", "Se", "rmcup"}) {
      if (const char* s = TerminfoString(name)) bytes += s;
    }
    return bytes;
  }

  short PairFor(int fg, int bg) {
    const auto key = std::make_pair(fg, bg);
    if (const auto it = pairs.find(key); it != pairs.end()) return it->second;
    if (nextPair >= COLOR_PAIRS) return 0;
    const short pair = nextPair++;
    init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
    pairs.emplace(key, pair);
    return pair;
  }

  void Cell(int row, int column, std::uint8_t character, std::uint8_t attr) {
    attr_t a = (attr & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    char32_t glyph = Cp437ToUnicode(character);
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    if (colours < 8) {
      const MonoLook look = MonochromeLook(attr);
      if (look.blank) glyph = U' ';
      if (look.bold) a |= A_BOLD;
      if (look.underline) a |= A_UNDERLINE;
      if (look.reverse) a |= A_REVERSE;
    } else if (colours >= 256) {
      pair = PairFor(xterm256[static_cast<std::size_t>(fg)], xterm256[static_cast<std::size_t>(bg)]);
    } else if (colours >= 16) {
      pair = PairFor(AnsiColour(fg), AnsiColour(bg));
    } else {
      pair = PairFor(AnsiColour(fg) & 7, AnsiColour(bg) & 7);
      if (fg & 8) a |= A_BOLD;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t cell{};
    setcchar(&cell, text, a, pair, nullptr);
    mvadd_wch(row, column, &cell);
  }

  void ShowCursorShape(std::uint16_t shape) {
    if (shownShapeValid && shape == shownShape) return;
    shownShape = shape;
    shownShapeValid = true;
    if (CursorShapeHidden(shape)) {
      curs_set(0);
      return;
    }
    // Scan lines from 5 on are the thin cursor at the bottom of the cell.
    const bool underline = ((shape >> 8) & 0x1F) >= 5;
    if (haveCursorStyle) {
      curs_set(1);
      putp(tparm(const_cast<char*>(TerminfoString("Ss")), underline ? 3 : 1));
    } else {
      curs_set(underline ? 1 : 2);
    }
  }

  // What the display shows is decided at each update, so graphics mode and the text screen
  // switch exactly when the adapter's mode does.
  void Present(const EmulatedPc& pc) {
    if (!active || tooSmall) return;
    if (pc.ShowsGraphics()) {
      PresentGraphics(pc.Graphics());
      return;
    }
    if (graphicsShown) LeaveGraphicsDisplay();
    PresentText(pc.Screen(), pc.CursorShape());
  }

  void PresentGraphics(const GraphicsAdapter& gfx) {
    if (graphicsShown && gfx.Generation() == shownGeneration) return;
    if (!graphicsShown) {
      curs_set(0);
      shownShapeValid = false;
    }
    if (!graphicsShown) {
      // Blank, with the cursor at the top left where the picture's bytes leave it, so that
      // ncurses' idea of the terminal stays true.
      move(0, 0);
      erase();
      refresh();
      filled.reset();
    }
    graphicsShown = true;
    shownGeneration = gfx.Generation();
    if (!picture) {
      picture =
          std::make_unique<TerminalPicture>(DetectPictureMode(environ, answers), Depth(), DetectLineCells(environ));
    }
    std::string bytes;
    if (const ScreenRgb background = gfx.DisplayPalette()[0]; filled != background) {
      bytes = WindowFill(background, Depth(), picture->Mode());
      filled = background;
    }
    bytes += picture->Encode(gfx.Screen(), gfx.DisplayPalette(), QueryCells(answers, picture->Mode()), gfx.Texts());
    std::fflush(stdout);
    WriteAll(bytes);
  }

  // Sends `request` and reads the answers until the device attributes come or the wait is
  // over; keys typed meanwhile go on, in order. The round stays open for answers that come
  // later.
  bool Ask(std::string_view request, Round kind) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
    WriteAll(request);
    round = kind;
    lateRound = false;
    roundAnswers = TerminalAnswerParser();
    askedAt = std::chrono::steady_clock::now();
    const auto end = askedAt + kAnswerWait;
    // Read as it comes, not a byte a call: whatever follows the last answer is typed keys.
    std::array<char, 256> chunk{};
    std::vector<PcKey> decoded;
    while (round != Round::kNone) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (left <= 0 || ::poll(&input, 1, static_cast<int>(left)) <= 0) break;
      const ssize_t n = ::read(STDIN_FILENO, chunk.data(), chunk.size());
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) Decode(static_cast<std::uint8_t>(chunk[static_cast<std::size_t>(i)]), decoded);
    }
    Keep(decoded);
    if (round == Round::kFirst) answers = roundAnswers.Answers();  // what came so far
    lateRound = round != Round::kNone;
    return true;
  }

  // Every byte from the terminal: keys for the PC, answers for the round.
  void Decode(std::uint8_t byte, std::vector<PcKey>& decoded) {
    decoder.Add(byte, decoded);
    if (round == Round::kNone) return;
    std::string notAnAnswer;
    for (const char c : decoder.TakeReports()) {
      roundAnswers.Add(static_cast<std::uint8_t>(c), notAnAnswer);
      if (roundAnswers.Done()) EndRound();
    }
  }

  void EndRound() {
    const Round ended = std::exchange(round, Round::kNone);
    answers = ended == Round::kFirst ? roundAnswers.Answers() : AfterResize(*answers, roundAnswers.Answers());
    if (lateRound) DrawAgainWithTheAnswers();
  }

  // Late answers may choose another mode or size: the picture is made anew at the next update.
  void DrawAgainWithTheAnswers() {
    if (picture && graphicsShown) WriteAll(picture->Remove());
    picture.reset();
    graphicsShown = false;
  }

  // A program left right after its questions would leave their late answers to the shell,
  // which takes them for typed text: they are waited for a moment and dropped.
  void TakeLateAnswersBeforeLeaving() {
    constexpr auto kLongestLateAnswer = std::chrono::seconds(1);
    termios saved{};
    if (round == Round::kNone || !::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved) != 0) return;
    // Byte by byte and unseen, as the line discipline would hold them for the shell.
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
    std::vector<PcKey> dropped;
    while (round != Round::kNone) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(askedAt + kLongestLateAnswer - std::chrono::steady_clock::now());
      std::uint8_t byte = 0;
      if (left.count() <= 0 ||
          WaitForByte(STDIN_FILENO, -1, static_cast<int>(left.count()), byte) != InputWait::kByte) {
        break;
      }
      Decode(byte, dropped);
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }

  void AskOnce() {
    if (asked) return;
    asked = true;
    if (!Ask(TerminalQueryRequest(queries), Round::kFirst)) answers.reset();
  }

  // A resize may change the text area, with the font the cells, and in xterm the largest
  // sixel image, which is its window's size.
  void AskAgainAfterResizing() {
    // A first round still open has not said what a resize would change.
    if (round != Round::kFirst && answers && AskAgainAfterResize(*answers)) Ask(ResizeRequest(queries), Round::kResize);
  }

  static void WriteAll(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }

  ColourDepth Depth() const {
    if (colours < 8) return ColourDepth::kNone;
    if (EnvIs("COLORTERM", {"truecolor", "24bit"}) || tigetflag(const_cast<char*>("RGB")) > 0 ||
        tigetflag(const_cast<char*>("Tc")) > 0) {
      return ColourDepth::kTrueColour;
    }
    return colours >= 256 ? ColourDepth::k256 : ColourDepth::k16;
  }

  // The text screen comes back whole: neither ncurses' idea of the terminal nor ours holds.
  void LeaveGraphicsDisplay() {
    graphicsShown = false;
    shownValid = false;
    if (picture) WriteAll(picture->Remove());
    clearok(curscr, TRUE);
  }

  void PresentText(const TextScreen& text, std::uint16_t shape) {
    if (!shownValid) erase();
    const TextScreenMemory& memory = text.Memory();
    for (int row = 0; row < kScreenRows && row < LINES; ++row) {
      for (int column = 0; column < kScreenColumns && column < COLS; ++column) {
        const std::size_t at = 2 * static_cast<std::size_t>(row * kScreenColumns + column);
        if (shownValid && memory[at] == shown[at] && memory[at + 1] == shown[at + 1]) continue;
        Cell(row, column, memory[at], memory[at + 1]);
      }
    }
    shown = memory;
    shownValid = true;
    move(text.CursorRow() - 1, text.CursorColumn() - 1);
    ShowCursorShape(shape);
    refresh();
    std::fflush(stdout);
  }

  void Resize() {
    const auto size = QuerySize();
    if (size) resizeterm(size->heightCells, size->widthCells);
    const bool small = size && WindowTooSmall(size->widthCells, size->heightCells);
    if (small && !tooSmall) WriteAll(GrowWindowRequest(size->widthCells, size->heightCells));
    if (small && graphicsShown && picture) WriteAll(picture->Remove());
    tooSmall = small;
    shownValid = false;
    graphicsShown = false;  // the picture is drawn again for the new size
    clearok(curscr, TRUE);
    if (tooSmall) {
      erase();
      attrset(A_NORMAL);
      curs_set(0);
      shownShapeValid = false;
      int row = 0;
      for (const std::string& line : WindowSizeLines(size->widthCells, size->heightCells)) {
        mvaddstr(row++, 0, line.c_str());
      }
      refresh();
    }
  }

  // Keys typed while the window is too small are dropped: the user cannot see what they do.
  // Ctrl-C still breaks off, and Esc leaves, as before the first screen.
  void Keep(const std::vector<PcKey>& decoded) {
    for (const PcKey& key : decoded) {
      if (!tooSmall || key.kind == PcKey::Kind::kBreak) keys.push_back(key);
      if (tooSmall && key == PcKey::Char(0x1B)) leftWhileSmall = true;
    }
  }

  // Esc on the message of a running screen: the program ends as when the terminal is closed,
  // the joint kept, with the line that says what the window needs.
  void LeaveIfAsked() {
    if (!leftWhileSmall) return;
    const TerminalSize size = QuerySize().value_or(TerminalSize{});
    throw ConsoleInputEnded(WindowLeftLine(size.widthCells, size.heightCells));
  }

  void ReadAvailable() {
    std::vector<PcKey> decoded;
    std::uint8_t byte = 0;
    while (WaitForByte(STDIN_FILENO, -1, 0, byte) == InputWait::kByte) Decode(byte, decoded);
    Keep(decoded);
  }

  enum class WindowWait { kLargeEnough, kLeave, kBreak };

  // Before the first full screen, on the plain console: the terminal is asked to grow, and
  // if it does not within a moment, the message waits on the alternate screen, so that the
  // start-up lines stay as they were.
  WindowWait WaitForWindowAtStart() {
    auto size = ::isatty(STDOUT_FILENO) ? QuerySize() : std::nullopt;
    if (!size || !WindowTooSmall(size->widthCells, size->heightCells)) return WindowWait::kLargeEnough;
    WriteAll(GrowWindowRequest(size->widthCells, size->heightCells));
    struct Scope {
      termios saved{};
      bool raw = false;
      bool message = false;
      Scope() {
        if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
        termios changed = saved;
        changed.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        changed.c_cc[VMIN] = 1;
        changed.c_cc[VTIME] = 0;
        raw = ::tcsetattr(STDIN_FILENO, TCSANOW, &changed) == 0;
      }
      ~Scope() {
        if (message) WriteAll("\x1B[?1049l");
        if (raw) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
      }
      Scope(const Scope&) = delete;
      Scope& operator=(const Scope&) = delete;
    } scope;
    const auto show = [&] {
      if (!scope.message) WriteAll("\x1B[?1049h");
      scope.message = true;
      std::string text = "\x1B[H\x1B[2J";
      for (const std::string& line : WindowSizeLines(size->widthCells, size->heightCells)) text += line + "\r\n";
      WriteAll(text);
    };
    // Long enough for a terminal that honours the request to report its new size.
    constexpr int kGrowWaitMs = 150;
    KeyDecoder keysMeanwhile;
    std::vector<PcKey> decoded;
    for (;;) {
      size = QuerySize();
      if (!size || !WindowTooSmall(size->widthCells, size->heightCells)) return WindowWait::kLargeEnough;
      const int timeout = !scope.message ? kGrowWaitMs : keysMeanwhile.Pending() ? kEscapeDelayMs : -1;
      std::uint8_t byte = 0;
      switch (WaitForByte(STDIN_FILENO, signals.WakeDescriptor(), timeout, byte)) {
        case InputWait::kSignal:
          signals.Drain();
          if (signals.TakeBreak()) return WindowWait::kBreak;
          signals.CheckTermination();
          if (signals.TakeResize() && scope.message) {
            size = QuerySize();
            if (size && WindowTooSmall(size->widthCells, size->heightCells)) show();
          }
          continue;
        case InputWait::kTimeout:
          if (!scope.message) show();
          keysMeanwhile.Timeout(decoded);
          break;
        case InputWait::kEnded: return WindowWait::kLeave;
        case InputWait::kByte: keysMeanwhile.Add(byte, decoded); break;
      }
      for (const PcKey& key : decoded) {
        if (key.kind == PcKey::Kind::kBreak) return WindowWait::kBreak;
        if (key.kind == PcKey::Kind::kCharacter && key.code == 0x1B) {
          leftAtStart = WindowLeftLine(size->widthCells, size->heightCells);
          return WindowWait::kLeave;
        }
      }
      decoded.clear();
    }
  }
};

void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

TerminalPc::TerminalPc() : impl_(std::make_unique<Impl>()) {
  const int colours = ::isatty(STDOUT_FILENO) ? TerminfoColours() : 8;
  impl_->monochrome = NoColorRequested() || colours < 8;
  impl_->startMode = impl_->monochrome ? kTextModeBw80 : kTextModeCo80;
  impl_->console.SetBeforeUse([this] { EndFullScreen(); });
  impl_->console.SetOnBreak([this] { EndByBreak(); });
  Screen().SetOutputHook([this] {
    if (impl_->signals.TakeBreak()) EndByBreak();
    impl_->signals.CheckTermination();
  });
}

TerminalPc::~TerminalPc() {
  EndFullScreen();
  impl_->TakeLateAnswersBeforeLeaving();
  if (impl_->screen != nullptr) delscreen(impl_->screen);
}

// A window too small for 80 x 25 is waited for here, once; leaving instead is the 40-column
// mode, which the program refuses.
std::uint16_t TerminalPc::StartTextMode() const {
  Impl& t = *impl_;
  if (t.windowChecked || t.active) return t.startMode;  // the full screen waits on its own
  t.windowChecked = true;
  switch (t.WaitForWindowAtStart()) {
    case Impl::WindowWait::kLargeEnough: break;
    case Impl::WindowWait::kLeave: t.startMode = t.monochrome ? kTextModeBw40 : kTextModeCo40; break;
    case Impl::WindowWait::kBreak: const_cast<TerminalPc*>(this)->EndByBreak();
  }
  return t.startMode;
}

LineConsole& TerminalPc::Console() { return impl_->console; }

void TerminalPc::BeginFullScreen() {
  if (impl_->active) return;
  if (impl_->screen == nullptr && !impl_->Open()) {
    if (impl_->screen != nullptr) {
      endwin();
      delscreen(impl_->screen);
      impl_->screen = nullptr;
    }
    impl_->console.WriteLine("Error: this terminal cannot show the full screen (is TERM set?).");
    throw ProgramExit(1);
  }
  if (impl_->screen != nullptr) reset_prog_mode();
  SignalWatch::SetFullScreenExit(Impl::FullScreenExit());
  impl_->active = true;
  impl_->shownValid = false;
  impl_->shownShapeValid = false;
  impl_->graphicsShown = false;
  impl_->AskOnce();
  impl_->Resize();
}

void TerminalPc::EndFullScreen() {
  if (!impl_->active) return;
  if (impl_->graphicsShown) impl_->LeaveGraphicsDisplay();
  impl_->active = false;
  SignalWatch::SetFullScreenExit({});
  if (const char* reset = TerminfoString("Se")) putp(reset);
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

void TerminalPc::Present() { impl_->Present(*this); }

void TerminalPc::ExpectGraphics() {
  if (!impl_->pictureSetUp.joinable()) impl_->pictureSetUp = Ahead(PrepareSymbolPictures);
}

PcKey TerminalPc::WaitKey() {
  Impl& t = *impl_;
  std::vector<PcKey> decoded;
  for (;;) {
    if (!t.keys.empty()) {
      const PcKey key = t.keys.front();
      t.keys.pop_front();
      return key;
    }
    t.Present(*this);
    std::uint8_t byte = 0;
    switch (WaitForByte(STDIN_FILENO, t.signals.WakeDescriptor(), t.decoder.Pending() ? kEscapeDelayMs : -1, byte)) {
      case InputWait::kSignal:
        t.signals.Drain();
        if (t.signals.TakeBreak()) return PcKey::Break();
        t.signals.CheckTermination();
        if (t.signals.TakeResize()) {
          t.AskAgainAfterResizing();
          t.Resize();
        }
        continue;
      case InputWait::kTimeout: t.decoder.Timeout(decoded); break;
      case InputWait::kEnded:
        t.decoder.Flush(decoded);
        if (decoded.empty()) throw ConsoleInputEnded();
        break;
      case InputWait::kByte: t.Decode(byte, decoded); break;
    }
    t.Keep(decoded);
    decoded.clear();
    t.LeaveIfAsked();
  }
}

std::string TerminalPc::NarrowTextModeLine() const { return impl_->leftAtStart; }

void TerminalPc::CheckBreak() {
  Impl& t = *impl_;
  // On the raw full screen Ctrl-C is a typed byte, not a signal.
  if (t.active) t.ReadAvailable();
  const bool typed = std::ranges::any_of(t.keys, [](const PcKey& k) { return k.kind == PcKey::Kind::kBreak; });
  if (t.signals.TakeBreak() || typed) EndByBreak();
  t.signals.CheckTermination();
}

bool TerminalPc::KeyWaiting() {
  if (impl_->keys.empty()) impl_->ReadAvailable();
  return !impl_->keys.empty();
}

void TerminalPc::DiscardTypeahead() {
  impl_->keys.clear();
  impl_->decoder = KeyDecoder(impl_->extras);
  impl_->console.DiscardTypeahead();
}

}  // namespace dlx
