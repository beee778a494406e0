#include "print/hard_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "print/fake_screen.h"
#include "print/memory_printer.h"
#include "testing/printer_hex.h"

namespace dlx {
namespace {

using testing_support::FakeScreen;
using testing_support::Hex;
using testing_support::Join;
using testing_support::Zeros;

// Pixels that land in the first, eighth and last byte of a row and in the first and last
// column of a band, plus one on the bottom text line, which must not print.
FakeScreen MarkedScreen(int widthPx, int heightPx) {
  FakeScreen screen(widthPx, heightPx);
  const int maxX = widthPx - 1;
  const int ymax = heightPx - 1 - 16;
  screen.Put(0, 0, 15);
  screen.Put(9, 0, 1);
  screen.Put(maxX, 0, 4);
  screen.Put(1, 7, 2);
  screen.Put(maxX, ymax, 7);
  screen.Put(0, ymax + 1, 9);
  screen.Put(maxX, heightPx - 1, 9);
  return screen;
}

std::string Print(FakeScreen& screen, int type, int resolution) {
  MemoryPrinter printer;
  PrintHardCopy(screen, printer, PrinterConfig{type, resolution});
  return printer.Received();
}

struct RasterCase {
  const char* name;
  int widthPx;
  int heightPx;
  int type;
  int resolution;
  std::string opening;  // everything before the first row
  std::string rowHead;
  std::string closing;
  int rows;
};

void PrintTo(const RasterCase& c, std::ostream* os) { *os << c.name; }

class RasterBytes : public testing::TestWithParam<RasterCase> {};

TEST_P(RasterBytes, OpeningRowsAndClosingAreExact) {
  const RasterCase& c = GetParam();
  FakeScreen screen = MarkedScreen(c.widthPx, c.heightPx);
  const std::string out = Print(screen, c.type, c.resolution);
  const int n = c.widthPx / 8;
  const std::size_t openingBytes = (c.opening.size() + 1) / 3;
  const std::size_t rowBytes = (c.rowHead.size() + 1) / 3 + static_cast<std::size_t>(n);
  const std::size_t closingBytes = (c.closing.size() + 1) / 3;
  ASSERT_EQ(out.size(), openingBytes + static_cast<std::size_t>(c.rows) * rowBytes + closingBytes);

  EXPECT_EQ(Hex(out.substr(0, openingBytes + rowBytes)), Join({c.opening, c.rowHead, "80 40", Zeros(n - 3), "01"}));
  EXPECT_EQ(Hex(out.substr(openingBytes + 7 * rowBytes, rowBytes)), Join({c.rowHead, "40", Zeros(n - 1)}));
  EXPECT_EQ(Hex(out.substr(out.size() - rowBytes - closingBytes)), Join({c.rowHead, Zeros(n - 1), "01", c.closing}));
  for (int row = 0; row < c.rows; ++row) {
    const std::size_t at = openingBytes + static_cast<std::size_t>(row) * rowBytes;
    ASSERT_EQ(Hex(out.substr(at, (c.rowHead.size() + 1) / 3)), c.rowHead) << "row " << row;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ThreeScreens, RasterBytes, testing::Values(
  RasterCase{"Vga_ThinkJet640", 640, 480, 1, 1, "0D 0A 0D 0A 0D 0A 1B 2A 72 36 34 30 53 1B 2A 72 41",
             "00 1B 2A 62 38 30 57", "1B 2A 72 42 0D 0A", 464},
  RasterCase{"Vga_LaserJet300", 640, 480, 2, 3, "0D 0A 0D 0A 0D 0A 1B 2A 74 33 30 30 52 1B 2A 72 30 41",
             "00 1B 2A 62 38 30 57", "1B 2A 72 42 0D 0A", 464},
  RasterCase{"Vga_Canon150", 640, 480, 3, 2, "0D 0A 0D 0A 0D 0A 1B 5B 38 30 3B 34 36 34 3B 31 35 30 26 75",
             "00 1B 5B 38 30 3B 38 30 3B 31 35 30 2E 72", "00 1B 3D", 464},
  RasterCase{"Hercules_ThinkJet1280", 720, 348, 1, 2, "0D 0A 0D 0A 0D 0A 1B 2A 72 31 32 38 30 53 1B 2A 72 41",
             "00 1B 2A 62 39 30 57", "1B 2A 72 42 0D 0A", 332},
  RasterCase{"Hercules_LaserJet150", 720, 348, 2, 2, "0D 0A 0D 0A 0D 0A 1B 2A 74 31 35 30 52 1B 2A 72 30 41",
             "00 1B 2A 62 39 30 57", "1B 2A 72 42 0D 0A", 332},
  RasterCase{"Hercules_Canon300", 720, 348, 3, 3, "0D 0A 0D 0A 0D 0A 1B 5B 39 30 3B 33 33 32 3B 33 30 30 26 75",
             "00 1B 5B 39 30 3B 39 30 3B 33 30 30 2E 72", "00 1B 3D", 332},
  RasterCase{"Cga_ThinkJet640", 320, 200, 1, 1, "0D 0A 0D 0A 0D 0A 1B 2A 72 36 34 30 53 1B 2A 72 41",
             "00 1B 2A 62 34 30 57", "1B 2A 72 42 0D 0A", 184},
  RasterCase{"Cga_LaserJet100", 320, 200, 2, 1, "0D 0A 0D 0A 0D 0A 1B 2A 74 31 30 30 52 1B 2A 72 30 41",
             "00 1B 2A 62 34 30 57", "1B 2A 72 42 0D 0A", 184},
  RasterCase{"Cga_Canon100", 320, 200, 3, 1, "0D 0A 0D 0A 0D 0A 1B 5B 34 30 3B 31 38 34 3B 31 30 30 26 75",
             "00 1B 5B 34 30 3B 34 30 3B 31 30 30 2E 72", "00 1B 3D", 184}),
  [](const testing::TestParamInfo<RasterCase>& param) { return std::string(param.param.name); });
// clang-format on

struct IbmCase {
  const char* name;
  int widthPx;
  int heightPx;
  int bands;
  std::string lastPin;  // the pin of the last band that carries row ymax
};

void PrintTo(const IbmCase& c, std::ostream* os) { *os << c.name; }

class IbmBands : public testing::TestWithParam<IbmCase> {};

TEST_P(IbmBands, EveryBandHas960ColumnsAndTheLastStopsAtYmax) {
  const IbmCase& c = GetParam();
  FakeScreen screen = MarkedScreen(c.widthPx, c.heightPx);
  const std::string out = Print(screen, 0, 1);
  const int maxX = c.widthPx - 1;
  const std::size_t bandBytes = 7 + 960 + 2;
  ASSERT_EQ(out.size(), 6 + static_cast<std::size_t>(c.bands) * bandBytes + 4);

  // Columns beyond MaxX are zero: 320 of them on 640 pixels, 240 on 720, 640 on 320.
  EXPECT_EQ(Hex(out.substr(0, 6 + bandBytes)), Join({"0D 0A 0D 0A 0D 0A 1B 33 18 1B 4C C0 03", "80 01", Zeros(7), "80",
                                                     Zeros(maxX - 10), "80", Zeros(960 - maxX - 1), "0D 0A"}));
  // The last band's pins below ymax stay blank although the screen has dots there.
  EXPECT_EQ(Hex(out.substr(out.size() - bandBytes - 4)),
            Join({"1B 33 18 1B 4C C0 03", Zeros(maxX), c.lastPin, Zeros(960 - maxX - 1), "0D 0A", "18 12 1B 32"}));
  for (int band = 0; band < c.bands; ++band) {
    ASSERT_EQ(Hex(out.substr(6 + static_cast<std::size_t>(band) * bandBytes, 7)), "1B 33 18 1B 4C C0 03") << band;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ThreeScreens, IbmBands, testing::Values(
  IbmCase{"Vga", 640, 480, 58, "01"},       // rows 0 to 463
  IbmCase{"Hercules", 720, 348, 42, "10"},  // rows 0 to 331: the last band holds 328 to 331
  IbmCase{"Cga", 320, 200, 23, "01"}),      // rows 0 to 183
  [](const testing::TestParamInfo<IbmCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST(HardCopy, IbmIgnoresTheResolution) {
  FakeScreen screen = MarkedScreen(640, 480);
  const std::string reference = Print(screen, 0, 1);
  for (int resolution : {0, 2, 3, 7}) EXPECT_EQ(Print(screen, 0, resolution), reference) << resolution;
}

TEST(HardCopy, OtherPrinterTypesGetOnlyTheEmptyLines) {
  for (int type : {-1, 4, 99}) {
    FakeScreen screen = MarkedScreen(640, 480);
    EXPECT_EQ(Hex(Print(screen, type, 1)), "0D 0A 0D 0A 0D 0A") << type;
    EXPECT_EQ(screen.GetViewSettings(), (ViewPort{0, 0, 639, 479, true}));
  }
}

TEST(HardCopy, ViewPortIsTheAreaWhileReadingAndIsPutBackAfter) {
  for (int type = 0; type < 4; ++type) {
    FakeScreen screen = MarkedScreen(640, 480);
    const ViewPort plotArea{50, 40, 300, 150, false};
    screen.StartWithViewPort(plotArea);
    MemoryPrinter printer;
    PrintHardCopy(screen, printer, PrinterConfig{type, 1});
    EXPECT_EQ(screen.ViewPortsSet(), (std::vector<ViewPort>{{0, 0, 639, 463, true}, plotArea})) << type;
    // Read from the screen's origin, not the plot area's: the same bytes as from a full viewport.
    FakeScreen fullView = MarkedScreen(640, 480);
    EXPECT_EQ(printer.Received(), Print(fullView, type, 1)) << type;
  }
}

TEST(HardCopy, EveryPixelOfTheAreaIsReadOnceAndNoOtherPixel) {
  for (int type = 0; type < 4; ++type) {
    FakeScreen screen(320, 200);
    MemoryPrinter printer;
    PrintHardCopy(screen, printer, PrinterConfig{type, 1});
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) wrong += screen.Reads(x, y) != (y <= 183 ? 1 : 0);
    }
    EXPECT_EQ(wrong, 0) << "printer type " << type;
  }
}

TEST(HardCopy, ADotIsAnyColourButTheBackgroundOfTheScreen) {
  FakeScreen screen(320, 200, 8, 1);
  screen.Put(0, 0, 0);  // black on a blue background prints
  screen.Put(8, 0, 1);  // the background does not
  screen.Put(16, 0, 14);
  MemoryPrinter printer;
  PrintHardCopy(screen, printer, PrinterConfig{2, 1});
  const std::size_t opening = 6 + 12;
  EXPECT_EQ(Hex(printer.Received().substr(opening, 7 + 3)), "00 1B 2A 62 34 30 57 80 00 80");
}

TEST(HardCopy, TheTextHeightOfTheCurrentStyleSetsTheBottomRow) {
  FakeScreen screen(320, 200, 14);
  MemoryPrinter printer;
  PrintHardCopy(screen, printer, PrinterConfig{3, 1});
  // ymax = 199 - 28 = 171: 172 rows announced and sent.
  EXPECT_EQ(Hex(printer.Received().substr(6, 14)), "1B 5B 34 30 3B 31 37 32 3B 31 30 30 26 75");
  EXPECT_EQ(printer.Received().size(), 6 + 14 + 172 * (14 + 40) + 3u);
}

TEST(HardCopy, NoRowLeftWhenTheTextStyleIsTallerThanHalfTheScreen) {
  FakeScreen screen(320, 200, 100);
  MemoryPrinter printer;
  PrintHardCopy(screen, printer, PrinterConfig{3, 1});
  EXPECT_EQ(Hex(printer.Received()), "0D 0A 0D 0A 0D 0A");
  EXPECT_TRUE(screen.ViewPortsSet().empty());
}

TEST(HardCopy, AWidthThatIsNoMultipleOf8KeepsItsLastPixels) {
  FakeScreen screen(636, 480);
  screen.Put(635, 0, 1);
  MemoryPrinter printer;
  PrintHardCopy(screen, printer, PrinterConfig{2, 3});
  EXPECT_EQ(Hex(printer.Received().substr(18, 7 + 80)), Join({"00 1B 2A 62 38 30 57", Zeros(79), "10"}));
}

TEST(HardCopy, IbmCutsAScreenWiderThanItsBandAt960Columns) {
  FakeScreen screen(1024, 200);
  screen.Put(959, 0, 1);
  screen.Put(960, 0, 1);
  MemoryPrinter printer;
  PrintHardCopy(screen, printer, PrinterConfig{0, 1});
  const std::string& out = printer.Received();
  ASSERT_EQ(out.size(), 6 + 23 * 969 + 4u);
  EXPECT_EQ(Hex(out.substr(6 + 7 + 958, 4)), "00 80 0D 0A");
  EXPECT_EQ(screen.Reads(960, 0), 0);
}

TEST(HardCopy, IbmPrintsABottomRowThatStartsABand) {
  FakeScreen screen(320, 25);  // ymax = 24 - 16 = 8
  screen.Put(5, 8, 1);
  MemoryPrinter printer;
  PrintHardCopy(screen, printer, PrinterConfig{0, 1});
  const std::string& out = printer.Received();
  ASSERT_EQ(out.size(), 6 + 2 * 969 + 4u);
  EXPECT_EQ(Hex(out.substr(6 + 969 + 7, 6)), "00 00 00 00 00 80");
}

struct TableCase {
  int choice;
  int dotsWide;
  int dotsPerInch;
};

TEST(HardCopy, ResolutionTablesWithChoicesNotOfferedFallingBackToTheFirst) {
  // clang-format off
  const TableCase cases[] = {
    {1, 640, 100}, {2, 1280, 150}, {3, 640, 300},
    {0, 640, 100}, {4, 640, 100}, {-1, 640, 100},
  };
  // clang-format on
  for (const TableCase& c : cases) {
    EXPECT_EQ(ThinkJetDotsWide(c.choice), c.dotsWide) << c.choice;
    EXPECT_EQ(DotsPerInch(c.choice), c.dotsPerInch) << c.choice;
  }
}

}  // namespace
}  // namespace dlx
