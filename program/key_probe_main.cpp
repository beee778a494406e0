// Shows, on the real terminal, the KeyCode of each key pressed (in hex) and the text mode the
// terminal was taken for; Q ends. With --field, edits one upper-case field instead and prints
// the text and the ending key; with --first-screen, draws one page and ends. The end-to-end
// test and the benchmark drive it through tmux.

#include <cstdio>
#include <string>

#include "core/system/program_exit.h"
#include "core/text/cp437.h"
#include "platform/terminal/terminal_pc.h"
#include "screens/kit/cursor.h"
#include "screens/kit/edit_line.h"
#include "screens/kit/key_code.h"
#include "screens/kit/screen_kit.h"

namespace {

int EditField(dlx::TerminalPc& pc, dlx::ScreenKit& kit) {
  pc.BeginFullScreen();
  ClearPage(kit);
  WriteAt(kit, 3, 5, "Name:");
  ShowStatus(kit, "Enter ends");
  pc.Screen().SetTextAttr(kit.Attributes().FieldAttr);
  const dlx::EditResult r = EditLine(kit, 10, 5, 15, "1.4301", true, false);
  pc.EndFullScreen();
  std::printf("text=%s key=%02X\n", dlx::Cp437ToUtf8(r.text).c_str(), r.key);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  dlx::UseUtf8Locale();
  dlx::TerminalPc pc;
  dlx::ScreenKit kit(pc);
  try {
    if (argc > 1 && std::string(argv[1]) == "--field") return EditField(pc, kit);
    if (argc > 1 && std::string(argv[1]) == "--first-screen") {
      pc.BeginFullScreen();
      ClearPage(kit);
      DrawFrame(kit, 1, 1, 80, 24, kit.Attributes().NormalAttr);
      ShowStatus(kit, "first screen");
      pc.Present();
      return 0;
    }
    pc.BeginFullScreen();
    ClearPage(kit);
    DrawFrame(kit, 1, 1, 40, 4, kit.Attributes().PanelAttr);
    char mode[32];
    std::snprintf(mode, sizeof mode, "mode %02X", pc.StartTextMode());
    WriteAt(kit, 3, 2, std::string("\x01\x07\x1B\x7F\x84\x99 key probe ") + mode);
    ShowStatus(kit, "Q ends");
    HideCursor(kit);
    std::string codes;
    for (;;) {
      const dlx::KeyCode key = dlx::ReadKeyCode(pc);
      if (key == 'Q') break;
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X ", key);
      codes += hex;
      pc.Screen().SetTextAttr(kit.Attributes().NormalAttr);
      pc.Screen().SetWindow(1, 6, 80, 24);
      pc.Screen().GotoXY(1, 1);
      pc.Screen().Write("keys: " + codes);
      pc.Screen().SetWindow(1, 1, 80, 25);
    }
    pc.EndFullScreen();
    std::printf("keys: %s\n", codes.c_str());
  } catch (const dlx::ProgramExit& e) {
    return e.Code();
  } catch (const dlx::ConsoleInputEnded&) {
    return 1;
  }
  return 0;
}
