#include "platform/terminal/signal_watch.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace dlx {

namespace {

// The program's own faults: it cannot go on to an orderly end.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Signals that end a process by default and are sent to it: asked to end, it ends in order.
constexpr int kEndRequests[] = {SIGTERM,   SIGHUP,  SIGQUIT, SIGPIPE, SIGUSR1,   SIGUSR2, SIGALRM,
                                SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGXCPU, SIGXFSZ};

std::atomic<int> breakPending{0};
std::atomic<int> resizePending{0};
std::atomic<int> terminationSignal{0};
int wakePipe[2] = {-1, -1};

// The terminal as the program found it, for a fault to put back from its handler.
struct FoundMode {
  bool saved = false;
  termios mode{};
};
FoundMode foundInput, foundOutput;
char fullScreenExit[256];
std::atomic<std::size_t> fullScreenExitLength{0};
struct sigaction faultDefault[NSIG];

void Wake() {
  if (wakePipe[1] < 0) return;
  const int saved = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
  errno = saved;
}

extern "C" void OnSignal(int signalNumber) {
  switch (signalNumber) {
    case SIGINT: breakPending.store(1); break;
    case SIGWINCH: resizePending.store(1); break;
    default: terminationSignal.store(signalNumber); break;
  }
  Wake();
}

// Async-signal-safe: write and tcsetattr only.
void RestoreTerminalAtOnce() {
  if (const std::size_t n = fullScreenExitLength.load(); n > 0) {
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, fullScreenExit, n);
  }
  if (foundOutput.saved) ::tcsetattr(STDOUT_FILENO, TCSANOW, &foundOutput.mode);
  if (foundInput.saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &foundInput.mode);
}

extern "C" void OnFault(int signalNumber, siginfo_t* info, void*) {
  const int saved = errno;
  RestoreTerminalAtOnce();
  ::sigaction(signalNumber, &faultDefault[signalNumber], nullptr);
  // A real fault comes back under the earlier action (the default, or a sanitizer's) when
  // the instruction runs again; a sent one is raised again and takes effect on return.
  if (info == nullptr || info->si_code <= 0) ::raise(signalNumber);
  errno = saved;
}

void NoteFoundMode(int fd, FoundMode& found) { found.saved = ::isatty(fd) == 1 && ::tcgetattr(fd, &found.mode) == 0; }

bool IgnoredAtStart(int signalNumber) {
  struct sigaction current {};
  return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// A stack overflow is a fault too; its handler needs a stack of its own.
void GiveFaultsAStack() {
  static char faultStack[64 * 1024];
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;  // a sanitizer's
  stack_t own{};
  own.ss_sp = faultStack;
  own.ss_size = sizeof faultStack;
  ::sigaltstack(&own, nullptr);
}

void CatchFaults() {
  GiveFaultsAStack();
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (const int s : kFaults) {
    ::sigaction(s, &action, &faultDefault[s]);
    if (!(faultDefault[s].sa_flags & SA_SIGINFO) && faultDefault[s].sa_handler == SIG_IGN) {
      faultDefault[s].sa_handler = SIG_DFL;
    }
  }
}

}  // namespace

SignalWatch::SignalWatch() {
  NoteFoundMode(STDIN_FILENO, foundInput);
  NoteFoundMode(STDOUT_FILENO, foundOutput);
  if (::pipe(wakePipe) == 0) {
    for (const int fd : wakePipe) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Restarted calls keep file I/O whole; waits for keys poll the wake descriptor instead.
  action.sa_flags = SA_RESTART;
  for (const int s : {SIGINT, SIGWINCH}) ::sigaction(s, &action, nullptr);
  const auto request = [&action](int s) {
    if (!IgnoredAtStart(s)) ::sigaction(s, &action, nullptr);
  };
  for (const int s : kEndRequests) request(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) request(s);
  CatchFaults();
}

SignalWatch& SignalWatch::Install() {
  static SignalWatch watch;
  return watch;
}

int SignalWatch::WakeDescriptor() const { return wakePipe[0]; }

void SignalWatch::Drain() {
  char buffer[64];
  while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

bool SignalWatch::TakeBreak() { return breakPending.exchange(0) != 0; }
bool SignalWatch::TakeResize() { return resizePending.exchange(0) != 0; }
int SignalWatch::TerminationSignal() const { return terminationSignal.load(); }

void SignalWatch::CheckTermination() const {
  if (const int s = terminationSignal.load(); s != 0) throw TerminationRequested(s);
}

void SignalWatch::RaiseBreak() {
  breakPending.store(1);
  Wake();
}

void SignalWatch::SetFullScreenExit(std::string_view bytes) {
  fullScreenExitLength.store(0);
  const std::size_t n = std::min(bytes.size(), sizeof fullScreenExit);
  if (n == 0) return;
  std::memcpy(fullScreenExit, bytes.data(), n);
  fullScreenExitLength.store(n);
}

sigset_t SignalWatch::ForTheMainThread() {
  sigset_t set;
  sigfillset(&set);
  for (const int s : kFaults) sigdelset(&set, s);
  return set;
}

void SignalWatch::DieBy(int signalNumber) {
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
  std::_Exit(128 + signalNumber);
}

}  // namespace dlx
