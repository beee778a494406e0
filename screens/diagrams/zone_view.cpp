/*
 * Shows the classic diagram's zones hatched, with a legend in the band below, and then loops on
 * keys until Esc. Digits bring a zone to the front and F10 runs the caller's hard copy. Esc
 * redraws the diagram's inside, clears the band and leaves the viewport at the whole screen.
 */
#include <array>
#include <string>

#include "core/diagrams/classic_tables.h"
#include "core/text/text_slots.h"
#include "screens/diagrams/classic_drawing.h"
#include "screens/diagrams/diagram_screens.h"
#include "screens/diagrams/plot_primitives.h"
#include "screens/kit/key_code.h"

namespace dlx {

namespace {

// Four columns of a hatched sample with two lines of text under it, in the viewport of the
// band under the diagram.
void DrawLegend(const DiagramScene& scene, const std::array<std::string, 8>& legend) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const int h = g.CharHeight();
  const int w = g.CharWidth();
  // On VGA a column is 639 / 4 = 159 pixels, so the samples start at x = 31, 190, 349 and 508.
  const int column = g.MaxX() / 4;
  int x = column / 5;
  const int y = h;
  gfx.SetColor(g.Colours().label);
  gfx.SetTextJustify(kLeftText, kTopText);
  for (std::size_t zone = 0; zone < 4; ++zone) {
    gfx.SetFillStyle(ZoneFillPatterns[zone], g.Colours().label);
    gfx.Bar(x, y, x + 2 * w, y + h);
    gfx.Rectangle(x, y, x + 2 * w, y + h);
    gfx.OutTextXY(x, y + h + 4, legend[2 * zone]);
    gfx.OutTextXY(x, y + 2 * h + 6, legend[2 * zone + 1]);
    x += column;
  }
}

}  // namespace

void ZoneView(EmulatedPc& pc, const DiagramScene& scene, const HardCopyAction& hardCopy) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  std::array<std::string, 8> legend;
  for (std::size_t i = 0; i < legend.size(); ++i) {
    legend[i] = scene.text.Slot(text_slot::ZoneLegend(static_cast<int>(i / 2) + 1, static_cast<int>(i % 2)));
  }
  DrawAllZones(scene);

  // On VGA 3 * 8 + 384 + 3 = row 411.
  const int bandTop = 3 * g.CharHeight() + g.Frame().bottom + 3;
  gfx.SetViewPort(0, bandTop, g.MaxX(), g.MaxY(), true);
  const ViewSettings band = gfx.GetViewSettings();
  gfx.ClearViewPort();
  DrawLegend(scene, legend);
  gfx.SetTextJustify(kCenterText, kBottomText);
  // Coordinates count from the band's corner, hence the subtraction: 479 - 2 - 411 = 66 is screen
  // row 477.
  gfx.OutTextXY(g.MaxX() / 2, g.MaxY() - 2 - bandTop, scene.text.Slot(text_slot::kZoneViewKeys));

  for (;;) {
    const KeyCode key = ReadKeyCode(pc);
    if (key >= '1' && key <= '4') {
      RaiseZone(scene, key - '0');
    } else if (key == KeyF10) {
      if (hardCopy) hardCopy();
    } else if (key == KeyEsc) {
      RedrawClassicInterior(scene);
      break;
    }
  }
  // RaiseZone leaves the viewport at the whole screen, so clearing without restoring the band
  // would wipe the diagram too.
  gfx.SetViewPort(band.left, band.top, band.right, band.bottom, band.clip);
  gfx.ClearViewPort();
  SetWholeScreen(g);
}

}  // namespace dlx
