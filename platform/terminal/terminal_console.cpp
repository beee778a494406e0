/*
 * Moves console lines and keys straight through standard input and output, turning program text
 * into UTF-8 on the way out. Each public read or write first runs the before-use hook, then checks
 * the signals, so a pending break or end request is acted on before any byte moves. Keys decoded
 * but not yet returned wait in a queue, which reading a line empties.
 */
#include "platform/terminal/terminal_console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/text/cp437.h"
#include "platform/terminal/signal_watch.h"
#include "platform/terminal/terminal_input.h"

namespace dlx {

namespace {

// Canonical mode with the given local flags changed for the life of the object.
class TermiosScope {
 public:
  TermiosScope(bool active, tcflag_t clear) {
    active_ = active && ::tcgetattr(STDIN_FILENO, &saved_) == 0;
    if (!active_) return;
    termios changed = saved_;
    changed.c_lflag &= ~clear;
    changed.c_cc[VMIN] = 1;
    changed.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &changed);
  }
  ~TermiosScope() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  TermiosScope(const TermiosScope&) = delete;
  TermiosScope& operator=(const TermiosScope&) = delete;

 private:
  bool active_ = false;
  termios saved_{};
};

}  // namespace

TerminalLineConsole::TerminalLineConsole(SignalWatch& signals)
    : signals_(signals), inputIsTerminal_(::isatty(STDIN_FILENO) == 1) {
  // The terminal would echo ^C itself; the program writes it, as DOS did.
  termios t{};
  if (inputIsTerminal_ && ::tcgetattr(STDIN_FILENO, &t) == 0 && (t.c_lflag & ECHOCTL)) {
    t.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
    restoreEchoCtl_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0;
  }
}

TerminalLineConsole::~TerminalLineConsole() {
  termios t{};
  // Reads the modes afresh and sets just this flag, so other changes made since the constructor
  // survive.
  if (restoreEchoCtl_ && ::tcgetattr(STDIN_FILENO, &t) == 0) {
    t.c_lflag |= ECHOCTL;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
  }
}

void TerminalLineConsole::CheckSignals() {
  // The handler sets its flag before it writes the wake byte, so the drain must come first: a
  // signal that lands after it leaves a byte for the next wait, while draining last could swallow
  // that byte with its flag still unseen.
  signals_.Drain();
  if (signals_.TakeBreak() && onBreak_) onBreak_();
  signals_.CheckTermination();
}

void TerminalLineConsole::WriteRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nobody reads the console any more; the run goes on as it would
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TerminalLineConsole::Write(std::string_view text) {
  if (beforeUse_) beforeUse_();
  CheckSignals();
  WriteRaw(Cp437ToUtf8(text));
}

void TerminalLineConsole::EndLine() {
  if (beforeUse_) beforeUse_();
  CheckSignals();
  WriteRaw("\n");
}

void TerminalLineConsole::DiscardTypeahead() {
  keys_.clear();
  if (inputIsTerminal_) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

std::string TerminalLineConsole::ReadLine(std::size_t maxChars) {
  if (beforeUse_) beforeUse_();
  CheckSignals();
  keys_.clear();
  std::string line;
  bool any = false;
  for (;;) {
    std::uint8_t byte = 0;
    switch (WaitForByte(STDIN_FILENO, signals_.WakeDescriptor(), -1, byte)) {
      case InputWait::kSignal: CheckSignals(); continue;
      case InputWait::kTimeout: continue;
      case InputWait::kEnded:
        // Input that stops without a newline still gives its last line: "abc" and then the end
        // returns "abc", and the next call throws.
        if (!any) throw ConsoleInputEnded();
        return line;
      case InputWait::kByte: break;
    }
    any = true;
    if (byte == '\n') return line;
    if (byte == '\r') continue;
    if (byte == 0x03 && !inputIsTerminal_) {  // Ctrl-C in piped input
      if (onBreak_) onBreak_();
      continue;
    }
    // Characters past the limit are read and dropped up to the newline, so they cannot spill into
    // the next line: with a limit of 3, "abcdef" gives "abc".
    if (line.size() < maxChars) line.push_back(static_cast<char>(byte));
  }
}

char TerminalLineConsole::ReadKey() {
  if (beforeUse_) beforeUse_();
  CheckSignals();
  // ISIG is left as it was, so Ctrl-C can still arrive as a signal; the destructor puts the modes
  // back even when CheckSignals throws.
  const TermiosScope raw(inputIsTerminal_, static_cast<tcflag_t>(ICANON | ECHO));
  KeyDecoder decoder;
  std::vector<PcKey> out;
  for (;;) {
    while (!keys_.empty()) {
      const PcKey key = keys_.front();
      keys_.pop_front();
      if (key.kind == PcKey::Kind::kBreak && onBreak_) onBreak_();
      if (key.kind == PcKey::Kind::kCharacter) return static_cast<char>(key.code);
    }
    std::uint8_t byte = 0;
    const int timeout = decoder.Pending() ? kEscapeDelayMs : -1;
    switch (WaitForByte(STDIN_FILENO, signals_.WakeDescriptor(), timeout, byte)) {
      case InputWait::kSignal: CheckSignals(); continue;
      case InputWait::kTimeout: decoder.Timeout(out); break;
      case InputWait::kEnded:
        decoder.Flush(out);
        // An unfinished sequence may still yield keys here, so the end is reported only when
        // nothing is left to deliver.
        if (out.empty()) throw ConsoleInputEnded();
        break;
      case InputWait::kByte: decoder.Add(byte, out); break;
    }
    keys_.insert(keys_.end(), out.begin(), out.end());
    out.clear();
  }
}

}  // namespace dlx
