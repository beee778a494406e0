// The hard copy of a screen drawn by the emulated graphics adapter, read back by the decoder.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/graphics_adapter.h"
#include "print/graphics_hard_copy_source.h"
#include "print/hard_copy.h"
#include "print/memory_printer.h"
#include "print/prn_decode.h"

namespace dlx {
namespace {

struct Screen {
  const char* name;
  int driver;
  int mode;
  int widthPx;
  int heightPx;
};

TEST(GraphicsHardCopy, TheAdapterScreenPrintsDotForPixel) {
  const Screen screens[] = {
      {"VGA", kVgaDriver, 2, 640, 480}, {"Hercules", kHercMonoDriver, 0, 720, 348}, {"CGA", kCgaDriver, 0, 320, 200}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    GraphicsAdapter gfx;
    int driver = s.driver;
    int mode = s.mode;
    gfx.InitGraph(driver, mode, "");
    ASSERT_EQ(gfx.GraphResult(), kGrOk);
    ASSERT_EQ(gfx.GetMaxX(), s.widthPx - 1);
    ASSERT_EQ(gfx.GetMaxY(), s.heightPx - 1);
    // A diagram screen: frame, a line, a bar, text, and the status line at the bottom.
    gfx.SetColor(1);
    gfx.Rectangle(0, 0, gfx.GetMaxX(), gfx.GetMaxY() - 16);
    gfx.Line(10, 10, gfx.GetMaxX() - 10, gfx.GetMaxY() - 30);
    gfx.SetFillStyle(kSolidFill, 1);
    gfx.Bar(40, 20, 90, 60);
    gfx.OutTextXY(100, 30, "Ferrit 12 %");
    gfx.OutTextXY(8, gfx.GetMaxY() - 8, "F10 print  Esc back");
    gfx.SetViewPort(30, 25, 200, 150, true);  // left as the plot area
    const ViewSettings before = gfx.GetViewSettings();

    GraphicsHardCopySource source(gfx);
    MemoryPrinter printer;
    PrintHardCopy(source, printer, PrinterConfig{2, 3});
    EXPECT_EQ(gfx.GetViewSettings(), before);

    const DecodedStream decoded = DecodePrinterStream(printer.Received());
    ASSERT_EQ(decoded.copies.size(), 1u);
    const DotPicture& picture = decoded.copies[0].picture;
    ASSERT_EQ(picture.Width(), s.widthPx);
    ASSERT_EQ(picture.Height(), s.heightPx - 16);
    int wrong = 0;
    int dots = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        const bool lit = gfx.Screen().At(x, y) != gfx.GetBkColor();
        wrong += picture.Dot(x, y) != lit;
        dots += lit;
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(dots, 1000);  // the drawing really is on the screen
  }
}

}  // namespace
}  // namespace dlx
