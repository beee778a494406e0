#pragma once
// The asynchronous events of a terminal program, caught as flags and a wake-up descriptor:
// SIGINT is the PC's Ctrl-Break; SIGTERM and SIGHUP ask the program to end; SIGWINCH says
// the terminal changed its size. The handlers only record; the program acts at its next key
// read or output, as the PC noticed Ctrl-Break.

#include <stdexcept>

namespace dlx {

// SIGTERM or SIGHUP arrived: the program ends in order (files closed, terminal restored)
// and then dies of that signal, so its parent sees what happened.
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
  // Installs the handlers (once per process; later calls only return the same watch).
  static SignalWatch& Install();

  // Readable whenever one of the signals has arrived since the last Drain.
  int WakeDescriptor() const;
  void Drain();

  bool TakeBreak();
  bool TakeResize();
  // The number of a pending SIGTERM or SIGHUP, or 0.
  int TerminationSignal() const;
  // Throws TerminationRequested when one is pending.
  void CheckTermination() const;

  // For tests and for Ctrl-C read as a byte from a raw terminal.
  static void RaiseBreak();

  // Ends the process by `signalNumber` with its default action.
  [[noreturn]] static void DieBy(int signalNumber);

 private:
  SignalWatch();
};

}  // namespace dlx
