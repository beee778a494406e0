/*
 * Runs the classic diagram and the other diagrams as nested key loops on one graphics session. The
 * classic loop enters graphics mode, builds the scene and the status text once, and reuses both
 * for each redraw. A key either opens the zone view, runs the hard copy, or is looked up in the
 * drawings' table to open another diagram. The nested loop takes its own Esc, so control comes
 * back to the classic loop, which repairs or redraws its picture before it reads the next key.
 */
#include "screens/diagrams/diagram_screens.h"

#include <algorithm>

#include "core/text/text_slots.h"
#include "screens/diagrams/classic_drawing.h"
#include "screens/diagrams/diagram_axes.h"
#include "screens/diagrams/diagram_drawings.h"
#include "screens/diagrams/plot_primitives.h"
#include "screens/kit/key_code.h"

namespace dlx {

namespace {

constexpr std::size_t kMaxStatusLength = 80;

// Calling an empty std::function throws, so an action that was not supplied is skipped here.
void RunHardCopy(const HardCopyAction& hardCopy) {
  if (hardCopy) hardCopy();
}

// Centred and bottom-justified three lines above the foot of the screen, in the current
// colour, on the whole screen; the viewport is put back afterwards.
void DrawStatusLine(DiagramGraphics& g, const std::string& status) {
  GraphicsAdapter& gfx = g.Adapter();
  const ViewSettings remembered = gfx.GetViewSettings();
  SetWholeScreen(g);
  gfx.SetTextJustify(kCenterText, kBottomText);
  gfx.OutTextXY(g.MaxX() / 2, g.MaxY() - 3 * g.CharHeight(), status);
  gfx.SetViewPort(remembered.left, remembered.top, remembered.right, remembered.bottom, remembered.clip);
}

// Does not clear the screen, so a caller with another picture showing has to do that first. The
// status line comes last because it takes the colour the joint drawing leaves set.
void DrawClassicPicture(const DiagramScene& scene, const std::string& status) {
  DrawClassicDiagram(scene);
  DrawClassicJoint(scene);
  DrawStatusLine(scene.graphics, status);
}

// The status line and the bottom line again, after the zone view cleared the band under
// the diagram.
void RestoreClassicFoot(const DiagramScene& scene, const std::string& status) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const ViewSettings remembered = gfx.GetViewSettings();
  SetWholeScreen(g);
  gfx.SetTextJustify(kCenterText, kBottomText);
  gfx.SetColor(g.Colours().point);
  gfx.OutTextXY(g.MaxX() / 2, g.MaxY() - 3 * g.CharHeight(), status);
  gfx.SetColor(g.Colours().line);
  gfx.OutTextXY(g.MaxX() / 2, g.MaxY() - 2, scene.text.Slot(text_slot::kClassicKeys));
  gfx.SetViewPort(remembered.left, remembered.top, remembered.right, remembered.bottom, remembered.clip);
}

// Clearing affects just the current viewport, so the viewport is widened to the whole screen
// first.
void ClearWholeScreen(DiagramGraphics& g) {
  SetWholeScreen(g);
  g.Adapter().ClearViewPort();
}

// Folds a table key into the form ReadKeyCode returns, so the two can be compared. A character
// goes in the first argument with 0 as the second; an extended key has 0 first and its scan code
// second.
KeyCode KeyCodeOf(PcKey key) {
  const bool extended = key.kind == PcKey::Kind::kExtended;
  return FoldKeyCode(extended ? 0 : key.code, extended ? key.code : 0);
}

// The diagram the key opens from the classic screen; none for other keys.
const DiagramDrawing* DrawingOpenedBy(KeyCode key) {
  // The classic row has no key and is passed over, so the classic screen cannot open itself as a
  // nested diagram.
  for (const DiagramDrawing& drawing : kDrawings.items) {
    if (drawing.key && KeyCodeOf(*drawing.key) == key) return &drawing;
  }
  return nullptr;
}

}  // namespace

