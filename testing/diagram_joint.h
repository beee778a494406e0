#pragma once
// A realistic joint for the diagram tests, evaluated as the result screen evaluates it, and
// a scripted classic-screen run that keeps the picture at every key wait.

#include <cstdint>
#include <string>
#include <vector>

#include "core/weld/evaluate_joint.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"
#include "screens/diagrams/diagram_screens.h"
#include "testing/diagram_graphics.h"
#include "testing/test_compositions.h"

namespace dlx {

struct TestJoint {
  WeldSetup setup;
  WeldResult result;
};

// Stainless 1.4301 to the unalloyed S235JR with ER309L, half and half, 30 % dilution (the
// shipped sample data): B lies far outside the DeLong and WRC-1992 windows.
inline TestJoint DissimilarJoint() {
  TestJoint j;
  j.setup.baseA = {"1.4301", testing_support::Analysis(0.04, 0.40, 1.40, 18.20, 8.20, 0.20, 0.00, 600)};
  j.setup.baseB = {"S235JR", testing_support::Analysis(0.15, 0.20, 0.70, 0.05, 0.05, 0.01, 0.00, 90)};
  j.setup.filler = {"ER309L", testing_support::Analysis(0.02, 0.45, 1.80, 23.50, 13.50, 0.10, 0.00, 600)};
  j.setup.shareB = 0.5;
  j.setup.dilution = 0.3;
  j.result = EvaluateJoint(j.setup);
  return j;
}

// What the screen showed each time it waited for a key.
struct ScreenRun {
  std::vector<Framebuffer> pictures;
  std::vector<Framebuffer> hardCopies;  // the screen as each F10 found it
  std::vector<ViewSettings> hardCopyViewports;
};

inline ScreenRun RunClassicScreen(ScriptedPc& pc, TestDiagramGraphics& g, const LangText& text, const TestJoint& joint,
                                  bool withHardCopy = true) {
  ScreenRun run;
  pc.SetKeyWaitHook([&](const TextScreen&) {
    if (g.Adapter().GraphicsModeOn()) run.pictures.push_back(g.Screen());
  });
  const HardCopyAction hardCopy = [&] {
    run.hardCopies.push_back(g.Screen());
    run.hardCopyViewports.push_back(g.Adapter().GetViewSettings());
  };
  ClassicScreen(pc, g, text, joint.setup, joint.result, withHardCopy ? hardCopy : HardCopyAction{});
  return run;
}

}  // namespace dlx
