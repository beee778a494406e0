#include "platform/terminal/window_size.h"

#include <algorithm>

namespace dlx {

std::string GrowWindowRequest(int width, int height) {
  return "\x1B[8;" + std::to_string(std::max(height, kNeededRows)) + ';' +
         std::to_string(std::max(width, kNeededColumns)) + 't';
}

namespace {

// Between the numbers of a size, so that a line never ends inside it.
constexpr char kKeepTogether = '\x01';

std::string Message(int width, int height, bool escLeaves, char by) {
  const auto size = [by](int w, int h) { return std::to_string(w) + by + 'x' + by + std::to_string(h); };
  return "Dilumix needs a window of at least " + size(kNeededColumns, kNeededRows) + " characters; this one is " +
         size(width, height) +
         (escLeaves ? ". Enlarge the window, or press Esc to leave." : ". Enlarge the window to go on.");
}

}  // namespace

std::string WindowSizeMessage(int width, int height, bool escLeaves) { return Message(width, height, escLeaves, ' '); }

std::vector<std::string> WindowSizeLines(int width, int height, bool escLeaves) {
  const std::string text = Message(width, height, escLeaves, kKeepTogether);
  const std::size_t room = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.size(), at + room);
    if (end < text.size()) {
      const std::size_t space = text.rfind(' ', end);
      if (space != std::string::npos && space > at) end = space;
    }
    lines.push_back(text.substr(at, end - at));
    std::replace(lines.back().begin(), lines.back().end(), kKeepTogether, ' ');
    at = end;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return lines;
}

}  // namespace dlx
