// A printer that fails part way: the driver stops at its next test and sends nothing more,
// even when the printer would take bytes again, and the screen stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "print/fake_screen.h"
#include "print/hard_copy.h"
#include "print/memory_printer.h"
#include "testing/printer_hex.h"

namespace dlx {
namespace {

using testing_support::FakeScreen;
using testing_support::Hex;

struct Family {
  const char* name;
  int type;
  std::size_t openingBytes;  // with the three empty lines
  std::size_t rowBytes;      // one band or row
  std::size_t closingBytes;
  std::size_t rows;
};

// On 640 x 480: ymax 463.
// clang-format off
const Family kFamilies[] = {
  {"IbmProprinter", 0, 6,      7 + 960 + 2, 4, 58},
  {"ThinkJet",      1, 6 + 11, 7 + 80,      6, 464},
  {"LaserJet",      2, 6 + 12, 7 + 80,      6, 464},
  {"Canon",         3, 6 + 14, 14 + 80,     3, 464},
};
// clang-format on

std::string FullOutput(int type) {
  FakeScreen screen(640, 480);
  screen.FillPattern(3);
  MemoryPrinter printer;
  PrintHardCopy(screen, printer, PrinterConfig{type, 1});
  return printer.Received();
}

struct Cut {
  const char* where;
  // The offset of the first byte refused, from the family's layout.
  std::size_t (*offset)(const Family&);
};

// clang-format off
const Cut kCuts[] = {
  {"in the empty lines",  [](const Family&) -> std::size_t { return 3; }},
  {"in the opening",      [](const Family& f) -> std::size_t { return f.openingBytes - 2; }},
  {"in the first row",    [](const Family& f) -> std::size_t { return f.openingBytes + 5; }},
  {"in the middle",       [](const Family& f) -> std::size_t { return f.openingBytes + f.rows / 2 * f.rowBytes + 9; }},
  {"in the last row",     [](const Family& f) -> std::size_t { return f.openingBytes + (f.rows - 1) * f.rowBytes + 1; }},
  {"in the closing",      [](const Family& f) -> std::size_t { return f.openingBytes + f.rows * f.rowBytes + 1; }},
};
// clang-format on

// A driver that goes on after its failure would read on: the rows it read show where it stopped.
int RowsRead(const FakeScreen& screen) {
  int rows = 0;
  while (rows <= screen.GetMaxY() && screen.Reads(0, rows) > 0) ++rows;
  return rows;
}

// The band or row that met the failure is still read and packed, none after it; the IBM
// driver's first test comes after its first band.
int RowsReadBeforeStopping(const Family& f, std::size_t failAt) {
  const int rowsPerUnit = f.type == 0 ? 8 : 1;
  if (failAt < f.openingBytes) return f.type == 0 ? 8 : 0;
  const std::size_t units = std::min((failAt - f.openingBytes) / f.rowBytes + 1, f.rows);
  return static_cast<int>(units) * rowsPerUnit;
}

TEST(HardCopyFailure, NothingMoreIsSentAfterTheFailedTest) {
  for (const Family& family : kFamilies) {
    const std::string full = FullOutput(family.type);
    ASSERT_EQ(full.size(), family.openingBytes + family.rows * family.rowBytes + family.closingBytes) << family.name;
    for (const Cut& cut : kCuts) {
      for (auto after : {MemoryPrinter::AfterFailure::kStaysOff, MemoryPrinter::AfterFailure::kComesBackOn}) {
        FakeScreen screen(640, 480);
        screen.FillPattern(3);
        const ViewPort before = screen.GetViewSettings();
        MemoryPrinter printer(cut.offset(family), after);
        PrintHardCopy(screen, printer, PrinterConfig{family.type, 1});
        const std::string& got = printer.Received();
        SCOPED_TRACE(std::string(family.name) + " failing " + cut.where +
                     (after == MemoryPrinter::AfterFailure::kComesBackOn ? ", back on" : ", staying off"));
        EXPECT_EQ(got.size(), cut.offset(family));
        EXPECT_EQ(got, full.substr(0, got.size()));
        EXPECT_EQ(screen.GetViewSettings(), before);
        EXPECT_EQ(RowsRead(screen), RowsReadBeforeStopping(family, cut.offset(family)));
      }
    }
  }
}

TEST(HardCopyFailure, TheDriverMakesNoWriteAfterItsFailedTest) {
  // Failing in the opening: the empty lines and the opening are two writes, then the test.
  FakeScreen screen(320, 200);
  MemoryPrinter printer(8, MemoryPrinter::AfterFailure::kComesBackOn);
  PrintHardCopy(screen, printer, PrinterConfig{2, 1});
  EXPECT_EQ(printer.Sends(), 2);
  EXPECT_EQ(Hex(printer.Received()), "0D 0A 0D 0A 0D 0A 1B 2A");
}

TEST(HardCopyFailure, APrinterSwitchedOffFromTheStartReceivesNothing) {
  for (int type = 0; type < 4; ++type) {
    FakeScreen screen(640, 480);
    MemoryPrinter printer(0, MemoryPrinter::AfterFailure::kStaysOff);
    PrintHardCopy(screen, printer, PrinterConfig{type, 1});
    EXPECT_EQ(printer.Received(), "") << type;
    // The empty lines were refused; every later write waited for the test that stopped it.
    EXPECT_EQ(printer.Sends(), 1) << type;
  }
}

TEST(HardCopyFailure, TheNextHardCopyPrintsWholeOnceThePrinterIsBack) {
  FakeScreen screen(320, 200);
  MemoryPrinter printer(100, MemoryPrinter::AfterFailure::kComesBackOn);
  PrintHardCopy(screen, printer, PrinterConfig{1, 1});
  const std::size_t firstJob = printer.Received().size();
  PrintHardCopy(screen, printer, PrinterConfig{1, 1});
  MemoryPrinter reference;
  PrintHardCopy(screen, reference, PrinterConfig{1, 1});
  EXPECT_EQ(printer.Received().substr(firstJob), reference.Received());
}

}  // namespace
}  // namespace dlx
