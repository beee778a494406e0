#include "screens/kit/key_code.h"

#include <gtest/gtest.h>

#include "platform/pc/scripted_pc.h"

namespace dlx {
namespace {

TEST(KeyCode, ExtendedKeysFoldByTheTable) {
  struct Case {
    std::uint8_t scan;
    KeyCode code;
    const char* key;
  };
  const Case cases[] = {
      {0x3B, KeyF1, "F1"},        {0x3C, KeyF2, "F2"},          {0x3D, KeyF3, "F3"},       {0x3E, KeyF4, "F4"},
      {0x3F, KeyF5, "F5"},        {0x40, KeyBackspace, "F6"},   {0x41, KeyEnter, "F7"},    {0x42, KeyF8, "F8"},
      {0x43, KeyF5, "F9"},        {0x44, KeyF10, "F10"},        {0x48, KeyUp, "Up"},       {0x50, KeyDown, "Down"},
      {0x4B, KeyLeft, "Left"},    {0x4D, KeyRight, "Right"},    {0x47, KeyHome, "Home"},   {0x4F, KeyEnd, "End"},
      {0x49, KeyPgUp, "PgUp"},    {0x51, KeyPgDn, "PgDn"},      {0x53, KeyDel, "Del"},     {0x0F, KeyUp, "Shift-Tab"},
      {0x1B, KeyEsc, "Alt-]"},    {0x52, KeyNone, "Ins"},       {0x85, KeyNone, "F11"},    {0x54, KeyNone, "Shift-F1"},
      {0x2D, KeyNone, "Alt-X"},   {0x03, KeyNone, "Ctrl-@"},    {0x09, KeyNone, "scan 09h"}, {0x15, KeyNone, "scan 15h"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldKeyCode(0, c.scan), c.code) << c.key;
}

TEST(KeyCode, CharactersKeepTheirCodeButCtrlUAndTab) {
  EXPECT_EQ(FoldKeyCode(0x15, 0), KeyEsc);
  EXPECT_EQ(FoldKeyCode(0x09, 0), KeyDown);
  for (const int c : {0x01, 0x03, 0x05, 0x08, 0x0D, 0x11, 0x13, 0x18, 0x1A, 0x1B, 0x7F, int{'a'}, int{'~'}, 0x84, 0xFF}) {
    EXPECT_EQ(FoldKeyCode(static_cast<std::uint8_t>(c), 0), c) << c;
  }
}

TEST(KeyCode, ReadKeyCodeTakesBothBytesOfAnExtendedKey) {
  ScriptedPc pc;
  pc.QueueExtended(0x3B);
  pc.QueueKeys("\t");
  pc.QueueExtended(0x52);
  pc.QueueKeys("x");
  EXPECT_EQ(ReadKeyCode(pc), KeyF1);
  EXPECT_EQ(ReadKeyCode(pc), KeyDown);
  EXPECT_EQ(ReadKeyCode(pc), KeyNone);
  EXPECT_EQ(ReadKeyCode(pc), 'x');
}

}  // namespace
}  // namespace dlx
