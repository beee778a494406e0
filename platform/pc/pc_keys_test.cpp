#include "platform/pc/pc_keys.h"

#include <gtest/gtest.h>

namespace dlx {
namespace {

// Every other test names the keys from the header; these are the BIOS's numbers, written out
// once by hand so that a slip in the header cannot pass through every test that uses it.
TEST(PcKeys, ScanCodesAreTheBiosNumbers) {
  struct Case {
    const char* key;
    std::uint8_t named;
    std::uint8_t bios;
  };
  // clang-format off
  const Case cases[] = {
      {"F1", scan::kF1, 0x3B},   {"F2", scan::kF2, 0x3C},   {"F3", scan::kF3, 0x3D},     {"F4", scan::kF4, 0x3E},
      {"F5", scan::kF5, 0x3F},   {"F6", scan::kF6, 0x40},   {"F7", scan::kF7, 0x41},     {"F8", scan::kF8, 0x42},
      {"F9", scan::kF9, 0x43},   {"F10", scan::kF10, 0x44}, {"F11", scan::kF11, 0x85},   {"F12", scan::kF12, 0x86},
      {"Home", scan::kHome, 0x47}, {"Up", scan::kUp, 0x48}, {"PgUp", scan::kPgUp, 0x49}, {"Left", scan::kLeft, 0x4B},
      {"Right", scan::kRight, 0x4D}, {"End", scan::kEnd, 0x4F}, {"Down", scan::kDown, 0x50},
      {"PgDn", scan::kPgDn, 0x51}, {"Ins", scan::kInsert, 0x52}, {"Del", scan::kDelete, 0x53},
      {"Shift-Tab", scan::kShiftTab, 0x0F}, {"Ctrl-@", scan::kCtrlAt, 0x03},
      {"Alt-Q", scan::kAltQ, 0x10}, {"Alt-O", scan::kAltO, 0x18}, {"Alt-[", scan::kAltLeftBracket, 0x1A},
      {"Alt-]", scan::kAltRightBracket, 0x1B}, {"Alt-A", scan::kAltA, 0x1E}, {"Alt-\\", scan::kAltBackslash, 0x2B},
      {"Alt-X", scan::kAltX, 0x2D}, {"Alt-1", scan::kAlt1, 0x78},
      {"Shift-F1", scan::kFunctionKeys[0].shift, 0x54}, {"Ctrl-F1", scan::kFunctionKeys[0].ctrl, 0x5E},
      {"Alt-F1", scan::kFunctionKeys[0].alt, 0x68},     {"Alt-F10", scan::kFunctionKeys[9].alt, 0x71},
      {"Shift-F11", scan::kFunctionKeys[10].shift, 0x87}, {"Alt-F12", scan::kFunctionKeys[11].alt, 0x8C},
      {"Ctrl-Left", scan::kLeftKeys.ctrl, 0x73},        {"Ctrl-Up", scan::kUpKeys.ctrl, 0x8D},
      {"Alt-Down", scan::kDownKeys.alt, 0xA0},          {"Ctrl-PgUp", scan::kPgUpKeys.ctrl, 0x84},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.named, c.bios) << c.key;
  EXPECT_EQ(KeyEsc, 0x1B);
}

}  // namespace
}  // namespace dlx
