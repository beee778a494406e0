#pragma once
// The asynchronous events of a terminal program, caught as flags and a wake-up descriptor:
// SIGINT is the PC's Ctrl-Break; SIGWINCH says the terminal changed its size; every other
// signal whose default would end the program (SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1,
// SIGALRM ...) asks it to end. The handlers only record; the program acts at its next key
// read or output, as the PC noticed Ctrl-Break. The faults of the program itself (SIGSEGV,
// SIGABRT ...) cannot wait: their handler puts the terminal back as the program found it and
// lets the signal end the process.

#include <signal.h>

#include <stdexcept>
#include <string_view>

namespace dlx {

// A request to end arrived: the program ends in order (files closed, terminal restored) and
// then dies of that signal, so its parent sees what happened.
class TerminationRequested : public std::runtime_error {
 public:
  explicit TerminationRequested(int signalNumber)
      : std::runtime_error("termination requested"), signal_(signalNumber) {}
  int Signal() const { return signal_; }

 private:
  int signal_;
};

class SignalWatch {
 public:
  // Installs the handlers and notes the terminal's modes as the program found them (once per
  // process; later calls only return the same watch). A request to end that was ignored when
  // the program started (nohup) stays ignored.
  static SignalWatch& Install();

  // Readable whenever one of the signals has arrived since the last Drain.
  int WakeDescriptor() const;
  void Drain();

  bool TakeBreak();
  bool TakeResize();
  // The number of a pending request to end, or 0.
  int TerminationSignal() const;
  // Throws TerminationRequested when one is pending.
  void CheckTermination() const;

  // For tests and for Ctrl-C read as a byte from a raw terminal.
  static void RaiseBreak();

  // What a fault writes to leave the full screen before the terminal modes are put back;
  // empty while the full screen is not shown.
  static void SetFullScreenExit(std::string_view bytes);

  // All signals but the faults: what a helper thread blocks, leaving them to the main thread.
  static sigset_t ForTheMainThread();

  // Ends the process by `signalNumber` with its default action.
  [[noreturn]] static void DieBy(int signalNumber);

 private:
  SignalWatch();
};

}  // namespace dlx
