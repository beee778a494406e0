// Fed by tmux pipe-pane: writes, for each chunk of a pane's output, the wall-clock time in
// nanoseconds at which tmux passed it on, as it took it into the pane's screen, and its size
// in bytes, a line each, to the file named.
#include <time.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  char buffer[65536];
  for (ssize_t got; (got = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(out, "%lld %zd\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, got);
    std::fflush(out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
