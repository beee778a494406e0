#pragma once
// The PC the program was written for: the text screen, the BIOS keyboard (a character, or a
// zero and then the scan code), the cursor shape as the BIOS word, the text mode found at
// start, the plain console of the start-up phase, and the one graphics adapter.
// Backends: the terminal and the window (what users run), and the scripted one (what tests
// and the pictures of dlx_calc --png drive).
//
// The display shows the framebuffer while the adapter's graphics mode is on and the text
// screen otherwise; the text screen's memory is not touched by graphics, so after
// RestoreCrtMode it is shown again exactly as it stood.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/system/line_console.h"
#include "platform/graphics/graphics_adapter.h"
#include "platform/pc/key_decoder.h"
#include "platform/pc/text_screen.h"

namespace dlx {

// BIOS video modes; only the low byte of a start mode means anything.
inline constexpr std::uint16_t kTextModeBw40 = 0;
inline constexpr std::uint16_t kTextModeCo40 = 1;
inline constexpr std::uint16_t kTextModeBw80 = 2;
inline constexpr std::uint16_t kTextModeCo80 = 3;
inline constexpr std::uint16_t kTextModeMono = 7;

// Scan lines 6 to 7: the cursor of a colour adapter in text mode, and the one it starts with.
inline constexpr std::uint16_t kUnderlineCursorShape = 0x0607;

// Bit 5 of the start line hides the cursor.
constexpr bool CursorShapeHidden(std::uint16_t shape) { return (shape & 0x2000) != 0; }

class EmulatedPc {
 public:
  virtual ~EmulatedPc() = default;
  explicit EmulatedPc(InstalledAdapter adapter = InstalledAdapter::kVga, std::string fontDir = HersheyFontDir())
      : graphics_(adapter, std::move(fontDir)) {}
  EmulatedPc(const EmulatedPc&) = delete;
  EmulatedPc& operator=(const EmulatedPc&) = delete;

  TextScreen& Screen() { return screen_; }
  const TextScreen& Screen() const { return screen_; }
  GraphicsAdapter& Graphics() { return graphics_; }
  const GraphicsAdapter& Graphics() const { return graphics_; }
  // What the display shows now: the framebuffer, or the text screen.
  bool ShowsGraphics() const { return graphics_.GraphicsModeOn(); }

  // Waits for a key; an extended key gives 0 here and its scan code at the next call.
  // The display (text screen or framebuffer) is brought up to date before waiting. Ctrl-Break ends the program here:
  // pending keys dropped, "^C" and a line end on the console, exit code 255 (ProgramExit).
  std::uint8_t ReadKey();
  bool KeyPressed();

  std::uint16_t CursorShape() const { return cursorShape_; }
  void SetCursorShape(std::uint16_t shape) { cursorShape_ = shape; }

  virtual std::uint16_t StartTextMode() const = 0;
  // Where the display knows why the start's text mode has 40 columns (a window too small
  // for 80 x 25), its own line, said instead of the language file's advice for the PC.
  virtual std::string NarrowTextModeLine() const { return {}; }
  virtual LineConsole& Console() = 0;

  // The full-screen phase: the display is shown from the next key read or Present on (the
  // program draws its first screen in between) until EndFullScreen, which leaves the terminal
  // as it was. Console output in between ends the full screen first.
  virtual void BeginFullScreen() {}
  virtual void EndFullScreen() {}
  // Brings the terminal up to date now rather than at the next key read (a screen shown
  // for a moment without waiting for a key).
  virtual void Present() {}
  // Graphics screens are to come (the program has registered its graphics drivers): what the
  // first one needs can get ready meanwhile.
  virtual void ExpectGraphics() {}
  // Where a long wait outside key reads (a printer slow to take its bytes) notices Ctrl-Break,
  // which ends the program as at a key read, and the requests to end it, which throw.
  virtual void CheckBreak() {}

 protected:
  virtual PcKey WaitKey() = 0;
  virtual bool KeyWaiting() = 0;
  virtual void DiscardTypeahead() = 0;
  [[noreturn]] void EndByBreak();

 private:
  TextScreen screen_;
  GraphicsAdapter graphics_;
  std::uint16_t cursorShape_ = kUnderlineCursorShape;
  std::optional<std::uint8_t> pendingScan_;
};

}  // namespace dlx
