#include "print/printer_out.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace dlx {

void PrinterOut::Write(std::span<const std::uint8_t> bytes) {
  if (failed_ || bytes.empty()) return;
  if (!Send(bytes)) failed_ = true;
}

void PrinterOut::Write(std::string_view bytes) {
  Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void PrinterOut::WriteLine(std::string_view text) {
  Write(text);
  Write(std::string_view("\r\n"));
}

bool PrinterOut::TestFailure() {
  const bool failed = failed_;
  failed_ = false;
  return failed;
}

namespace {

// A broken pipe must not end the program: SIGPIPE is held back while writing and a SIGPIPE
// this write caused is taken away again, so the process-wide disposition stays untouched.
class HeldBackPipeSignal {
 public:
  HeldBackPipeSignal() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~HeldBackPipeSignal() {
    if (raised_ && !pendingBefore_) {
      const timespec noWait{};
      while (sigtimedwait(&pipeOnly_, nullptr, &noWait) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  HeldBackPipeSignal(const HeldBackPipeSignal&) = delete;
  HeldBackPipeSignal& operator=(const HeldBackPipeSignal&) = delete;
  void Raised() { raised_ = true; }

 private:
  sigset_t pipeOnly_{};
  sigset_t previous_{};
  bool pendingBefore_ = false;
  bool raised_ = false;
};

enum class Delivery { kAll, kRefused, kStalled };

constexpr std::chrono::milliseconds kWaitCheckInterval{100};

// Waits up to `limit` for room in `fd`; true when poll says there is some.
bool AwaitRoom(int fd, std::chrono::milliseconds limit) {
  pollfd watched{fd, POLLOUT, 0};
  return ::poll(&watched, 1, static_cast<int>(limit.count())) > 0;
}

// Writes all of `bytes` to the non-blocking `fd`, giving up once `stallLimit` passes without
// a byte taken. A signal ends the wait early, so `whileWaiting` sees it at once.
Delivery WriteWithin(int fd, std::span<const std::uint8_t> bytes, std::chrono::milliseconds stallLimit,
                     const std::function<void()>& whileWaiting, HeldBackPipeSignal& pipeSignal) {
  using Clock = std::chrono::steady_clock;
  auto lastTaken = Clock::now();
  bool saidReady = false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      lastTaken = Clock::now();
      saidReady = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) {
      if (n < 0 && errno == EPIPE) pipeSignal.Raised();
      return Delivery::kRefused;
    }
    const auto left = stallLimit - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastTaken);
    if (left <= std::chrono::milliseconds::zero()) return Delivery::kStalled;
    // A driver without poll support always says ready: a short pause keeps that from spinning.
    if (saidReady) {
      const timespec tenMs{0, 10'000'000};
      ::nanosleep(&tenMs, nullptr);
    }
    saidReady = AwaitRoom(fd, std::min(left, kWaitCheckInterval));
    whileWaiting();
  }
  return Delivery::kAll;
}

int OpenDevice(const std::string& path);

// A file or device opened at the first write, so that a run that prints nothing leaves no
// file behind; one that cannot be opened then stays off for the rest of the run.
class DevicePrinter : public PrinterOut {
 public:
  DevicePrinter(std::string path, std::chrono::milliseconds stallLimit)
      : stallLimit_(stallLimit), path_(std::move(path)) {}
  ~DevicePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }

 protected:
  bool Send(std::span<const std::uint8_t> bytes) override {
    if (fd_ == kNotOpenedYet) fd_ = OpenDevice(path_);
    if (fd_ < 0) return false;
    HeldBackPipeSignal guard;
    const auto wait = [this] { WhileWaiting(); };
    return WriteWithin(fd_, bytes, stallLimit_, wait, guard) == Delivery::kAll;
  }

 private:
  static constexpr int kNotOpenedYet = -2;
  int fd_ = kNotOpenedYet;
  std::chrono::milliseconds stallLimit_;
  std::string path_;
};

// Non-blocking, so a FIFO without a reader or a device that is not ready counts as switched
// off instead of hanging the start, and a write waits for the printer only as long as allowed.
int OpenDevice(const std::string& path) {
  const bool deviceFolder = path.starts_with("/dev/");
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (!deviceFolder) flags |= O_CREAT;  // a missing device node must not become a file
  return ::open(path.c_str(), flags, 0666);
}

// The command runs under /bin/sh -c because naming a spooler command is what the setting is
// for. It reads the print job on its standard input; its output goes to /dev/null, since the
// terminal belongs to the full-screen program. In its own process group, Ctrl-Break at the
// terminal does not kill a job half sent. Returns the write end of its input, or -1.
int StartCommand(const std::string& command, pid_t& child) {
  int ends[2] = {-1, -1};
  if (command.empty() || ::pipe2(ends, O_CLOEXEC) != 0) return -1;
  // Only our end waits with a limit; the command reads its input as usual.
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP));
  std::string shell = "/bin/sh";
  std::string dashC = "-c";
  std::string text = command;
  char* argv[] = {shell.data(), dashC.data(), text.data(), nullptr};
  const int error = posix_spawn(&child, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    return -1;
  }
  return ends[1];
}

