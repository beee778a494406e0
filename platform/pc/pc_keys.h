#pragma once
// The PC keyboard as the BIOS delivers it: the Esc character, and the scan codes that follow
// the zero byte of an extended key, alone and with Shift, Ctrl or Alt. The one place these
// numbers are written; the decoder, the terminal backend, the screens and the tests name them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dlx {

// The Esc key's character. The screens' key codes keep ordinary characters, so it is their
// code for Esc too.
inline constexpr std::uint8_t KeyEsc = 0x1B;

// Scan codes of a key alone and with Shift, Ctrl and Alt.
struct ScanSet {
  std::uint8_t plain, shift, ctrl, alt;
};

namespace scan {

// clang-format off
inline constexpr ScanSet kHomeKeys   = {0x47, 0x47, 0x77, 0x97};
inline constexpr ScanSet kUpKeys     = {0x48, 0x48, 0x8D, 0x98};
inline constexpr ScanSet kPgUpKeys   = {0x49, 0x49, 0x84, 0x99};
inline constexpr ScanSet kLeftKeys   = {0x4B, 0x4B, 0x73, 0x9B};
inline constexpr ScanSet kRightKeys  = {0x4D, 0x4D, 0x74, 0x9D};
inline constexpr ScanSet kEndKeys    = {0x4F, 0x4F, 0x75, 0x9F};
inline constexpr ScanSet kDownKeys   = {0x50, 0x50, 0x91, 0xA0};
inline constexpr ScanSet kPgDnKeys   = {0x51, 0x51, 0x76, 0xA1};
inline constexpr ScanSet kInsertKeys = {0x52, 0x52, 0x92, 0xA2};
inline constexpr ScanSet kDeleteKeys = {0x53, 0x53, 0x93, 0xA3};
// F1 to F12.
inline constexpr std::array<ScanSet, 12> kFunctionKeys = {{
  {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
  {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
  {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
  {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
}};

inline constexpr std::uint8_t kHome = kHomeKeys.plain, kUp = kUpKeys.plain, kPgUp = kPgUpKeys.plain,
                              kLeft = kLeftKeys.plain, kRight = kRightKeys.plain, kEnd = kEndKeys.plain,
                              kDown = kDownKeys.plain, kPgDn = kPgDnKeys.plain, kInsert = kInsertKeys.plain,
                              kDelete = kDeleteKeys.plain;
inline constexpr std::uint8_t kF1  = kFunctionKeys[0].plain,  kF2  = kFunctionKeys[1].plain,
                              kF3  = kFunctionKeys[2].plain,  kF4  = kFunctionKeys[3].plain,
                              kF5  = kFunctionKeys[4].plain,  kF6  = kFunctionKeys[5].plain,
                              kF7  = kFunctionKeys[6].plain,  kF8  = kFunctionKeys[7].plain,
                              kF9  = kFunctionKeys[8].plain,  kF10 = kFunctionKeys[9].plain,
                              kF11 = kFunctionKeys[10].plain, kF12 = kFunctionKeys[11].plain;

inline constexpr std::uint8_t kShiftTab = 0x0F;
inline constexpr std::uint8_t kCtrlAt   = 0x03;  // Ctrl-@, the PC's NUL key

// Alt with a character key gives that key's scan code; each row runs on from its first key.
inline constexpr std::uint8_t kAltQ         = 0x10;  // qwertyuiop[]
inline constexpr std::uint8_t kAltA         = 0x1E;  // asdfghjkl;'`
inline constexpr std::uint8_t kAltBackslash = 0x2B;  // \zxcvbnm,./
inline constexpr std::uint8_t kAlt1         = 0x78;  // 1234567890-=
inline constexpr std::uint8_t kAltO = kAltQ + 8, kAltLeftBracket = kAltQ + 10, kAltRightBracket = kAltQ + 11;
inline constexpr std::uint8_t kAltX = kAltBackslash + 2;
// clang-format on

}  // namespace scan

struct PcModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The scan code of a key with the modifiers held: Ctrl wins over Alt, Alt over Shift, as the
// BIOS gives only one of them.
constexpr std::uint8_t ScanWith(const ScanSet& set, PcModifiers held) {
  if (held.ctrl) return set.ctrl;
  if (held.alt) return set.alt;
  if (held.shift) return set.shift;
  return set.plain;
}

// Alt with a letter, digit or punctuation key of the US layout: that key's scan code, counted
// from the first of its row; none for other characters.
constexpr std::optional<std::uint8_t> AltScanOf(std::uint8_t c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<std::uint8_t>(c - 'A' + 'a');
  constexpr struct {
    std::string_view keys;
    std::uint8_t first;
  } kRows[] = {{"qwertyuiop[]", scan::kAltQ},
               {"asdfghjkl;'`", scan::kAltA},
               {"\\zxcvbnm,./", scan::kAltBackslash},
               {"1234567890-=", scan::kAlt1}};
  for (const auto& row : kRows) {
    const auto at = row.keys.find(static_cast<char>(c));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.first + at);
  }
  return std::nullopt;
}

}  // namespace dlx
