// F10 wired to the real hard copy, as the program wires it: the printed picture is the screen,
// and the screens go on as before.
#include <gtest/gtest.h>

#include "print/graphics_hard_copy_source.h"
#include "print/hard_copy.h"
#include "print/memory_printer.h"
#include "print/prn_decode.h"
#include "testing/diagram_joint.h"

namespace dlx {
namespace {

TEST(DiagramHardCopy, EveryScreenPrintsWhatItShows) {
  const LangText& text = EnglishText();
  const TestJoint joint = DissimilarJoint();
  for (const TestMode mode : {kVga, kHercules}) {
    SCOPED_TRACE(mode.name);
    TestDiagramGraphics g(mode);
    ScriptedPc pc;
    MemoryPrinter printer;
    std::vector<Framebuffer> printed;
    const HardCopyAction hardCopy = [&] {
      GraphicsHardCopySource source(g.Adapter());
      PrintHardCopy(source, printer, PrinterConfig{2, 1});
      printed.push_back(g.Screen());
    };
    std::vector<Framebuffer> pictures;
    pc.SetKeyWaitHook([&](const TextScreen&) { pictures.push_back(g.Screen()); });
    pc.QueueExtended(scan::kF10);  // classic
    pc.QueueExtended(scan::kF1);
    pc.QueueExtended(scan::kF10);  // zones, the legend band as the viewport
    pc.QueueKeys("\x1b");
    pc.QueueKeys("\r");
    pc.QueueExtended(scan::kF10);  // DeLong
    pc.QueueKeys("\x1b\x1b");
    ClassicScreen(pc, g, text, joint.setup, joint.result, hardCopy);

    const DecodedStream decoded = DecodePrinterStream(printer.Received());
    ASSERT_EQ(decoded.copies.size(), 3u);
    ASSERT_EQ(printed.size(), 3u);
    const int rows = g.MaxY() + 1 - 2 * g.CharHeight();
    for (std::size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const DotPicture& dots = decoded.copies[k].picture;
      ASSERT_EQ(dots.Width(), g.MaxX() + 1);
      ASSERT_EQ(dots.Height(), rows);
      int wrong = 0;
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x <= g.MaxX(); ++x) wrong += dots.Dot(x, y) != (printed[k].At(x, y) != 0) ? 1 : 0;
      }
      EXPECT_EQ(wrong, 0);
    }
    // Printing changed nothing: the screen at the key after F10 is the one before it, and
    // Esc from the zone view still takes the legend away.
    ASSERT_EQ(pictures.size(), 8u);
    EXPECT_TRUE(std::equal(pictures[0].Pixels().begin(), pictures[0].Pixels().end(), pictures[1].Pixels().begin()));
    EXPECT_TRUE(std::equal(pictures[2].Pixels().begin(), pictures[2].Pixels().end(), pictures[3].Pixels().begin()));
    const int legendRow = 3 * g.CharHeight() + g.Frame().bottom + 3 + g.CharHeight();
    EXPECT_FALSE(LitPixels(pictures[3], {0, legendRow, g.MaxX(), legendRow}).empty());
    EXPECT_TRUE(LitPixels(pictures[4], {0, legendRow, g.MaxX(), legendRow + 2 * g.CharHeight()}).empty());
  }
}

}  // namespace
}  // namespace dlx
