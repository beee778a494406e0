/*
 * Draws frames, texts and the status line through the TextScreen of the kit's PC. Positions count
 * from the current window, so what a function leaves selected matters to the next: DrawFrame
 * returns with the whole screen as window, while SetWindowKind can narrow it. ShowStatus remembers
 * its text in the kit, and AskYesNo relies on that to put the old line back after the answer.
 */
#include "screens/kit/screen_kit.h"

namespace dlx {

namespace {

constexpr std::size_t kTextLength = 80;
constexpr std::uint8_t kTopLeft = 0xDA, kHorizontal = 0xC4, kTopRight = 0xBF, kVertical = 0xB3, kBottomLeft = 0xC0,
                       kBottomRight = 0xD9;

std::string_view Cut(std::string_view text) { return text.substr(0, kTextLength); }

std::string Edge(std::uint8_t first, int inner, std::uint8_t last) {
  std::string s(1, static_cast<char>(first));
  // A frame with equal or adjacent sides has an inner width of 0 or less, which must not turn into
  // a huge unsigned count.
  s.append(static_cast<std::size_t>(inner > 0 ? inner : 0), static_cast<char>(kHorizontal));
  s.push_back(static_cast<char>(last));
  return s;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void ScreenKit::SetYesNoKeys(std::string keys) {
  // No answer could end a question asked with an empty text_slot::kYesNoKeys.
  yesNoKeys_ = keys.empty() ? "YN" : std::move(keys);
}

void DrawFrame(ScreenKit& kit, int left, int top, int right, int bottom, std::uint8_t attr) {
  TextScreen& s = kit.Screen();
  // Frames are placed by screen coordinates whatever window a caller left selected.
  s.SetWindow(1, 1, kScreenColumns, kScreenRows);
  s.SetTextAttr(attr);
  const int inner = right - left - 1;
  s.GotoXY(left, top);
  s.Write(Edge(kTopLeft, inner, kTopRight));
  for (int line = top + 1; line < bottom; ++line) {
    s.GotoXY(left, line);
    s.Write(std::string(1, static_cast<char>(kVertical)));
    s.GotoXY(right, line);
    s.Write(std::string(1, static_cast<char>(kVertical)));
  }
  s.GotoXY(left, bottom);
  s.Write(Edge(kBottomLeft, inner, kBottomRight));
  // Cleared just when at least one cell lies inside; a frame from column 2 to 7 has columns 3 to 6
  // as its inside.
  if (right - left >= 2 && bottom - top >= 2) {
    s.SetWindow(left + 1, top + 1, right - 1, bottom - 1);
    s.ClrScr();
  }
  s.SetWindow(1, 1, kScreenColumns, kScreenRows);
}

void WriteAt(ScreenKit& kit, int column, int line, std::string_view text) {
  kit.Screen().GotoXY(column, line);
  kit.Screen().Write(Cut(text));
}

void SetWindowKind(ScreenKit& kit, int kind) {
  TextScreen& s = kit.Screen();
  switch (kind) {
    case 1: s.SetWindow(1, 1, 80, 25); break;
    case 2:
    case 4: s.SetWindow(1, 3, 80, 24); break;
    default: break;
  }
  kit.windowKind_ = kind;
}

void ShowStatus(ScreenKit& kit, std::string_view text) {
  TextScreen& s = kit.Screen();
  const std::uint8_t remembered = s.TextAttr();
  s.SetTextAttr(kit.Attributes().StatusAttr);
  s.GotoXY(1, kScreenRows);
  s.ClrEol();
  s.Write(Cut(text));
  kit.lastStatus_ = std::string(Cut(text));
  s.SetTextAttr(remembered);
}

bool AskYesNo(ScreenKit& kit, std::string_view question) {
  // A copy, since showing the question overwrites the kit's remembered text.
  const std::string remembered = kit.LastStatus();
  ShowStatus(kit, question);
  const std::string& answers = kit.YesNoKeys();
  char key = 0;
  for (;;) {
    key = static_cast<char>(kit.Pc().ReadKey());
    if (key == '\0') {
      kit.Pc().ReadKey();  // the scan code of an extended key is no answer
      continue;
    }
    if (answers.find(key) != std::string::npos) break;
  }
  ShowStatus(kit, remembered);
  // Folding to upper case lets a list such as YyNn take both Y and y as yes.
  return Upper(key) == answers.front();
}

void ClearPage(ScreenKit& kit) {
  TextScreen& s = kit.Screen();
  s.SetTextAttr(kit.Attributes().NormalAttr);
  s.ClrScr();
  s.SetTextAttr(kit.Attributes().StatusAttr);
  s.GotoXY(1, kScreenRows);
  s.ClrEol();
  s.SetTextAttr(kit.Attributes().NormalAttr);
}

// The screen memory is copied whole; the window kind and the remembered status text are not part
// of it.
void SaveScreen(ScreenKit& kit, int buffer) {
  if (buffer == 1 || buffer == 2) kit.saveBuffers_[static_cast<std::size_t>(buffer - 1)] = kit.Screen().Memory();
}

void RestoreScreen(ScreenKit& kit, int buffer) {
  if (buffer == 1 || buffer == 2) kit.Screen().Memory() = kit.saveBuffers_[static_cast<std::size_t>(buffer - 1)];
}

}  // namespace dlx
