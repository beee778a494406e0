#pragma once
// Graphics as the program uses it: prepared once at start-up (drivers and fonts registered,
// the adapter detected, the command-line option applied, the mode chosen), entered and left
// around every graphics screen, initialised at the first entry and closed for good at the end.

#include <string_view>

#include "core/text/lang_text.h"
#include "platform/pc/emulated_pc.h"
#include "screens/diagrams/diagram_graphics.h"

namespace dlx {

class GraphicsStartup final : public DiagramGraphics {
 public:
  // `exitCleanupRegistered` is the session's: set by the first EnterGraphics, cleared by
  // CloseGraphics.
  GraphicsStartup(EmulatedPc& pc, bool& exitCleanupRegistered);

  // Registration, detection, the option (CGA, EGA, VGA, HERC, LOW or none) and the mode.
  // A registration that fails ends the program with exit code 1 (ProgramExit) after the
  // line naming it.
  void Prepare(std::string_view graphicsOption);

  // A failing InitGraph ends the program with exit code 1 after "Graphics error: " and the
  // library's message.
  void EnterGraphics() override;
  void LeaveGraphics() override;
  // Only once graphics are initialised: ExitCleanup unregistered, graphics gone for good.
  void CloseGraphics();
  // What ExitCleanup does to graphics: gone for good, whatever the state.
  void ShutDown();

  GraphicsAdapter& Adapter() override { return pc_.Graphics(); }
  const GraphColours& Colours() const override { return colours_; }
  const PlotFrame& Frame() const override { return frame_; }
  int MaxX() const override { return maxX_; }
  int MaxY() const override { return maxY_; }
  int CharHeight() const override { return charHeight_; }
  int CharWidth() const override { return charWidth_; }

  int GraphDriver() const { return graphDriver_; }
  int GraphMode() const { return graphMode_; }
  bool GraphicsReady() const { return ready_; }
  int MaxColour() const { return maxColour_; }
  int GraphBackPalette() const { return backPalette_; }
  void SetGraphBackPalette(int value) { backPalette_ = value; }

 private:
  void FirstEntry();

  EmulatedPc& pc_;
  bool& exitCleanupRegistered_;
  int graphDriver_ = 0;
  int graphMode_ = 0;
  bool ready_ = false;
  int maxColour_ = 0;
  int maxX_ = 0;
  int maxY_ = 0;
  int charHeight_ = 0;
  int charWidth_ = 0;
  int backPalette_ = 0;
  GraphColours colours_{};
  PlotFrame frame_{};
};

// The splash screen, the first graphics entry of the run; true when it was left with Esc.
// The whole key is taken, so an extended key leaves no scan code behind for the main form.
bool ShowSplash(GraphicsStartup& graphics, EmulatedPc& pc, const LangText& text);

}  // namespace dlx
