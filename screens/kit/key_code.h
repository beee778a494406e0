#pragma once
// KeyCode: one byte per key. Ordinary keys keep their character; the PC's extended keys (a
// zero and a scan code) are folded into control codes, so Ctrl-E and Up both give 05h.

#include <cstdint>

#include "platform/pc/emulated_pc.h"
#include "platform/pc/pc_keys.h"

namespace dlx {

using KeyCode = std::uint8_t;

// clang-format off
inline constexpr KeyCode KeyNone      = 0x00;
inline constexpr KeyCode KeyF1        = 0x01;
inline constexpr KeyCode KeyF2        = 0x02;
inline constexpr KeyCode KeyPgDn      = 0x03;
inline constexpr KeyCode KeyRight     = 0x04;
inline constexpr KeyCode KeyUp        = 0x05;
inline constexpr KeyCode KeyF3        = 0x06;
inline constexpr KeyCode KeyF4        = 0x07;
inline constexpr KeyCode KeyBackspace = 0x08;
inline constexpr KeyCode KeyF8        = 0x0A;
inline constexpr KeyCode KeyF5        = 0x0B;
inline constexpr KeyCode KeyF10       = 0x0C;
inline constexpr KeyCode KeyEnter     = 0x0D;
inline constexpr KeyCode KeyHome      = 0x11;
inline constexpr KeyCode KeyPgUp      = 0x12;
inline constexpr KeyCode KeyLeft      = 0x13;
inline constexpr KeyCode KeyDown      = 0x18;
inline constexpr KeyCode KeyEnd       = 0x1A;
// KeyEsc    = 0x1B, the Esc character of platform/pc/pc_keys.h
inline constexpr KeyCode KeyDel       = 0x7F;
// clang-format on

// The code of the extended key with scan code `scan`; KeyNone for keys the table lacks.
KeyCode ExtendedKeyCode(std::uint8_t scan);

// The code of a key as the keyboard delivered it: `first` is the character, or zero with
// `scan` the scan code that followed.
KeyCode FoldKeyCode(std::uint8_t first, std::uint8_t scan);

// Waits for one key and returns its code.
KeyCode ReadKeyCode(EmulatedPc& pc);

}  // namespace dlx
