#include "platform/pc/scripted_pc.h"

#include <gtest/gtest.h>

#include <vector>

namespace dlx {
namespace {

// The display follows the adapter's mode: a key read in graphics mode shows the framebuffer,
// one after RestoreCrtMode the text screen as it stood before graphics, byte for byte.
TEST(ScriptedPc, KeyWaitsShowGraphicsWhileItsModeIsOnAndTheTextScreenAfter) {
  ScriptedPc pc;
  pc.Screen().SetTextAttr(0x1E);
  pc.Screen().Write("before graphics");
  const TextScreenMemory before = pc.Screen().Memory();
  std::vector<int> pixels;
  std::vector<TextScreenMemory> texts;
  pc.SetGraphicsWaitHook([&](const GraphicsAdapter& gfx) { pixels.push_back(gfx.GetPixel(10, 20)); });
  pc.SetKeyWaitHook([&](const TextScreen& s) { texts.push_back(s.Memory()); });
  pc.QueueKeys("abc");

  GraphicsAdapter& gfx = pc.Graphics();
  int driver = kDetectDriver, mode = 0;
  gfx.InitGraph(driver, mode, "");
  ASSERT_EQ(gfx.GraphResult(), kGrOk);
  EXPECT_TRUE(pc.ShowsGraphics());
  gfx.PutPixel(10, 20, 14);
  EXPECT_EQ(pc.ReadKey(), 'a');
  gfx.RestoreCrtMode();
  EXPECT_FALSE(pc.ShowsGraphics());
  EXPECT_EQ(pc.ReadKey(), 'b');
  gfx.SetGraphMode(mode);  // on again, cleared
  EXPECT_EQ(pc.ReadKey(), 'c');

  EXPECT_EQ(pixels, (std::vector<int>{14, 0}));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], before);
  EXPECT_EQ(pc.GraphicsWaits(), 2);
  EXPECT_EQ(pc.TextWaits(), 1);
}

TEST(ScriptedPc, OnePcOneAdapterAndItsInstalledHardware) {
  ScriptedPc vga;
  EXPECT_EQ(&vga.Graphics(), &vga.Graphics());
  int driver = 0, mode = 0;
  vga.Graphics().DetectGraph(driver, mode);
  EXPECT_EQ(driver, kVgaDriver);

  ScriptedPc none(kTextModeCo80, InstalledAdapter::kNone);
  none.Graphics().DetectGraph(driver, mode);
  EXPECT_EQ(driver, kGrNotDetected);
  EXPECT_FALSE(none.ShowsGraphics());
}

}  // namespace
}  // namespace dlx
