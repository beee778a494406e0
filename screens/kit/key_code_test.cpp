/*
 * Checks the folding of keys by handing bytes to FoldKeyCode and by reading queued keys through
 * ReadKeyCode. Together the tests cover extended keys inside and outside the table, characters
 * that keep their code and the two that do not.
 */
#include "screens/kit/key_code.h"

#include <gtest/gtest.h>

#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"

namespace dlx {
namespace {

// Shift-F1, F11, Ins and Alt-X stand for keys the table lacks, which must come out as KeyNone
// rather than as their scan code.
TEST(KeyCode, ExtendedKeysFoldByTheTable) {
  struct Case {
    std::uint8_t scan;
    KeyCode code;
    const char* key;
  };
  // clang-format off
  const Case cases[] = {
      {scan::kF1, KeyF1, "F1"},          {scan::kF2, KeyF2, "F2"},              {scan::kF3, KeyF3, "F3"},
      {scan::kF4, KeyF4, "F4"},          {scan::kF5, KeyF5, "F5"},              {scan::kF6, KeyBackspace, "F6"},
      {scan::kF7, KeyEnter, "F7"},       {scan::kF8, KeyF8, "F8"},              {scan::kF9, KeyF5, "F9"},
      {scan::kF10, KeyF10, "F10"},       {scan::kUp, KeyUp, "Up"},              {scan::kDown, KeyDown, "Down"},
      {scan::kLeft, KeyLeft, "Left"},    {scan::kRight, KeyRight, "Right"},     {scan::kHome, KeyHome, "Home"},
      {scan::kEnd, KeyEnd, "End"},       {scan::kPgUp, KeyPgUp, "PgUp"},        {scan::kPgDn, KeyPgDn, "PgDn"},
      {scan::kDelete, KeyDel, "Del"},    {scan::kShiftTab, KeyUp, "Shift-Tab"}, {scan::kAltRightBracket, KeyEsc, "Alt-]"},
      {scan::kInsert, KeyNone, "Ins"},   {scan::kF11, KeyNone, "F11"},          {scan::kFunctionKeys[0].shift, KeyNone, "Shift-F1"},
      {scan::kAltX, KeyNone, "Alt-X"},   {scan::kCtrlAt, KeyNone, "Ctrl-@"},
      {0x09, KeyNone, "scan 09h"},       {0x15, KeyNone, "scan 15h"},  // Tab and Ctrl-U fold as characters only
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(FoldKeyCode(0, c.scan), c.code) << c.key;
}

TEST(KeyCode, CharactersKeepTheirCodeButCtrlUAndTab) {
  EXPECT_EQ(FoldKeyCode(0x15, 0), KeyEsc);
  EXPECT_EQ(FoldKeyCode(0x09, 0), KeyDown);
  // Several of these characters share a code with a folded key, such as 05h with Up and 7Fh with
  // Del, and must pass unchanged.
  for (const int c :
       {0x01, 0x03, 0x05, 0x08, 0x0D, 0x11, 0x13, 0x18, 0x1A, 0x1B, 0x7F, int{'a'}, int{'~'}, 0x84, 0xFF}) {
    EXPECT_EQ(FoldKeyCode(static_cast<std::uint8_t>(c), 0), c) << c;
  }
}

TEST(KeyCode, ReadKeyCodeTakesBothBytesOfAnExtendedKey) {
  ScriptedPc pc;
  pc.QueueExtended(scan::kF1);
  pc.QueueKeys("\t");
  // Ins folds to KeyNone, yet both its bytes must be taken, or its scan code would be read as the
  // next key in place of x.
  pc.QueueExtended(scan::kInsert);
  pc.QueueKeys("x");
  EXPECT_EQ(ReadKeyCode(pc), KeyF1);
  EXPECT_EQ(ReadKeyCode(pc), KeyDown);
  EXPECT_EQ(ReadKeyCode(pc), KeyNone);
  EXPECT_EQ(ReadKeyCode(pc), 'x');
}

}  // namespace
}  // namespace dlx
