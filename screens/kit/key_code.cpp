#include "screens/kit/key_code.h"

#include <array>
#include <utility>

namespace dlx {

namespace {

// clang-format off
constexpr std::array<std::pair<std::uint8_t, KeyCode>, 21> kExtended = {{
  {0x3B, KeyF1},   {0x3C, KeyF2},        {0x51, KeyPgDn}, {0x4D, KeyRight}, {0x48, KeyUp},
  {0x0F, KeyUp},   {0x3D, KeyF3},        {0x3E, KeyF4},   {0x40, KeyBackspace},
  {0x42, KeyF8},   {0x3F, KeyF5},        {0x43, KeyF5},   {0x44, KeyF10},   {0x41, KeyEnter},
  {0x47, KeyHome}, {0x49, KeyPgUp},      {0x4B, KeyLeft}, {0x50, KeyDown},  {0x4F, KeyEnd},
  {0x1B, KeyEsc},  {0x53, KeyDel},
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
  if (code == 0x15) return KeyEsc;   // Ctrl-U
  if (code == 0x09) return KeyDown;  // Tab
  return code;
}

KeyCode ReadKeyCode(EmulatedPc& pc) {
  const std::uint8_t first = pc.ReadKey();
  return FoldKeyCode(first, first == 0 ? pc.ReadKey() : 0);
}

}  // namespace dlx
