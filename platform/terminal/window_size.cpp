/*
 * Makes the texts for a window that is too small: the request to grow it, the message on one line
 * or broken to the window's width, and the line left behind on leaving. Both forms of the message
 * come from Message, which differs only in the character set around the x of a size.
 */
#include "platform/terminal/window_size.h"

#include <algorithm>

namespace dlx {

std::string GrowWindowRequest(int width, int height) {
  // Rows come before columns: 120 x 10 asks for 8;25;120.
  return "\x1B[8;" + std::to_string(std::max(height, kNeededRows)) + ';' +
         std::to_string(std::max(width, kNeededColumns)) + 't';
}

namespace {

// Between the numbers of a size, so that a line never ends inside it.
constexpr char kKeepTogether = '\x01';

std::string Size(int width, int height, char by) {
  return std::to_string(width) + by + 'x' + by + std::to_string(height);
}

std::string Message(int width, int height, char by) {
  return "Dilumix needs a window of at least " + Size(kNeededColumns, kNeededRows, by) + " characters; this one is " +
         Size(width, height, by) + ". Enlarge the window to go on, press Esc to leave or Ctrl-C to break off.";
}

}  // namespace

std::string WindowSizeMessage(int width, int height) { return Message(width, height, ' '); }

std::vector<std::string> WindowSizeLines(int width, int height) {
  const std::string text = Message(width, height, kKeepTogether);
  // At least one column, so that each pass of the loop moves on even for a width of 0.
  const std::size_t room = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.size(), at + room);
    if (end < text.size()) {
      // The search includes the position just past the line, so a word that fills the line exactly
      // stays whole; with no space after `at`, the word is cut at `end`.
      const std::size_t space = text.rfind(' ', end);
      if (space != std::string::npos && space > at) end = space;
    }
    lines.push_back(text.substr(at, end - at));
    // Only now, with the break chosen, may the marks become spaces; both are one byte, so the
    // length holds.
    std::replace(lines.back().begin(), lines.back().end(), kKeepTogether, ' ');
    at = end;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return lines;
}

std::string WindowLeftLine(int width, int height) {
  return "Dilumix needs a window of at least " + Size(kNeededColumns, kNeededRows, ' ') + " characters; this one is " +
         Size(width, height, ' ') +
         ". Make it larger (drag its edge, choose a smaller font, or in tmux: tmux resize-window -x 80 -y 25) and "
         "start Dilumix again.";
}

}  // namespace dlx
