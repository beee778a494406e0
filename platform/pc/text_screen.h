#pragma once
// The PC's 80 x 25 text screen: 4,000 bytes of character (code page 437) and attribute pairs
// as they stand in video memory, and the console state over it: a current window, a current
// attribute and a cursor. Backends only read it; the program only writes it.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace dlx {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr std::size_t kTextScreenBytes = std::size_t{2} * kScreenColumns * kScreenRows;

using TextScreenMemory = std::array<std::uint8_t, kTextScreenBytes>;

// Inclusive, 1-based screen coordinates.
struct TextWindow {
  int left = 1;
  int top = 1;
  int right = kScreenColumns;
  int bottom = kScreenRows;
};

class TextScreen {
 public:
  TextScreen();

  TextScreenMemory& Memory() { return memory_; }
  const TextScreenMemory& Memory() const { return memory_; }
  // 1-based screen coordinates.
  std::uint8_t CharAt(int column, int row) const { return memory_[Offset(column, row)]; }
  std::uint8_t AttrAt(int column, int row) const { return memory_[Offset(column, row) + 1]; }

  // A window that does not fit the screen or is empty is refused and nothing changes;
  // otherwise the cursor goes to its top left.
  void SetWindow(int left, int top, int right, int bottom);
  const TextWindow& Window() const { return window_; }

  void SetTextAttr(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t TextAttr() const { return attr_; }

  // Relative to the window; a position outside it is ignored.
  void GotoXY(int column, int row);
  // Screen coordinates of the cursor.
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }

  // Blanks in the current attribute; ClrScr homes the cursor.
  void ClrScr();
  void ClrEol();
  // Every byte is put as its glyph (no byte is a control). Past the right edge of the window
  // the text goes on at the start of the next line; below the window's last line the window
  // scrolls up, but only when a character has to go there, so filling the last cell of a
  // window (a full status line) does not scroll it.
  void Write(std::string_view bytes);

  // Called before every change: where the terminal notices Ctrl-Break at console output.
  void SetOutputHook(std::function<void()> hook) { outputHook_ = std::move(hook); }

 private:
  static std::size_t Offset(int column, int row) {
    return 2 * (static_cast<std::size_t>(row - 1) * kScreenColumns + static_cast<std::size_t>(column - 1));
  }
  void Put(int column, int row, std::uint8_t character);
  void BlankLine(int row, int fromColumn);
  void ScrollUp();
  void BeforeOutput() {
    if (outputHook_) outputHook_();
  }

  TextScreenMemory memory_{};
  TextWindow window_{};
  std::uint8_t attr_ = 0x07;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  // The last Write ended in the window's last column: the cursor stands there until more text comes.
  bool pendingWrap_ = false;
  std::function<void()> outputHook_;
};

}  // namespace dlx
