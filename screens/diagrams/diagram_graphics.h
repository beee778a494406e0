#pragma once
// What the diagram pictures and screens are drawn with: the emulated PC's graphics adapter,
// the colour roles and the character box chosen at the first graphics entry, the plot
// frame laid out then, and the switch between the text screen and graphics mode.

#include "core/diagrams/plot_frame.h"
#include "platform/graphics/graphics_adapter.h"

namespace dlx {

// GraphBackColour, GraphLabelColour, GraphPointColour, GraphLineColour, GraphMixColour.
struct GraphColours {
  int back = 0;
  int label = 0;
  int point = 0;
  int line = 0;
  int mix = 0;
};

class DiagramGraphics {
 public:
  virtual ~DiagramGraphics() = default;
  // The first call initialises graphics, chooses the colour roles, measures H and W and lays
  // out the plot frame; later calls switch graphics mode on again (all settings reset).
  virtual void EnterGraphics() = 0;
  // Back to the text screen; graphics stay initialised.
  virtual void LeaveGraphics() = 0;

  virtual GraphicsAdapter& Adapter() = 0;
  virtual const GraphColours& Colours() const = 0;
  virtual const PlotFrame& Frame() const = 0;
  virtual int MaxX() const = 0;
  virtual int MaxY() const = 0;
  virtual int CharHeight() const = 0;  // H: TextHeight("M") in the default font, size 1
  virtual int CharWidth() const = 0;   // W: TextWidth("M")
};

}  // namespace dlx
