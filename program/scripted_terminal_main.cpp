// A terminal played by a script, for tests and benchmarks: runs a command on a pseudo-terminal,
// answers the picture queries it sends as a chosen terminal would, and reports the pictures
// that came and when the output went quiet.
//
//   dlx_scripted_terminal ANSWERS COLSxROWS[,COLSxROWS] FOLDER COMMAND [ARGS...]
//
// ANSWERS: KIND[+MS][/main]. KIND: xterm-sixel (xterm -ti vt340 with its 1000 x 1000 limit),
// xterm (no sixel), kitty (kitty graphics, no sixel), attributes (device attributes only, as a
// terminal that knows nothing else), none (no answer at all), pipe (keys from a pipe instead
// of the terminal: nothing can be asked). +MS: each answer comes MS milliseconds after its
// question, as over a slow link. /main: the answers are held back until the first screen is
// drawn and a space typed (which leaves the splash for the main form) has been shown, and
// come MS after that.
// Cells are 10 x 20 pixels. Prints "sixel W H", "kitty" or "symbols" for each picture mode
// seen, then "first-screen-us N": from the start to the last output before 700 ms of quiet,
// then "running", or "ended N" with the command's exit code when it ended by itself.
// With a second size the window is resized to it once the output goes quiet, and what comes
// after is reported the same way, each line after "resized ". xterm gives its window's size,
// up to 1000 x 1000, as the largest sixel image, so that answer follows the resize.
// DLX_SCRIPTED_OUTPUT names a file that gets all the command wrote.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCellWidthPx = 10;
constexpr int kCellHeightPx = 20;
constexpr int kQuietMs = 700;
constexpr int kLongestRunMs = 15000;
// Quiet that shows a screen drawn, for /main.
constexpr auto kDrawnQuiet = std::chrono::milliseconds(150);

