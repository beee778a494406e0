#pragma once
// The line console of the start-up phase on the real terminal: code page 437 out as its
// glyphs (a name or text never reaches the terminal as control bytes), lines and keys in,
// with Ctrl-Break and the requests to end the program noticed at every read and output.

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "core/system/line_console.h"
#include "platform/pc/key_decoder.h"

namespace dlx {

class SignalWatch;

class TerminalLineConsole : public LineConsole {
 public:
  explicit TerminalLineConsole(SignalWatch& signals);
  ~TerminalLineConsole() override;
  TerminalLineConsole(const TerminalLineConsole&) = delete;
  TerminalLineConsole& operator=(const TerminalLineConsole&) = delete;

  void Write(std::string_view text) override;
  void EndLine() override;
  // Bytes as typed (a file name must open as the user typed it).
  std::string ReadLine(std::size_t maxChars) override;
  // Character keys only: an extended key (a zero and a scan code on the PC) is skipped,
  // since its scan code could pass for a digit in a prompt that waits for one.
  char ReadKey() override;

  // Called before any output or read: where the full screen is left so console lines show.
  void SetBeforeUse(std::function<void()> hook) { beforeUse_ = std::move(hook); }
  // Ctrl-Break handling (set by the PC that owns this console).
  void SetOnBreak(std::function<void()> onBreak) { onBreak_ = std::move(onBreak); }
  void DiscardTypeahead();

 private:
  void CheckSignals();
  void WriteRaw(std::string_view bytes);

  SignalWatch& signals_;
  bool inputIsTerminal_ = false;
  bool restoreEchoCtl_ = false;
  std::function<void()> beforeUse_;
  std::function<void()> onBreak_;
  std::deque<PcKey> keys_;
};

}  // namespace dlx
