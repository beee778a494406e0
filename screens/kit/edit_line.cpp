/*
 * Runs a loop that draws the field, reads one folded key and applies it to a local copy of the
 * text until a terminating key comes. Text and position change together, so that 1 <= position <=
 * text.size() + 1 holds at each drawing. The caller's cursor shape is swapped for the edit shape
 * before the loop and put back after it.
 */
#include "screens/kit/edit_line.h"

#include <algorithm>
#include <array>

#include "screens/kit/cursor.h"

namespace dlx {

namespace {

constexpr std::size_t kTextCapacity = 80;

// Refuses 7Eh and 7Fh as well as control codes; of the codes above 7Fh just the six listed pass.
bool Allowed(std::uint8_t c) {
  switch (c) {
    case 0x84:
    case 0x86:
    case 0x8E:
    case 0x8F:
    case 0x94:
    case 0x99: return true;
    default: return c >= 0x20 && c <= 0x7D;
  }
}

bool Terminates(KeyCode key) {
  switch (key) {
    case KeyF1:
    case KeyF2:
    case KeyUp:
    case KeyF3:
    case KeyF5:
    case KeyF10:
    case KeyEnter:
    case KeyDown:
    case KeyEsc: return true;
    default: return false;
  }
}

}  // namespace

EditResult EditLine(ScreenKit& kit, int column, int row, int width, std::string_view initial, bool upperCase,
                    bool replaceFirst) {
  TextScreen& screen = kit.Screen();
  std::string text(initial.substr(0, kTextCapacity));
  // Positions are 1-based; the rightmost is just behind the last character.
  std::size_t position = text.size() + 1;
  bool replace = replaceFirst;
  // The text holds 80 characters whatever width a field claims.
  const std::size_t room = std::min<std::size_t>(width > 0 ? static_cast<std::size_t>(width) : 0, kTextCapacity);
  const std::uint16_t remembered = GetCursorShape(kit);
  SetCursorShape(kit, kEditCursorShape);
  KeyCode key = KeyNone;
  do {
    screen.GotoXY(column, row);
    // Blanks behind the text wipe what a deletion leaves over. The comparison comes first because
    // the unsigned difference would wrap for a text longer than the field.
    const std::size_t blanks =
        width > 0 && static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) - text.size() : 0;
    screen.Write(text + std::string(blanks, ' '));
    screen.GotoXY(column + static_cast<int>(position) - 1, row);
    key = ReadKeyCode(kit.Pc());
    if (upperCase && key >= 'a' && key <= 'z') key = static_cast<KeyCode>(key - 'a' + 'A');
    switch (key) {
      case KeyBackspace:
        if (position > 1) {
          text.erase(position - 2, 1);
          --position;
        }
        break;
      case KeyEsc:
        text.clear();
        position = 1;
        break;
      case KeyDel:
        if (position <= text.size()) text.erase(position - 1, 1);
        break;
      case KeyLeft:
        if (position > 1) --position;
        break;
      case KeyRight:
        if (position <= text.size()) ++position;
        break;
      case KeyHome: position = 1; break;
      case KeyEnd: position = text.size() + 1; break;
      default:
        if (Allowed(key) && text.size() < room) {
          if (replace) {
            text.clear();
            position = 1;
          }
          text.insert(position - 1, 1, static_cast<char>(key));
          ++position;
        }
        break;
    }
    // Any first key uses up the replacement, even a refused one: with OLD in a field of 3, N is
    // ignored and later typing inserts.
    replace = false;
  } while (!Terminates(key));
  SetCursorShape(kit, remembered);
  return {text, key};
}

}  // namespace dlx
