/*
 * Implements line and key input on standard input, and the same from queued script text. Both
 * kinds throw ConsoleInputEnded when nothing is left, so a caller's prompt loop cannot spin on
 * empty answers.
 */
#include "core/system/line_console.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace dlx {

void StdioLineConsole::Write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Flushed at once, since a prompt without a line end could otherwise stay in the buffer while
  // input is awaited.
  std::fflush(stdout);
}

void StdioLineConsole::EndLine() { Write(lineEnd_); }

std::string StdioLineConsole::ReadLine(std::size_t maxChars) {
  std::string line;
  for (;;) {
    const int c = std::getchar();
    if (c == EOF) {
      // A last line without a newline still counts; only an end with nothing read throws.
      if (line.empty()) throw ConsoleInputEnded();
      break;
    }
    if (c == '\n') break;
    if (c == '\r') continue;
    if (line.size() < maxChars) line.push_back(static_cast<char>(c));
  }
  return line;
}

char StdioLineConsole::ReadKey() {
  termios saved{};
  const bool isTerminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (isTerminal) {
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  const int c = std::getchar();
  // Restored before the end-of-input check, so that the throw cannot leave the terminal without
  // echo.
  if (isTerminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  if (c == EOF) throw ConsoleInputEnded();
  return static_cast<char>(c);
}

std::string ScriptedLineConsole::ReadLine(std::size_t maxChars) {
  if (lines_.empty()) throw ConsoleInputEnded();
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  if (line.size() > maxChars) line.resize(maxChars);
  output_ += line;  // a typed line echoes
  return line;
}

char ScriptedLineConsole::ReadKey() {
  if (keys_.empty()) throw ConsoleInputEnded();
  const char c = keys_.front();
  keys_.erase(0, 1);
  return c;
}

}  // namespace dlx
