/*
 * Draws the DeLong and the WRC-1992 diagram, each through one function that puts down the frame
 * and axes, then the lines with their field labels, then the FN numbers and last the captions.
 * Positions on the diagrams are in Cr-eq and Ni-eq units, and the DiagramKind handed along selects
 * the scale that turns them into pixels; captions are placed in pixels from the frame and the
 * character size. Colour, line style, text style and justification stay in the shared graphics
 * adapter until set again, so a step moved out of order inherits the wrong ones.
 */
#include "screens/diagrams/ferrite_number_drawing.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/diagrams/delong_tables.h"
#include "core/diagrams/wrc_tables.h"
#include "core/text/text_slots.h"
#include "screens/diagrams/diagram_axes.h"
#include "screens/diagrams/plot_primitives.h"

namespace dlx {

namespace {

// The text is a view, not a copy, so its characters have to outlive the entry, as the string
// literals in the tables do.
struct PlacedNumber {
  std::string_view text;
  DiagramPoint at;
};

// clang-format off
// The upper ends of the iso-FN lines: on the right-hand edge of the frame, then on the top.
constexpr std::array<PlacedNumber, 4> kDeLongRightEdgeFn = {{
    { " 18", { 27.0, 18.5 } },
    { " 16", { 27.0, 19.2 } },
    { " 14", { 27.0, 19.9 } },
    { " 12", { 27.0, 20.6 } },
}};
// Centred above the line ends, these need no leading space; the right-edge numbers start at the
// frame, and their space keeps the digits a character clear of it.
constexpr std::array<PlacedNumber, 6> kDeLongTopEdgeFn = {{
    { "10", { 26.75, 21.0 } },
    { "8",  { 26.25, 21.0 } },
    { "6",  { 25.7,  21.0 } },
    { "4",  { 25.2,  21.0 } },
    { "2",  { 24.5,  21.0 } },
    { "0",  { 23.8,  21.0 } },
}};

// The upper ends of the iso-FN lines, but "0" 0.5 below its end, "90" 0.4 and "100" 0.5
// left of theirs.
constexpr std::array<PlacedNumber, 11> kWrcFn = {{
    { "0",   { 21.5, 17.5 } },
    { " 10", { 24.9, 17.1 } },
    { " 20", { 26.8, 16.7 } },
    { " 30", { 27.9, 15.9 } },
    { " 40", { 28.4, 15.5 } },
    { " 50", { 29.0, 14.8 } },
    { " 60", { 29.3, 14.4 } },
    { " 70", { 29.8, 13.8 } },
    { " 80", { 30.1, 13.2 } },
    { "90",  { 30.1, 12.6 } },
    { "100", { 30.2, 11.7 } },
}};
// clang-format on

constexpr std::size_t kMaxTextLength = 80;

void SetSolid(GraphicsAdapter& gfx, int thickness) { gfx.SetLineStyle(kSolidLine, 0, thickness); }

// Colour and justification come from the caller, which is why the DeLong numbers go in two
// batches, left-justified beside the frame and centred above it.
void DrawNumbers(DiagramGraphics& g, DiagramKind kind, std::span<const PlacedNumber> numbers) {
  for (const PlacedNumber& n : numbers) DiagramText(g, kind, n.at.x, n.at.y, n.text);
}

// Title, y-axis caption, right-hand caption, x-axis caption and bottom line: the same places
// on both diagrams but for the frame they belong to.
struct CaptionSlots {
  // Callers fill these by position; all are plain ints, so a swapped pair would still compile.
  int title = 0;
  int yCaption = 0;
  int xCaption = 0;
};

void DrawCaptions(const DiagramScene& scene, DiagramKind kind, CaptionSlots slots) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const PlotFrame& f = g.Frame();
  const FrameCorner corner = FrameCornerOf(f, kind);
  const int h = g.CharHeight();
  const int w = g.CharWidth();

  gfx.SetColor(g.Colours().label);
  gfx.SetTextJustify(kCenterText, kTopText);
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
  gfx.OutTextXY(g.MaxX() / 2, h, scene.text.Slot(slots.title));

  // Centred on the classic frame's height on all three diagrams.
  if (g.MaxY() <= 200) {
    // With MaxY at 200 or less the caption is written horizontally on the title's row, one
    // character in from the left.
    gfx.SetTextJustify(kLeftText, kTopText);
    gfx.OutTextXY(w, h, scene.text.Slot(slots.yCaption));
  } else {
    gfx.SetTextStyle(kDefaultFont, kVertDir, 1);
    gfx.SetTextJustify(kLeftText, kCenterText);
    gfx.OutTextXY(h + 5, (f.bottom - f.top) / 2 + f.top, scene.text.Slot(slots.yCaption));
  }

  // Set again because the branch for low screens leaves the text horizontal. The centre is that of
  // the diagram's own frame: rows 24 to 402 give 189 + 24 = 213.
  gfx.SetTextStyle(kDefaultFont, kVertDir, 1);
  gfx.SetTextJustify(kLeftText, kCenterText);
  gfx.OutTextXY(g.MaxX() - 2 * w, (corner.bottom - f.top) / 2 + f.top,
                scene.text.Slot(text_slot::kFerriteNumberCaption));

  // Without going back to horizontal, this caption and the bottom line would be drawn vertically.
  // A frame from column 64 to 582 puts the caption's centre at 259 + 64 = 323.
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
  gfx.SetTextJustify(kCenterText, kTopText);
  gfx.OutTextXY((corner.right - f.left) / 2 + f.left, 2 * h + corner.bottom + 2, scene.text.Slot(slots.xCaption));