// One command for each job, started at its first write: a run that prints nothing starts none.
class CommandPrinter : public PrinterOut {
 public:
  CommandPrinter(std::string command, std::chrono::milliseconds stallLimit)
      : command_(std::move(command)), stallLimit_(stallLimit) {}
  ~CommandPrinter() override { Finish(); }

  void Finish() override {
    EndJob();
    AwaitCommands();
  }

  std::string FailureLine() const override {
    if (failedJobs_ == 0) return {};
    const std::string jobs =
        jobs_ == 1 ? "its print job" : std::to_string(failedJobs_) + " of " + std::to_string(jobs_) + " print jobs";
    return "Printer command \"" + command_ + "\" failed on " + jobs + ": " + lastFailure_ + ".";
  }

  void EndJob() override {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ended_.push_back({child_, !cutShort_});
    cutShort_ = false;
    ForgetFailure();
    Reap();
  }

  void LeaveCommandsRunning() override {
    EndJob();
    ended_.clear();
  }

 protected:
  bool Send(std::span<const std::uint8_t> bytes) override {
    if (fd_ < 0) {
      Reap();
      fd_ = StartCommand(command_, child_);
      ++jobs_;
      if (fd_ < 0) {
        Failed("it could not be started");
        return false;
      }
    }
    HeldBackPipeSignal guard;
    cutShort_ = true;  // stays so when the wait check ends the program in the middle
    const auto wait = [this] { WhileWaiting(); };
    const Delivery delivery = WriteWithin(fd_, bytes, stallLimit_, wait, guard);
    cutShort_ = delivery == Delivery::kStalled;
    return delivery == Delivery::kAll;
  }

 private:
  struct Ended {
    pid_t pid;
    bool awaited;  // false for a command that stopped taking its job or was left in the middle
  };

  // Takes the commands that have ended, and how; true when none still running is to be
  // waited for.
  bool Reap() {
    std::erase_if(ended_, [this](const Ended& e) {
      int status = 0;
      const pid_t r = ::waitpid(e.pid, &status, WNOHANG);
      if (r == e.pid) Judge(status);
      return r == e.pid || (r < 0 && errno != EINTR);
    });
    return std::none_of(ended_.begin(), ended_.end(), [](const Ended& e) { return e.awaited; });
  }

  // The spoolers got their end of input; they have a few seconds in all to take their jobs,
  // and one that never ends is left running rather than hang the program's end.
  void AwaitCommands() {
    for (int tries = 0; tries < 500 && !Reap(); ++tries) {
      const timespec tenMs{0, 10'000'000};
      ::nanosleep(&tenMs, nullptr);
    }
  }

  // /bin/sh says 127 for a command it cannot find and 126 for one it cannot run.
  void Judge(int status) {
    if (WIFEXITED(status)) {
      const int code = WEXITSTATUS(status);
      if (code == 127) Failed("not found (exit code 127)");
      if (code == 126) Failed("it could not be run (exit code 126)");
      if (code != 0 && code != 126 && code != 127) Failed("exit code " + std::to_string(code));
    } else if (WIFSIGNALED(status)) {
      const char* name = sigdescr_np(WTERMSIG(status));
      Failed("killed by signal " + std::to_string(WTERMSIG(status)) + (name ? std::string(" (") + name + ")" : ""));
    }
  }

  void Failed(std::string how) {
    ++failedJobs_;
    lastFailure_ = std::move(how);
  }

  std::string command_;
  std::chrono::milliseconds stallLimit_;
  int jobs_ = 0;
  int failedJobs_ = 0;
  std::string lastFailure_;
  int fd_ = -1;
  pid_t child_ = 0;
  bool cutShort_ = false;
  std::vector<Ended> ended_;
};

}  // namespace

std::unique_ptr<PrinterOut> OpenPrinterOut(std::string_view setting, std::chrono::milliseconds stallLimit) {
  if (setting.empty()) setting = kDefaultPrinterFile;
  if (setting.front() == '|') return std::make_unique<CommandPrinter>(std::string(setting.substr(1)), stallLimit);
  return std::make_unique<DevicePrinter>(std::string(setting), stallLimit);
}

std::unique_ptr<PrinterOut> OpenPrinterOutFromEnvironment() {
  const char* setting = std::getenv(kPrinterSettingName);
  return OpenPrinterOut(setting ? std::string_view(setting) : std::string_view());
}

}  // namespace dlx
