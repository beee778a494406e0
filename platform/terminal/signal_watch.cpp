#include "platform/terminal/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace dlx {

namespace {

std::atomic<int> breakPending{0};
std::atomic<int> resizePending{0};
std::atomic<int> terminationSignal{0};
int wakePipe[2] = {-1, -1};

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

}  // namespace

SignalWatch::SignalWatch() {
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
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) ::sigaction(s, &action, nullptr);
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

void SignalWatch::DieBy(int signalNumber) {
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
  std::_Exit(128 + signalNumber);
}

}  // namespace dlx