  gfx.SetTextJustify(kCenterText, kBottomText);
  gfx.OutTextXY(g.MaxX() / 2, g.MaxY() - 2, scene.text.Slot(text_slot::kFerriteNumberKeys));
}

void DrawFrameAndAxes(DiagramGraphics& g, DiagramKind kind) {
  const PlotFrame& f = g.Frame();
  const FrameCorner corner = FrameCornerOf(f, kind);
  g.Adapter().SetColor(g.Colours().line);
  g.Adapter().Rectangle(f.left, f.top, corner.right, corner.bottom);
  DrawAxes(g, kind);
}

}  // namespace

void DrawDeLongLines(const DiagramScene& scene) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const PlotFrame& f = g.Frame();
  gfx.SetColor(g.Colours().line);
  SetSolid(gfx, kNormWidth);
  gfx.Rectangle(f.left, f.top, f.Of(DiagramKind::kDeLong).right, f.Of(DiagramKind::kDeLong).bottom);
  SetSolid(gfx, kThickWidth);
  // The first table entry is the thick line and the rest are normal, so the order of the table
  // decides the widths.
  DiagramLine(g, DiagramKind::kDeLong, DeLongLinePoints[0].from, DeLongLinePoints[0].to);
  SetSolid(gfx, kNormWidth);
  for (std::size_t i = 1; i < DeLongLinePoints.size(); ++i) {
    DiagramLine(g, DiagramKind::kDeLong, DeLongLinePoints[i].from, DeLongLinePoints[i].to);
  }
  // The full names of the classic phase fields 4, 7 and 3.
  DiagramText(g, DiagramKind::kDeLong, 18, 18.5, scene.text.Slot(text_slot::PhaseFieldName(4)));
  DiagramText(g, DiagramKind::kDeLong, 24, 12, scene.text.Slot(text_slot::PhaseFieldName(7)));
  DiagramText(g, DiagramKind::kDeLong, 18, 11, scene.text.Slot(text_slot::PhaseFieldName(3)));
}

void DrawDeLongDiagram(const DiagramScene& scene) {
  DiagramGraphics& g = scene.graphics;
  DrawFrameAndAxes(g, DiagramKind::kDeLong);
  // The field labels take the justification that DrawAxes leaves, so this has to come before it is
  // changed for the numbers.
  DrawDeLongLines(scene);
  g.Adapter().SetColor(g.Colours().line);
  g.Adapter().SetTextJustify(kLeftText, kCenterText);
  DrawNumbers(g, DiagramKind::kDeLong, kDeLongRightEdgeFn);
  g.Adapter().SetTextJustify(kCenterText, kBottomText);
  DrawNumbers(g, DiagramKind::kDeLong, kDeLongTopEdgeFn);
  DrawCaptions(scene, DiagramKind::kDeLong,
               {text_slot::kDeLongTitle, text_slot::kDeLongNiEqCaption, text_slot::kClassicCrEqCaption});
}

void DrawWrcLines(const DiagramScene& scene) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const PlotFrame& f = g.Frame();
  gfx.SetColor(g.Colours().line);
  SetSolid(gfx, kThickWidth);
  // The first three entries are the thick lines; the loop further down starts at the same index,
  // so the two bounds have to change together.
  for (std::size_t i = 0; i < 3; ++i) DiagramLine(g, DiagramKind::kWrc1992, WrcLinePoints[i].from, WrcLinePoints[i].to);
  SetSolid(gfx, kNormWidth);
  gfx.Rectangle(f.left, f.top, f.Of(DiagramKind::kWrc1992).right, f.Of(DiagramKind::kWrc1992).bottom);
  for (std::size_t i = 3; i < WrcLinePoints.size(); ++i) {
    DiagramLine(g, DiagramKind::kWrc1992, WrcLinePoints[i].from, WrcLinePoints[i].to);
  }
  const LangText& t = scene.text;
  std::string ferriteAustenite = t.Slot(text_slot::kLabelF) + "+" + t.Slot(text_slot::kLabelA);
  // This can shorten the text but never pad it: two labels of 50 characters join to 101 and are
  // cut to 80, while "F+A" keeps its 3.
  ferriteAustenite.resize(std::min(ferriteAustenite.size(), kMaxTextLength));
  DiagramText(g, DiagramKind::kWrc1992, 18, 15.5, t.Slot(text_slot::kLabelA));
  DiagramText(g, DiagramKind::kWrc1992, 19.2, 14, t.Slot(text_slot::kLabelAF));
  DiagramText(g, DiagramKind::kWrc1992, 19.2, 12, ferriteAustenite);
  DiagramText(g, DiagramKind::kWrc1992, 22, 11, t.Slot(text_slot::kLabelF));
}

void DrawWrcDiagram(const DiagramScene& scene) {
  DiagramGraphics& g = scene.graphics;
  DrawFrameAndAxes(g, DiagramKind::kWrc1992);
  DrawWrcLines(scene);
  g.Adapter().SetColor(g.Colours().line);
  g.Adapter().SetTextJustify(kLeftText, kBottomText);
  DrawNumbers(g, DiagramKind::kWrc1992, kWrcFn);
  DrawCaptions(scene, DiagramKind::kWrc1992,
               {text_slot::kWrcTitle, text_slot::kWrcNiEqCaption, text_slot::kWrcCrEqCaption});
}

}  // namespace dlx
