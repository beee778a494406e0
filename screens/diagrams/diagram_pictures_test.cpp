// Every diagram screen and the zone view, as the screens draw them on four adapters, written
// as PNG pictures into the build tree for a person to look at.
#include <gtest/gtest.h>

#include "testing/diagram_joint.h"

namespace dlx {
namespace {

TEST(DiagramPictures, EveryScreenOnFourAdapters) {
  const LangText& text = EnglishText();
  const TestJoint joint = DissimilarJoint();
  for (const TestMode mode : {kVga, kEga, kCga, kHercules}) {
    SCOPED_TRACE(mode.name);
    TestDiagramGraphics g(mode);
    ScriptedPc pc;
    pc.QueueExtended(scan::kF1);  // zone view
    pc.QueueKeys("2");            // zone 2 to the front
    pc.QueueKeys("\x1b");
    pc.QueueKeys("\r");  // DeLong
    pc.QueueKeys("\x1b");
    pc.QueueExtended(scan::kF8);  // WRC-1992
    pc.QueueKeys("\x1b\x1b");
    const ScreenRun run = RunClassicScreen(pc, g, text, joint);
    ASSERT_EQ(run.pictures.size(), 8u);
    const DisplayPalette16 palette = g.Adapter().DisplayPalette();
    const std::string prefix = std::string(mode.name) + "_";
    const auto write = [&](std::size_t k, const std::string& name) {
      WriteDiagramPicture(run.pictures[k], palette, prefix + name);
    };
    write(0, "classic");
    write(1, "zones");
    write(2, "zones_raised2");
    write(3, "classic_after_zones");
    write(4, "delong");
    write(6, "wrc");
  }
}

}  // namespace
}  // namespace dlx
