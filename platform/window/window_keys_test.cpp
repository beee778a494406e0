/*
 * Checks the key mapping against tables of presses, terminal byte sequences and typed text. The
 * first table fixes the key each press must give, or that it gives none. The second puts the same
 * keys through the terminal's decoder and the window's mapping and compares the results, so that
 * the two cannot drift apart unnoticed in these rows. The rest covers text input and the window's
 * own full-screen keys. No window has to be opened, as the functions under test work on plain
 * values.
 */
#include "platform/window/window_keys.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/pc/pc_keys.h"
#include "testing/pc_key_print.h"

namespace dlx {

namespace {

// The cast lets the tables give codes as plain int values; they must fit a byte to come through
// unchanged.
constexpr PcKey C(int c) { return PcKey::Char(static_cast<std::uint8_t>(c)); }
constexpr PcKey X(int scan) { return PcKey::Extended(static_cast<std::uint8_t>(scan)); }
constexpr std::uint16_t kNone = KMOD_NONE;
// SDL reports Num Lock's state among the modifiers of a press, so it stands here like a held key.
constexpr std::uint16_t kNum = KMOD_NUM;

// One press and the key it must give. An empty expected means that PcKeyOfPress returns none,
// whether text input follows or the PC had no such key.
struct PressCase {
  const char* name;
  SDL_Keycode key;
  std::uint16_t modifiers;
  std::optional<PcKey> expected;
};

// What the BIOS gave for each key the program reads, as the terminal decoder gives it too.
const PressCase kPresses[] = {
    {"F1", SDLK_F1, kNone, X(scan::kF1)},
    {"F10", SDLK_F10, kNone, X(scan::kF10)},
    {"F12", SDLK_F12, kNone, X(scan::kF12)},
    {"Shift-F1", SDLK_F1, KMOD_LSHIFT, X(scan::kFunctionKeys[0].shift)},
    {"Ctrl-F1", SDLK_F1, KMOD_RCTRL, X(scan::kFunctionKeys[0].ctrl)},
    {"Alt-F1", SDLK_F1, KMOD_LALT, X(scan::kFunctionKeys[0].alt)},
    {"Up", SDLK_UP, kNone, X(scan::kUp)},
    {"Down", SDLK_DOWN, kNone, X(scan::kDown)},
    {"Left", SDLK_LEFT, kNone, X(scan::kLeft)},
    {"Right", SDLK_RIGHT, kNone, X(scan::kRight)},
    {"Shift-Up is Up", SDLK_UP, KMOD_LSHIFT, X(scan::kUp)},
    {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL, X(scan::kLeftKeys.ctrl)},
    {"Ctrl-Right", SDLK_RIGHT, KMOD_LCTRL, X(scan::kRightKeys.ctrl)},
    {"Home", SDLK_HOME, kNone, X(scan::kHome)},
    {"End", SDLK_END, kNone, X(scan::kEnd)},
    {"PgUp", SDLK_PAGEUP, kNone, X(scan::kPgUp)},
    {"PgDn", SDLK_PAGEDOWN, kNone, X(scan::kPgDn)},
    {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, X(scan::kPgUpKeys.ctrl)},
    {"Insert", SDLK_INSERT, kNone, X(scan::kInsert)},
    {"Delete", SDLK_DELETE, kNone, X(scan::kDelete)},
    {"keypad 8 without Num Lock is Up", SDLK_KP_8, kNone, X(scan::kUp)},
    {"keypad period without Num Lock is Delete", SDLK_KP_PERIOD, kNone, X(scan::kDelete)},
    {"keypad 8 with Num Lock types its digit", SDLK_KP_8, kNum, std::nullopt},
    {"Enter", SDLK_RETURN, kNone, C(0x0D)},
    {"keypad Enter", SDLK_KP_ENTER, kNum, C(0x0D)},
    {"Ctrl-Enter", SDLK_RETURN, KMOD_LCTRL, C(0x0A)},
    {"Esc", SDLK_ESCAPE, kNone, C(KeyEsc)},
    {"Backspace", SDLK_BACKSPACE, kNone, C(0x08)},
    {"Ctrl-Backspace", SDLK_BACKSPACE, KMOD_LCTRL, C(0x7F)},
    {"Tab", SDLK_TAB, kNone, C(0x09)},
    {"Shift-Tab", SDLK_TAB, KMOD_RSHIFT, X(scan::kShiftTab)},
    {"Ctrl-A", SDLK_a, KMOD_LCTRL, C(0x01)},
    {"Ctrl-Z", SDLK_z, KMOD_RCTRL, C(0x1A)},
    {"Ctrl-Shift-E", SDLK_e, KMOD_LCTRL | KMOD_LSHIFT, C(0x05)},
    {"Ctrl-C is Ctrl-Break", SDLK_c, KMOD_LCTRL, PcKey::Break()},
    {"Ctrl-Pause is Ctrl-Break", SDLK_PAUSE, KMOD_LCTRL, PcKey::Break()},
    {"Ctrl-2 is Ctrl-@", SDLK_2, KMOD_LCTRL, X(scan::kCtrlAt)},
    {"Ctrl-[ is Esc", SDLK_LEFTBRACKET, KMOD_LCTRL, C(KeyEsc)},
    {"Alt-X", SDLK_x, KMOD_LALT, X(scan::kAltX)},
    {"Alt-1", SDLK_1, KMOD_LALT, X(scan::kAlt1)},
    {"Alt-]", SDLK_RIGHTBRACKET, KMOD_LALT, X(scan::kAltRightBracket)},
    {"a letter comes as text", SDLK_a, kNone, std::nullopt},
    {"a shifted letter comes as text", SDLK_a, KMOD_LSHIFT, std::nullopt},
    {"AltGr-Q (the German @) comes as text", SDLK_q, KMOD_RALT, std::nullopt},
    {"a national letter key comes as text", 0xE4 /* SDL's keycode of the German a umlaut key */, kNone, std::nullopt},
    {"a bare modifier is no key", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
    {"Ctrl-1 was no key", SDLK_1, KMOD_LCTRL, std::nullopt},
};

TEST(WindowKeys, PressesBecomePcKeys) {
  // EXPECT_EQ lets the loop run on after a failure, so one run lists each wrong row by its name.
  for (const PressCase& c : kPresses) EXPECT_EQ(PcKeyOfPress(c.key, c.modifiers), c.expected) << c.name;
}

// The terminal decoder and the window give the same key for the keys both know.
TEST(WindowKeys, SameScanCodesAsTheTerminal) {
  // The bytes are what a terminal sends for the same key: in ESC [ 1 ; 5 A the A is Up and the 5
  // is 1 plus 4 for Ctrl.
  struct Shared {
    SDL_Keycode key;
    std::uint16_t modifiers;
    const char* terminalBytes;
  };
  const Shared shared[] = {
      {SDLK_F5, kNone, "\x1B[15~"},    {SDLK_F3, KMOD_LSHIFT, "\x1B[1;2R"}, {SDLK_UP, KMOD_LCTRL, "\x1B[1;5A"},
      {SDLK_DELETE, kNone, "\x1B[3~"}, {SDLK_END, KMOD_LALT, "\x1B[1;3F"},  {SDLK_TAB, KMOD_LSHIFT, "\x1B[Z"},
      {SDLK_m, KMOD_LALT, "\x1Bm"},    {SDLK_k, KMOD_LCTRL, "\x0B"},
  };
  for (const Shared& s : shared) {
    const std::vector<PcKey> terminal = DecodeKeys(s.terminalBytes);
    // Exactly one key must come out before terminal[0] is read, so a failure ends the test here.
    // The + 1 leaves the first byte out of the message, which is ESC in all rows but the last.
    ASSERT_EQ(terminal.size(), 1u) << s.terminalBytes + 1;
    EXPECT_EQ(PcKeyOfPress(s.key, s.modifiers), terminal[0]) << s.terminalBytes + 1;
  }
}

TEST(WindowKeys, TextBecomesCodePage437) {
  // The rows hold UTF-8 sequences of one to four bytes, such as a, ä, € and 😀. The x after the
  // dropped characters shows that decoding goes on at the right byte.
  const struct {
    const char* text;
    std::vector<PcKey> keys;
  } cases[] = {
      {"aZ9 ~", {C('a'), C('Z'), C('9'), C(' '), C('~')}},
      {"äöüÄÖÜß", {C(0x84), C(0x94), C(0x81), C(0x8E), C(0x99), C(0x9A), C(0xE1)}},
      {"@\\{}|µ°²", {C('@'), C('\\'), C('{'), C('}'), C('|'), C(0xE6), C(0xF8), C(0xFD)}},
      // The section sign has only a control byte's glyph, which a typed key never is (as on the terminal).
      {"€😀§x", {C('x')}},
      {"\x7F\t", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(PcKeysOfText(c.text), c.keys) << c.text;
}

TEST(WindowKeys, FullScreenKeysAreTheWindows) {
  EXPECT_TRUE(IsFullScreenToggle(SDLK_F11, kNone));
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  // The right Alt toggles too, though PcKeyOfPress does not take it for Alt.
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_RALT));
  // Plain Enter must stay a key of the program.
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, kNone));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_F10, kNone));
}

}  // namespace
}  // namespace dlx