// What each kind of terminal answers to each request; a request missing from its table is
// ignored, as real terminals ignore what they do not know.
std::map<std::string, std::string> AnswersOf(std::string_view kind, int columns, int rows) {
  const std::string area =
      "\x1B[4;" + std::to_string(rows * kCellHeightPx) + ";" + std::to_string(columns * kCellWidthPx) + "t";
  const std::string cell = "\x1B[6;" + std::to_string(kCellHeightPx) + ";" + std::to_string(kCellWidthPx) + "t";
  if (kind == "xterm-sixel") {
    const std::string largest = "\x1B[?2;0;" + std::to_string(std::min(1000, columns * kCellWidthPx)) + ";" +
                                std::to_string(std::min(1000, rows * kCellHeightPx)) + "S";
    return {{"\x1B[c", "\x1B[?63;1;2;4;6;9;15;22c"},
            {"\x1B[?2;1;0S", largest},
            {"\x1B[?1;1;0S", "\x1B[?1;0;1024S"},
            {"\x1B[16t", cell},
            {"\x1B[14t", area}};
  }
  if (kind == "xterm") {
    return {{"\x1B[c", "\x1B[?64;1;2;6;9;15;18;21;22c"},
            {"\x1B[?2;1;0S", "\x1B[?2;1;0S"},
            {"\x1B[?1;1;0S", "\x1B[?1;1;0S"},
            {"\x1B[16t", cell},
            {"\x1B[14t", area}};
  }
  if (kind == "kitty") {
    return {{"\x1B[c", "\x1B[?62;c"},
            {"\x1B_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1B\\", "\x1B_Gi=31;OK\x1B\\"},
            {"\x1B[16t", cell},
            {"\x1B[14t", area}};
  }
  if (kind == "attributes") return {{"\x1B[c", "\x1B[?62;22c"}};
  return {};
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void Report(const std::string& out, const char* prefix) {
  std::set<std::string> seen;
  for (std::size_t at = out.find("\x1BP"); at != std::string::npos; at = out.find("\x1BP", at + 2)) {
    const std::size_t raster = out.find("\"1;1;", at);
    if (raster == std::string::npos || raster > at + 16) continue;
    int width = 0, height = 0;
    if (std::sscanf(out.c_str() + raster + 5, "%d;%d", &width, &height) == 2) {
      seen.insert("sixel " + std::to_string(width) + " " + std::to_string(height));
    }
  }
  if (out.find("\x1B_Ga=T") != std::string::npos) seen.insert("kitty");
  // The quadrant and half blocks, U+2580 to U+259F.
  for (std::size_t at = out.find("\xE2\x96"); at != std::string::npos; at = out.find("\xE2\x96", at + 1)) {
    const auto third = static_cast<unsigned char>(out[at + 2]);
    if (third >= 0x80 && third <= 0x9F) {
      seen.insert("symbols");
      break;
    }
  }
  for (const std::string& s : seen) std::printf("%s%s\n", prefix, s.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int columns = 0, rows = 0, resizedColumns = 0, resizedRows = 0;
  const int sizes = argc < 5 ? 0 : std::sscanf(argv[2], "%dx%d,%dx%d", &columns, &rows, &resizedColumns, &resizedRows);
  if ((sizes != 2 && sizes != 4) || columns <= 0 || rows <= 0 ||
      (sizes == 4 && (resizedColumns <= 0 || resizedRows <= 0))) {
    std::fprintf(stderr, "usage: dlx_scripted_terminal ANSWERS COLSxROWS[,COLSxROWS] FOLDER COMMAND [ARGS...]\n");
    return 2;
  }
  std::string_view kind = argv[1];
  const bool onMainForm = kind.ends_with("/main");
  if (onMainForm) kind.remove_suffix(5);
  int delayMs = 0;
  if (const std::size_t plus = kind.find('+'); plus != std::string_view::npos) {
    delayMs = std::atoi(std::string(kind.substr(plus + 1)).c_str());
    kind = kind.substr(0, plus);
  }
  // The command runs in FOLDER: a path to it is taken from here first.
  char* command = std::strchr(argv[4], '/') != nullptr ? ::realpath(argv[4], nullptr) : argv[4];
  if (command == nullptr) {
    std::perror(argv[4]);
    return 2;
  }
  argv[4] = command;
  auto answers = AnswersOf(kind, columns, rows);
  int keys[2] = {-1, -1};
  if (kind == "pipe" && ::pipe(keys) != 0) return 2;
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns),
               static_cast<unsigned short>(columns * kCellWidthPx), static_cast<unsigned short>(rows * kCellHeightPx)};
  const Clock::time_point start = Clock::now();
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return 2;
  if (child == 0) {
    if (keys[0] >= 0) ::dup2(keys[0], STDIN_FILENO);
    if (::chdir(argv[3]) != 0) _exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    for (const char* name : {"DILUMIX_GRAPHICS", "TMUX", "KITTY_WINDOW_ID", "TERM_PROGRAM", "COLORTERM"}) {
      ::unsetenv(name);
    }
    ::execvp(argv[4], argv + 4);
    _exit(127);
  }
  std::string out;
  std::size_t scanned = 0;
  std::size_t resizedAt = std::string::npos;
  Clock::time_point last = start;
  struct Due {
    Clock::time_point at;
    std::string bytes;
  };
  std::vector<Due> due;           // answers on their way, in the order of their questions
  std::vector<std::string> held;  // /main: answers kept until the main form shows
  enum class Phase { kSplash, kMainForm, kFree } phase = onMainForm ? Phase::kSplash : Phase::kFree;
  bool inputClosed = false;  // the command closed the terminal: it ends
  for (;;) {
    auto wait = std::chrono::milliseconds(kQuietMs);
    if (phase != Phase::kFree) wait = std::min(wait, kDrawnQuiet);
    if (!due.empty()) {
      wait = std::min(wait, std::max(std::chrono::milliseconds(0),
                                     std::chrono::ceil<std::chrono::milliseconds>(due.front().at - Clock::now())));
    }
    pollfd p{master, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(wait.count()));
    while (!due.empty() && due.front().at <= Clock::now()) {
      WriteAll(master, due.front().bytes);
      due.erase(due.begin());
    }
    if (ready <= 0) {
      const auto quiet = Clock::now() - last;
      if (out.empty() || !due.empty()) continue;
      if (phase == Phase::kSplash && quiet >= kDrawnQuiet) {
        WriteAll(master, " ");
        phase = Phase::kMainForm;
        last = Clock::now();
        continue;
      }
      if (phase == Phase::kMainForm && quiet >= kDrawnQuiet) {
        for (std::string& answer : held) due.push_back({Clock::now() + std::chrono::milliseconds(delayMs), answer});
        held.clear();
        phase = Phase::kFree;
        continue;
      }
      if (quiet < std::chrono::milliseconds(kQuietMs)) continue;
      if (sizes == 4 && resizedAt == std::string::npos) {
        // The kernel tells the command with SIGWINCH.
        const winsize resized{static_cast<unsigned short>(resizedRows), static_cast<unsigned short>(resizedColumns),
                              static_cast<unsigned short>(resizedColumns * kCellWidthPx),
                              static_cast<unsigned short>(resizedRows * kCellHeightPx)};
        ::ioctl(master, TIOCSWINSZ, &resized);
        answers = AnswersOf(kind, resizedColumns, resizedRows);
        resizedAt = out.size();
        last = Clock::now();
        continue;
      }
      break;
    }
    if (Clock::now() - start > std::chrono::milliseconds(kLongestRunMs)) break;
    char buffer[65536];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) {
      inputClosed = true;
      break;
    }
    last = Clock::now();
    out.append(buffer, static_cast<std::size_t>(n));
    // Answers go back in the order the requests came; a request cut by the read is found in
    // the next one.
    for (;;) {
      std::size_t first = std::string::npos;
      const std::string* answer = nullptr;
      std::size_t length = 0;
      for (const auto& [request, reply] : answers) {
        const std::size_t at = out.find(request, scanned);
        if (at < first) {
          first = at;
          answer = &reply;
          length = request.size();
        }
      }
      if (answer == nullptr) break;
      if (phase == Phase::kFree) {
        due.push_back({last + std::chrono::milliseconds(delayMs), *answer});
      } else {
        held.push_back(*answer);
      }
      scanned = first + length;
    }
    if (out.size() > scanned + 16) scanned = out.size() - 16;
  }
  Report(out.substr(0, resizedAt), "");
  if (resizedAt != std::string::npos) Report(out.substr(resizedAt), "resized ");
  std::printf("first-screen-us %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(last - start).count()));
  if (const char* dump = std::getenv("DLX_SCRIPTED_OUTPUT")) {
    if (std::FILE* f = std::fopen(dump, "wb")) {
      std::fwrite(out.data(), 1, out.size(), f);
      std::fclose(f);
    }
  }
  int status = 0;
  for (int waited = 0; inputClosed && waited < 100 && ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
    ::usleep(10000);
  }
  if (inputClosed || ::waitpid(child, &status, WNOHANG) == child) {
    std::printf("ended %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
  }
  std::printf("running\n");
  // Asked to end, then made to, so that a run never outlives its report.
  ::kill(child, SIGTERM);
  for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
    if (waited == 200) ::kill(child, SIGKILL);
    ::usleep(10000);
  }
  return 0;
}
