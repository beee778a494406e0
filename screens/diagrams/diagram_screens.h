#pragma once
// The diagram screens: the classic diagram with the joint, and from it the zone view and the
// other diagrams with the same joint. Each is a key loop around the drawings;
// F10 on any of them runs the hard-copy action (empty: nothing).

#include <functional>
#include <string>

#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"
#include "platform/pc/emulated_pc.h"
#include "screens/diagrams/diagram_scene.h"

namespace dlx {

using HardCopyAction = std::function<void()>;

// "A: " name "   B: " name "   F: " name "   W: weld metal" from the text slots, cut to 80.
std::string JointStatusText(const LangText& text, const WeldSetup& setup);

// Enters graphics mode, shows the classic diagram with the joint's classic points until Esc,
// and leaves graphics mode again. The keys of the drawings' table open the other diagrams.
void ClassicScreen(EmulatedPc& pc, DiagramGraphics& graphics, const LangText& text, const WeldSetup& setup,
                   const WeldResult& result, const HardCopyAction& hardCopy);

// A diagram other than the classic one with the joint `joint` cut off at its frame. Called
// from the classic screen, in graphics mode; returns on Esc with its picture still on the
// screen.
void DiagramScreen(EmulatedPc& pc, const DiagramScene& scene, DiagramKind kind, const JointPoints& joint,
                   const std::string& status, const HardCopyAction& hardCopy);
// The hatched zones of the classic diagram with their legend; keys 1 to 4 bring a zone to
// the front. Esc removes the hatching and the legend.
void ZoneView(EmulatedPc& pc, const DiagramScene& scene, const HardCopyAction& hardCopy);

}  // namespace dlx
