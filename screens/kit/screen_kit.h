#pragma once
// The text-mode kit every screen is drawn with: the six attributes, numbered windows, the
// status line with its yes/no question, frames, and the two whole-screen save buffers.
// Its state lives in one ScreenKit, owned by the program.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/emulated_pc.h"

namespace dlx {

struct TextAttributes {
  std::uint8_t StatusAttr = 0x70;
  std::uint8_t NormalAttr = 0x1F;
  std::uint8_t FieldAttr = 0x71;
  std::uint8_t PanelAttr = 0x3E;
  std::uint8_t PanelTitleAttr = 0x3F;
  std::uint8_t HighlightAttr = 0x1E;
};

inline constexpr TextAttributes kMonochromeAttributes = {0x70, 0x0F, 0x70, 0x70, 0x70, 0x0F};

class ScreenKit {
 public:
  explicit ScreenKit(EmulatedPc& pc) : pc_(pc) {}

  EmulatedPc& Pc() { return pc_; }
  TextScreen& Screen() { return pc_.Screen(); }

  TextAttributes& Attributes() { return attributes_; }
  void UseMonochromeAttributes() { attributes_ = kMonochromeAttributes; }

  // The shape found at start-up, which ShowCursor brings back.
  std::uint16_t StartCursorShape() const { return startCursorShape_; }
  void SetStartCursorShape(std::uint16_t shape) { startCursorShape_ = shape; }

  // text_slot::kYesNoKeys: the answers of a yes/no question, the first meaning yes.
  const std::string& YesNoKeys() const { return yesNoKeys_; }
  void SetYesNoKeys(std::string keys);

  int WindowKind() const { return windowKind_; }
  const std::string& LastStatus() const { return lastStatus_; }

 private:
  friend void SetWindowKind(ScreenKit&, int);
  friend void ShowStatus(ScreenKit&, std::string_view);
  friend void SaveScreen(ScreenKit&, int);
  friend void RestoreScreen(ScreenKit&, int);

  EmulatedPc& pc_;
  TextAttributes attributes_{};
  std::uint16_t startCursorShape_ = kUnderlineCursorShape;
  std::string yesNoKeys_ = "YN";
  int windowKind_ = 1;
  std::string lastStatus_;
  std::array<TextScreenMemory, 2> saveBuffers_{};
};

// A frame of the single-line box characters in `attr`, its inside cleared; afterwards `attr`
// is current and the whole screen is the window. Coordinates are screen coordinates.
void DrawFrame(ScreenKit& kit, int left, int top, int right, int bottom, std::uint8_t attr);

// Text at a position of the current window in the current attribute.
void WriteAt(ScreenKit& kit, int column, int line, std::string_view text);

// 1: the whole screen; 2 and 4: lines 3 to 24. Other numbers are stored but change nothing.
void SetWindowKind(ScreenKit& kit, int kind);

void ShowStatus(ScreenKit& kit, std::string_view text);
// The up and down arrows that a key help line of fields starts with, before its slot's text.
inline constexpr std::string_view kFieldArrows = " \x18 \x19";

// The question on the status line; waits for one of the YesNoKeys, then puts the previous
// status text back. True for the first of them.
bool AskYesNo(ScreenKit& kit, std::string_view question);

void ClearPage(ScreenKit& kit);

// Buffers 1 and 2; other numbers do nothing.
void SaveScreen(ScreenKit& kit, int buffer);
void RestoreScreen(ScreenKit& kit, int buffer);

}  // namespace dlx
