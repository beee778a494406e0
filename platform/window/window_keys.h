#pragma once
// SDL's key events as the PC keyboard's keys. A key press gives a PC key of its own when it
// is no character (F1, the cursor keys, Enter, Esc) or is held with Ctrl or the left Alt;
// a character key gives nothing there, its character comes as SDL's text input, laid out as
// the user's keyboard is (the German national letters as their code page 437 bytes).

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pc/key_decoder.h"

namespace dlx {

// The PC key of one SDL key press; none when the key gives text input instead, is a bare
// modifier, or the PC had no such key.
std::optional<PcKey> PcKeyOfPress(SDL_Keycode key, std::uint16_t modifiers);

// SDL's text input: the characters code page 437 has, others dropped as the PC could not type them.
std::vector<PcKey> PcKeysOfText(std::string_view utf8);

// Text input arrives for a press with these modifiers, but the press itself was the key.
bool TextFollowsPress(std::uint16_t modifiers);

// F11 and Alt-Enter: the window's own full screen, never a key of the program.
bool IsFullScreenToggle(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace dlx
