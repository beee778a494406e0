/*
 * Carries out console output on the memory array. Write, ClrScr and ClrEol call the output hook
 * first, then change cells through Put, which stamps the current attribute. A wrap is only noted
 * in pendingWrap_ and done when the next character arrives; placing the cursor cancels it.
 */
#include "platform/pc/text_screen.h"

namespace dlx {

TextScreen::TextScreen() {
  for (std::size_t i = 0; i < memory_.size(); i += 2) {
    memory_[i] = ' ';
    memory_[i + 1] = 0x07;
  }
}

void TextScreen::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right || top > bottom) return;
  window_ = {left, top, right, bottom};
  cursorColumn_ = left;
  cursorRow_ = top;
  pendingWrap_ = false;
}

void TextScreen::GotoXY(int column, int row) {
  const int x = window_.left + column - 1;
  const int y = window_.top + row - 1;
  // Checked before any assignment, so a refused move also leaves a pending wrap in place.
  if (column < 1 || row < 1 || x > window_.right || y > window_.bottom) return;
  cursorColumn_ = x;
  cursorRow_ = y;
  pendingWrap_ = false;
}

void TextScreen::Put(int column, int row, std::uint8_t character) {
  const std::size_t at = Offset(column, row);
  memory_[at] = character;
  memory_[at + 1] = attr_;
}

void TextScreen::BlankLine(int row, int fromColumn) {
  for (int x = fromColumn; x <= window_.right; ++x) Put(x, row, ' ');
}

void TextScreen::ClrScr() {
  BeforeOutput();
  for (int y = window_.top; y <= window_.bottom; ++y) BlankLine(y, window_.left);
  cursorColumn_ = window_.left;
  cursorRow_ = window_.top;
  pendingWrap_ = false;
}

void TextScreen::ClrEol() {
  BeforeOutput();
  BlankLine(cursorRow_, cursorColumn_);
}

void TextScreen::ScrollUp() {
  // Goes from the top down, so each line is copied before it is overwritten; attributes move with
  // their characters.
  for (int y = window_.top; y < window_.bottom; ++y) {
    for (int x = window_.left; x <= window_.right; ++x) {
      const std::size_t to = Offset(x, y);
      const std::size_t from = Offset(x, y + 1);
      memory_[to] = memory_[from];
      memory_[to + 1] = memory_[from + 1];
    }
  }
  BlankLine(window_.bottom, window_.left);
}

void TextScreen::Write(std::string_view bytes) {
  // Empty text changes nothing, so the hook is not called either.
  if (bytes.empty()) return;
  BeforeOutput();
  for (const char c : bytes) {
    // Settled before Put: otherwise the new character would overwrite the one in the last column.
    if (pendingWrap_) {
      pendingWrap_ = false;
      cursorColumn_ = window_.left;
      if (cursorRow_ == window_.bottom) {
        ScrollUp();
      } else {
        ++cursorRow_;
      }
    }
    Put(cursorColumn_, cursorRow_, static_cast<std::uint8_t>(c));
    if (cursorColumn_ == window_.right) {
      pendingWrap_ = true;
    } else {
      ++cursorColumn_;
    }
  }
}

}  // namespace dlx
