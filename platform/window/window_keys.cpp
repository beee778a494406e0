/*
 * Turns SDL key presses and text input into the PC's keys. A press is tried first as a cursor or
 * function key, then as Enter, Esc, Tab and the like, and last as a character held with Ctrl or
 * the left Alt. A press that gives no key here may still come as text, which is decoded from UTF-8
 * to code page 437. TextFollowsPress tests the same modifiers as the press path, so that the
 * caller can drop the text of a key already given.
 */
#include "platform/window/window_keys.h"

#include <SDL2/SDL_keycode.h>

#include "core/text/cp437.h"
#include "platform/pc/pc_keys.h"

namespace dlx {

namespace {

// The left Alt only: the right one is AltGr on the German layout, which types @, \ and {.
bool AltHeld(std::uint16_t m) { return (m & KMOD_LALT) != 0; }
bool CtrlHeld(std::uint16_t m) { return (m & KMOD_CTRL) != 0; }
bool ShiftHeld(std::uint16_t m) { return (m & KMOD_SHIFT) != 0; }

// Null means that the key is no cursor or function key. The set holds one key's codes under its
// modifiers, and the caller picks among them with ScanWith.
const ScanSet* ScanSetOf(SDL_Keycode key, std::uint16_t m) {
  // The keypad without Num Lock is the cursor block, as on the PC.
  const bool keypadMoves = (m & KMOD_NUM) == 0;
  switch (key) {
    case SDLK_UP: return &scan::kUpKeys;
    case SDLK_DOWN: return &scan::kDownKeys;
    case SDLK_LEFT: return &scan::kLeftKeys;
    case SDLK_RIGHT: return &scan::kRightKeys;
    case SDLK_HOME: return &scan::kHomeKeys;
    case SDLK_END: return &scan::kEndKeys;
    case SDLK_PAGEUP: return &scan::kPgUpKeys;
    case SDLK_PAGEDOWN: return &scan::kPgDnKeys;
    case SDLK_INSERT: return &scan::kInsertKeys;
    case SDLK_DELETE: return &scan::kDeleteKeys;
    case SDLK_F1: return &scan::kFunctionKeys[0];
    case SDLK_F2: return &scan::kFunctionKeys[1];
    case SDLK_F3: return &scan::kFunctionKeys[2];
    case SDLK_F4: return &scan::kFunctionKeys[3];
    case SDLK_F5: return &scan::kFunctionKeys[4];
    case SDLK_F6: return &scan::kFunctionKeys[5];
    case SDLK_F7: return &scan::kFunctionKeys[6];
    case SDLK_F8: return &scan::kFunctionKeys[7];
    case SDLK_F9: return &scan::kFunctionKeys[8];
    case SDLK_F10: return &scan::kFunctionKeys[9];
    case SDLK_F11: return &scan::kFunctionKeys[10];
    case SDLK_F12: return &scan::kFunctionKeys[11];
    default: break;
  }
  // With Num Lock on, the keypad digits go on to the character range check in PcKeyOfPress, which
  // their keycodes exceed, so they give no key there.
  if (!keypadMoves) return nullptr;
  switch (key) {
    case SDLK_KP_8: return &scan::kUpKeys;
    case SDLK_KP_2: return &scan::kDownKeys;
    case SDLK_KP_4: return &scan::kLeftKeys;
    case SDLK_KP_6: return &scan::kRightKeys;
    case SDLK_KP_7: return &scan::kHomeKeys;
    case SDLK_KP_1: return &scan::kEndKeys;
    case SDLK_KP_9: return &scan::kPgUpKeys;
    case SDLK_KP_3: return &scan::kPgDnKeys;
    case SDLK_KP_0: return &scan::kInsertKeys;
    case SDLK_KP_PERIOD: return &scan::kDeleteKeys;
    default: return nullptr;
  }
}

// Enter, Esc, Tab and Backspace with Ctrl give the control bytes the PC keyboard gave.
std::optional<PcKey> ControlKeyOf(SDL_Keycode key, std::uint16_t m) {
  const bool ctrl = CtrlHeld(m);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return PcKey::Char(ctrl ? 0x0A : 0x0D);
    case SDLK_ESCAPE: return PcKey::Char(KeyEsc);
    case SDLK_BACKSPACE: return PcKey::Char(ctrl ? 0x7F : 0x08);
    case SDLK_TAB:
      if (ShiftHeld(m)) return PcKey::Extended(scan::kShiftTab);
      return PcKey::Char(0x09);
    case SDLK_PAUSE:
      if (ctrl) return PcKey::Break();
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<PcKey> PcKeyOfPress(SDL_Keycode key, std::uint16_t m) {
  if (const ScanSet* set = ScanSetOf(key, m)) {
    return PcKey::Extended(ScanWith(*set, {.shift = ShiftHeld(m), .ctrl = CtrlHeld(m), .alt = AltHeld(m)}));
  }
  // Enter, Esc, Tab and Backspace have keycodes below 0x20, so they must be taken before the range
  // check drops them.
  if (const auto control = ControlKeyOf(key, m)) return control;
  // Keycodes of character keys are their characters as laid out on the user's keyboard.
  if (key < 0x20 || key > 0x7E) return std::nullopt;
  auto c = static_cast<std::uint8_t>(key);
  // Ctrl is tested before Alt, so a character held with both acts as with Ctrl alone.
  if (CtrlHeld(m)) {
    // A letter's place in the alphabet is its control byte: e gives 5. Shift changes nothing, as
    // SDL's keycode stays the lower-case letter. C gives Break instead of 3.
    if (c >= 'a' && c <= 'z') return c == 'c' ? PcKey::Break() : PcKey::Char(static_cast<std::uint8_t>(c - 'a' + 1));
    switch (c) {
      case '2': return PcKey::Extended(scan::kCtrlAt);
      case '[': return PcKey::Char(KeyEsc);
      case '\\': return PcKey::Char(0x1C);
      case ']': return PcKey::Char(0x1D);
      case '6': return PcKey::Char(0x1E);
      case '-': return PcKey::Char(0x1F);
      default: return std::nullopt;
    }
  }
  if (AltHeld(m)) {
    if (const auto scan = AltScanOf(c)) return PcKey::Extended(*scan);
  }
  return std::nullopt;
}

bool TextFollowsPress(std::uint16_t m) { return CtrlHeld(m) || AltHeld(m); }

std::vector<PcKey> PcKeysOfText(std::string_view utf8) {
  std::vector<PcKey> keys;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // A sequence cut off at the end stops the decoding; the keys found so far are still returned.
    if (at + length > utf8.size()) break;
    // The lead byte gives its low bits and each following byte six more: C3 A4 gives 3, then 3 *
    // 64 + 0x24 = 0xE4, the letter ä.
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<std::uint8_t>(utf8[at + i]) & 0x3Fu);
    at += length;
    // DEL and control characters fail this test, and a code page byte below 0x80 fails the next,
    // so typed text never yields a control byte.
    if (c >= 0x20 && c < 0x7F) {
      keys.push_back(PcKey::Char(static_cast<std::uint8_t>(c)));
    } else if (const auto b = UnicodeToCp437(c); b && *b >= 0x80) {
      keys.push_back(PcKey::Char(*b));
    }
  }
  return keys;
}

// Either Alt counts here, unlike in AltHeld.
bool IsFullScreenToggle(SDL_Keycode key, std::uint16_t m) {
  if (key == SDLK_F11) return true;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (m & KMOD_ALT) != 0;
}

}  // namespace dlx
