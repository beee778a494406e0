/*
 * Derives the colour roles and the measurements that the diagram drawings share from what the
 * current graphics mode reports.
 */
#include "screens/diagrams/diagram_graphics.h"

namespace dlx {

GraphColours ColourRolesFor(int maxColour) {
  if (maxColour == 15) return {0, 15, 14, 15, 12};
  if (maxColour >= 2 && maxColour <= 14) return {0, 3, 2, 3, 1};
  if (maxColour == 1) return {0, 1, 1, 1, 1};
  return {};
}

GraphicsMetrics MeasureGraphics(GraphicsAdapter& gfx) {
  GraphicsMetrics m;
  m.maxX = gfx.GetMaxX();
  m.maxY = gfx.GetMaxY();
  // Both text sizes depend on the font, so it is set before they are measured and handed to the
  // frame layout.
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
  m.charHeight = gfx.TextHeight("M");
  m.charWidth = gfx.TextWidth("M");
  m.frame = LayoutPlotFrame(0, 0, m.maxX, m.maxY,
                            {m.maxY, m.charHeight, m.charWidth, gfx.TextWidth("28"), gfx.TextWidth(" 100")});
  gfx.SetViewPort(0, 0, m.maxX, m.maxY, true);
  return m;
}

}  // namespace dlx
