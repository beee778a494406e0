/*
 * Turns what the keyboard delivers into one KeyCode per key. ReadKeyCode takes the bytes,
 * FoldKeyCode looks up a scan code through ExtendedKeyCode and lets a character stand, and the two
 * characters with a second meaning are swapped last.
 */
#include "screens/kit/key_code.h"

#include <array>
#include <utility>

namespace dlx {

namespace {

// clang-format off
constexpr std::array<std::pair<std::uint8_t, KeyCode>, 21> kExtended = {{
  {scan::kF1,              KeyF1},        {scan::kF2,              KeyF2},        {scan::kPgDn,            KeyPgDn},
  {scan::kRight,           KeyRight},     {scan::kUp,              KeyUp},        {scan::kShiftTab,        KeyUp},
  {scan::kF3,              KeyF3},        {scan::kF4,              KeyF4},        {scan::kF6,              KeyBackspace},
  {scan::kF8,              KeyF8},        {scan::kF5,              KeyF5},        {scan::kF9,              KeyF5},
  {scan::kF10,             KeyF10},       {scan::kF7,              KeyEnter},     {scan::kHome,            KeyHome},
  {scan::kPgUp,            KeyPgUp},      {scan::kLeft,            KeyLeft},      {scan::kDown,            KeyDown},
  {scan::kEnd,             KeyEnd},       {scan::kAltRightBracket, KeyEsc},       {scan::kDelete,          KeyDel},
}};
// clang-format on

}  // namespace

KeyCode ExtendedKeyCode(std::uint8_t scan) {
  for (const auto& [s, code] : kExtended) {
    if (s == scan) return code;
  }
  return KeyNone;
}

KeyCode FoldKeyCode(std::uint8_t first, std::uint8_t scan) {
  const KeyCode code = first == 0 ? ExtendedKeyCode(scan) : first;
  // No table entry yields 15h or 09h, so these two tests catch characters and leave extended keys
  // alone.
  if (code == 0x15) return KeyEsc;   // Ctrl-U
  if (code == 0x09) return KeyDown;  // Tab
  return code;
}

KeyCode ReadKeyCode(EmulatedPc& pc) {
  const std::uint8_t first = pc.ReadKey();
  // The second byte is read just for an extended key; otherwise the call would swallow the next
  // key.
  return FoldKeyCode(first, first == 0 ? pc.ReadKey() : 0);
}

}  // namespace dlx
