/*
 * Drives EditLine with scripted keys and checks the returned text and key, the drawn field, the
 * cursor and the exit on Ctrl-Break. The table tests keep their keys in a Script and hand them to
 * Run, which queues them on the scripted PC before editing starts. The other tests queue keys
 * directly because they also look at the screen, the cursor shape or the program's output.
 */
#include "screens/kit/edit_line.h"

#include <gtest/gtest.h>

#include "core/system/program_exit.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"
#include "screens/kit/cursor.h"

namespace dlx {
namespace {

// Keeps keys as plain data so that a table row can carry them. Type and Press return the object
// itself for chaining; the row then takes its own copy, so the temporary may go away.
struct Script {
  std::vector<std::pair<bool, std::uint8_t>> keys;  // extended?, code
  Script& Type(std::string_view s) {
    for (const char c : s) keys.emplace_back(false, static_cast<std::uint8_t>(c));
    return *this;
  }
  Script& Press(std::uint8_t scan) {
    keys.emplace_back(true, scan);
    return *this;
  }
};

struct Case {
  const char* name;
  const char* initial;
  int width;
  bool upper, replace;
  Script script;
  std::string text;
  KeyCode key;
};

class EditLineTest : public testing::Test {
 protected:
  // Keys are queued one by one in script order, which keeps characters and extended keys in the
  // sequence they are meant to be pressed.
  EditResult Run(const Case& c) {
    for (const auto& [extended, code] : c.script.keys) {
      if (extended) {
        pc_.QueueExtended(code);
      } else {
        pc_.QueueKeys(std::string(1, static_cast<char>(code)));
      }
    }
    return EditLine(kit_, 5, 3, c.width, c.initial, c.upper, c.replace);
  }
  ScriptedPc pc_;
  ScreenKit kit_{pc_};
};

// The cursor starts behind the initial text, so one Left in AC puts B between the letters. With
// ABCDEF in a field of 4, Z is refused, three backspaces leave ABC and Y then fits, giving ABCY.
// With OLD in a field of 3 the refused N still ends the replace mode, so two backspaces and X give
// OX.
TEST_F(EditLineTest, EditingRules) {
  // Every script ends with a key that ends editing, since the cases share one pc_ and a leftover
  // key would reach the next case.
  const Case cases[] = {
      {"enter returns the text", "ABC", 10, false, false, Script().Type("\r"), "ABC", KeyEnter},
      {"f7 is enter", "ABC", 10, false, false, Script().Press(scan::kF7), "ABC", KeyEnter},
      {"typing appends", "AB", 10, false, false, Script().Type("cd\r"), "ABcd", KeyEnter},
      {"esc empties", "ABC", 10, false, false, Script().Type("x\x1B"), "", KeyEsc},
      {"ctrl-u is esc", "ABC", 10, false, false, Script().Type("\x15"), "", KeyEsc},
      {"backspace deletes before the cursor", "ABC", 10, false, false, Script().Type("\b\r"), "AB", KeyEnter},
      {"f6 is backspace", "ABC", 10, false, false, Script().Press(scan::kF6).Type("\r"), "AB", KeyEnter},
      {"backspace at the start does nothing", "AB", 10, false, false, Script().Press(scan::kHome).Type("\b\r"), "AB",
       KeyEnter},
      {"del deletes under the cursor", "ABC", 10, false, false,
       Script().Press(scan::kLeft).Press(scan::kLeft).Press(scan::kDelete).Type("\r"), "AC", KeyEnter},
      {"del at the end does nothing", "ABC", 10, false, false, Script().Press(scan::kDelete).Type("\r"), "ABC",
       KeyEnter},
      {"insert in the middle", "AC", 10, false, false, Script().Press(scan::kLeft).Type("B\r"), "ABC", KeyEnter},
      {"home then type", "BC", 10, false, false, Script().Press(scan::kHome).Type("A\r"), "ABC", KeyEnter},
      {"right at the end stays", "AB", 10, false, false, Script().Press(scan::kRight).Type("C\r"), "ABC", KeyEnter},
      {"end goes behind the text", "AB", 10, false, false,
       Script().Press(scan::kHome).Press(scan::kRight).Press(scan::kEnd).Type("C\r"), "ABC", KeyEnter},
      {"ctrl-s and ctrl-d move", "AC", 10, false, false,
       Script().Type("\x13\x13\x04"
                     "B\r"),
       "ABC", KeyEnter},
      {"full field takes nothing", "ABC", 3, false, false, Script().Type("D\r"), "ABC", KeyEnter},
      {"tilde, 7Fh and foreign letters are refused", "", 10, false, false,
       Script().Type("~\x7F\x81\x82"
                     "a\r"),
       "a", KeyEnter},
      {"the six national letters are taken", "", 10, false, false, Script().Type("\x84\x86\x8E\x8F\x94\x99\r"),
       "\x84\x86\x8E\x8F\x94\x99", KeyEnter},
      {"pgup, pgdn, f4 and f8 neither insert nor end", "A", 10, false, false,
       Script().Press(scan::kPgUp).Press(scan::kPgDn).Press(scan::kF4).Press(scan::kF8).Type("\r"), "A", KeyEnter},
      {"upper case flag", "", 10, true, false, Script().Type("ab\x84z\r"), "AB\x84Z", KeyEnter},
      {"replace: first character replaces all", "OLD", 10, false, true, Script().Type("NEW\r"), "NEW", KeyEnter},
      {"replace ends after a cursor key", "OLD", 10, false, true, Script().Press(scan::kLeft).Type("X\r"), "OLXD",
       KeyEnter},
      {"replace ends after a deletion", "OLD", 10, false, true, Script().Type("\bX\r"), "OLX", KeyEnter},
      {"replace on a full field ignores the first", "OLD", 3, false, true, Script().Type("N\b\bX\r"), "OX", KeyEnter},
      {"too long text can be shortened, then typed into", "ABCDEF", 4, false, false, Script().Type("Z\b\b\bY\r"),
       "ABCY", KeyEnter},
      {"tab ends as down", "A", 10, false, false, Script().Type("\t"), "A", KeyDown},
  };
  for (const Case& c : cases) {
    const EditResult r = Run(c);
    EXPECT_EQ(r.text, c.text) << c.name;
    EXPECT_EQ(r.key, c.key) << c.name;
  }
}

// Keys folded together return the shared code: F9 comes back as F5, Shift-Tab as Up and Alt-] as
// Esc.
TEST_F(EditLineTest, EveryTerminatingKeyEndsEditing) {
  // clang-format off
  const std::pair<std::uint8_t, KeyCode> ends[] = {
      {scan::kF1, KeyF1}, {scan::kF2, KeyF2},   {scan::kUp, KeyUp},     {scan::kF3, KeyF3},       {scan::kF5, KeyF5},
      {scan::kF9, KeyF5}, {scan::kF10, KeyF10}, {scan::kDown, KeyDown}, {scan::kShiftTab, KeyUp}, {scan::kAltRightBracket, KeyEsc}};
  // clang-format on
  for (const auto& [code, key] : ends) {
    const Case c{"", "A", 5, false, false, Script().Press(code), key == KeyEsc ? "" : "A", key};
    const EditResult r = Run(c);
    EXPECT_EQ(r.key, key) << int{code};
    EXPECT_EQ(r.text, c.text) << int{code};
  }
}

// Esc ends the loop without another drawing, which is why the screen still shows ab although the
// returned text is empty. The field starts at column 3 and is 6 wide, so columns 3 to 8 carry 71h.
TEST_F(EditLineTest, FieldIsDrawnInTheCurrentAttributeAndEscLeavesItShown) {
  pc_.Screen().SetWindow(1, 3, 80, 24);
  pc_.Screen().SetTextAttr(0x71);
  pc_.QueueKeys("X\b");
  pc_.QueueExtended(scan::kLeft);
  pc_.QueueKeys("\x1B");
  const EditResult r = EditLine(kit_, 3, 2, 6, "ab", false, false);
  EXPECT_EQ(r.text, "");
  // Window line 2 is screen line 4; the last drawing (before Esc) showed "ab" with the cursor on b.
  EXPECT_EQ(ScreenText(pc_.Screen(), 4, 4, 1, 10), "  ab      \n");
  EXPECT_EQ(AttrGrid(pc_.Screen(), {{0x07, '.'}, {0x71, 'F'}}, 4, 4, 1, 10), "..FFFFFF..\n");
  // Left moved the position from 3 to 2, and 3 + 2 - 1 is column 4.
  EXPECT_EQ(pc_.Screen().CursorColumn(), 4);
  EXPECT_EQ(pc_.Screen().CursorRow(), 4);
}

// Starting from the hidden shape shows that EditLine puts back the shape it found, not the
// start-up one.
TEST_F(EditLineTest, CursorShapeIsTheEditShapeWhileEditingAndRestoredAfter) {
  HideCursor(kit_);
  pc_.QueueKeys("\r");
  EditLine(kit_, 1, 1, 5, "", false, false);
  EXPECT_EQ(GetCursorShape(kit_), kHiddenCursorShape);
  kit_.SetStartCursorShape(0x0D0E);
  ShowCursor(kit_);
  EXPECT_EQ(GetCursorShape(kit_), 0x0D0E);
}

TEST_F(EditLineTest, CtrlBreakEndsTheProgramWith255) {
  pc_.QueueKeys("ab");
  pc_.QueueBreak();
  // This Enter would end the editing normally if the break were passed over, and FAIL would then
  // report it.
  pc_.QueueKeys("\r");
  try {
    EditLine(kit_, 1, 1, 5, "", false, false);
    FAIL() << "no exit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.Code(), 255);
  }
  EXPECT_EQ(pc_.Lines().Output(), "^C\n");
  EXPECT_EQ(pc_.KeysLeft(), 0u);  // pending keys are dropped
}

}  // namespace
}  // namespace dlx
