// Every diagram screen and the zone view, as the screens draw them on four adapters, written
// as PNG pictures into the build tree for a person to look at; on the VGA, against golden
// pictures.
#include <gtest/gtest.h>

#include <array>

#include "testing/diagram_joint.h"
#include "testing/golden_picture.h"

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

// DLX_UPDATE_GOLDEN=1 writes them anew (testing/golden_picture.h).
TEST(DiagramPictures, TheReferenceJointOnTheVgaLooksAsItsGoldenPictures) {
  TestDiagramGraphics g(kVga);
  ScriptedPc pc;
  pc.QueueExtended(scan::kF1);  // zone view
  pc.QueueKeys("\x1b");
  pc.QueueKeys("\r");  // DeLong
  pc.QueueKeys("\x1b");
  pc.QueueExtended(scan::kF8);  // WRC-1992
  pc.QueueKeys("\x1b\x1b");
  const ScreenRun run = RunClassicScreen(pc, g, EnglishText(), DissimilarJoint());
  ASSERT_EQ(run.pictures.size(), 7u);  // the classic screen again after each of the others
  struct Golden {
    std::size_t picture;
    const char* name;
  };
  constexpr std::array<Golden, 4> kGoldens = {{{0, "classic"}, {1, "zones"}, {3, "delong"}, {5, "wrc"}}};
  for (const Golden& golden : kGoldens) {
    testing_support::ExpectGoldenPicture(run.pictures[golden.picture], g.Adapter().DisplayPalette(),
                                         std::string("screens/diagrams/testdata/reference_") + golden.name + ".png");
  }
}

}  // namespace
}  // namespace dlx