void DiagramScreen(EmulatedPc& pc, const DiagramScene& scene, DiagramKind kind, const JointPoints& joint,
                   const std::string& status, const HardCopyAction& hardCopy) {
  DiagramGraphics& g = scene.graphics;
  GraphicsAdapter& gfx = g.Adapter();
  const ViewSettings remembered = gfx.GetViewSettings();
  ClearWholeScreen(g);
  kDrawings[kind].draw(scene);

  // A drawing may leave its own line style set, so the mixing lines start from a solid, thin one.
  gfx.SetLineStyle(kSolidLine, 0, kNormWidth);
  gfx.SetColor(g.Colours().mix);
  const FrameCorner corner = FrameCornerOf(g.Frame(), kind);
  // With clipping on, parts of the joint that fall outside this diagram's window are cut at its
  // frame instead of running over the axis numbers.
  gfx.SetViewPort(g.Frame().left, g.Frame().top, corner.right, corner.bottom, true);
  FrameLine(g, kind, joint.A, joint.B);
  FrameLine(g, kind, joint.P, joint.F);
  gfx.SetColor(g.Colours().point);
  gfx.SetTextJustify(kCenterText, kCenterText);
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
  FrameText(g, kind, joint.B.x, joint.B.y, scene.text.Slot(text_slot::kPointB));
  FrameText(g, kind, joint.A.x, joint.A.y, scene.text.Slot(text_slot::kPointA));
  FrameText(g, kind, joint.F.x, joint.F.y, scene.text.Slot(text_slot::kPointF));
  FrameText(g, kind, joint.W.x, joint.W.y, scene.text.Slot(text_slot::kPointW));

  // The status line is placed in whole-screen coordinates, so the frame viewport has to go first.
  SetWholeScreen(g);
  gfx.SetTextJustify(kCenterText, kBottomText);
  gfx.OutTextXY(g.MaxX() / 2, g.MaxY() - 3 * g.CharHeight(), status);

  for (;;) {
    const KeyCode key = ReadKeyCode(pc);
    if (key == KeyEsc) break;
    if (key == KeyF10) RunHardCopy(hardCopy);
  }
  gfx.SetViewPort(remembered.left, remembered.top, remembered.right, remembered.bottom, remembered.clip);
}

std::string JointStatusText(const LangText& text, const WeldSetup& setup) {
  std::string status = text.Slot(text_slot::kJointA) + setup.baseA.name + text.Slot(text_slot::kJointB) +
                       setup.baseB.name + text.Slot(text_slot::kJointF) + setup.filler.name +
                       text.Slot(text_slot::kJointW);
  // The minimum makes this a cut only: 95 characters become 80, while 40 stay 40 instead of being
  // padded with null characters.
  status.resize(std::min(status.size(), kMaxStatusLength));
  return status;
}

void ClassicScreen(EmulatedPc& pc, DiagramGraphics& graphics, const LangText& text, const WeldSetup& setup,
                   const WeldResult& result, const HardCopyAction& hardCopy) {
  graphics.EnterGraphics();
  const DiagramScene scene{graphics, text, result.Points(DiagramKind::kClassic)};
  const std::string status = JointStatusText(text, setup);
  DrawClassicPicture(scene, status);
  for (;;) {
    const KeyCode key = ReadKeyCode(pc);
    if (key == KeyEsc) break;
    if (key == KeyF1) {
      ZoneView(pc, scene, hardCopy);
      // The zone view takes its hatching away itself, so only the foot is drawn again.
      RestoreClassicFoot(scene, status);
    } else if (key == KeyF10) {
      RunHardCopy(hardCopy);
    } else if (const DiagramDrawing* drawing = DrawingOpenedBy(key)) {
      // The joint's points are fetched for the opened diagram's kind, as its axes differ from the
      // classic ones.
      DiagramScreen(pc, scene, drawing->kind, result.Points(drawing->kind), status, hardCopy);
      ClearWholeScreen(graphics);
      DrawClassicPicture(scene, status);
    }
  }
  graphics.LeaveGraphics();
}

}  // namespace dlx
