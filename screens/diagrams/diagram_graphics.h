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

// The colour roles for a mode's highest colour number; all 0 outside 1 to 15.
GraphColours ColourRolesFor(int maxColour);

// What the first graphics entry measures once the adapter is in its mode.
struct GraphicsMetrics {
  int maxX = 0;
  int maxY = 0;
  int charHeight = 0;  // H
  int charWidth = 0;   // W
  PlotFrame frame{};
};

// Selects the default font at size 1, measures H and W, lays out the plot frame with them
// and makes the whole screen the viewport.
GraphicsMetrics MeasureGraphics(GraphicsAdapter& gfx);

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
