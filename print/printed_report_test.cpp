#include "print/printed_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/weld/evaluate_joint.h"
#include "print/memory_printer.h"

namespace dlx {
namespace {

class PrintedReportTest : public testing::Test {
 protected:
  PrintedReportTest() {
    // Appended: a literal + std::string trips GCC 12's false -Wrestrict at -O3 (bug 105329).
    for (int n = 1; n <= kTextSlotCount; ++n) text_.SetSlot(n, std::string("<").append(std::to_string(n)).append(">"));
    text_.SetSlot(48, "Diagram");
    text_.SetSlot(49, "Weld metal");
    text_.SetSlot(58, "Share of ");
    text_.SetSlot(59, ": ");
    text_.SetSlot(60, " %");
    text_.SetSlot(61, "Filler ");
    text_.SetSlot(62, " in weld: ");
    setup_.baseA.name = "1.4301";
    setup_.baseB.name = "VERYLONGNAME123";
    setup_.filler.name = "ER309L";
    Composition& a = setup_.baseA.composition;
    a.Set(Element::kC, 0.08);
    a.Set(Element::kCr, 18);
    a.Set(Element::kNi, 10);
    a.Set(Element::kN, 1500);
    Composition& b = setup_.baseB.composition;
    b.Set(Element::kCr, 123456.789);
    b.Set(Element::kMo, -0.5);
    setup_.shareB = 0.5;
    setup_.dilution = 0.3;
    result_ = EvaluateJoint(setup_);
    // An empty weld metal, so that its rows show how zeros are written.
    result_.weldComposition = {};
    for (DiagramResult& d : result_.diagrams.items) d.weldEquivalents = {};
    result_.pitting[static_cast<std::size_t>(Member::kWeld)] = {};
    texts_.phaseText = "Austenite + ferrite (8.1 %)";
    texts_.readings[DiagramKind::kWrc1992].fnText = "9.5";
  }

  std::vector<std::string> Lines(const std::string& received) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = 0; (end = received.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(received.substr(start, end - start));
    }
    EXPECT_EQ(start, received.size()) << "text after the last line end";
    return lines;
  }

  LangText text_;
  WeldSetup setup_;
  WeldResult result_;
  ResultTexts texts_;
};

TEST_F(PrintedReportTest, WritesTheFortySixLinesWithTheirWidths) {
  MemoryPrinter printer;
  PrintReport(printer, text_, setup_, result_, texts_);
  const std::vector<std::string> lines = Lines(printer.Received());
  ASSERT_EQ(lines.size(), 46u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "<50>");
  EXPECT_EQ(lines[6], "<159>");
  EXPECT_EQ(lines[8], "     1.4301 0.080  0.00  0.00 18.00 10.00  0.00  0.00  0.00  1500  18.00  12.40");
  // Cut to 11 in the row, a number wider than its field pushes the rest to the right.
  EXPECT_EQ(lines[9], "VERYLONGNAM 0.000  0.00  0.00123456.79  0.00 -0.50  0.00  0.00     0123456.29   0.00");
  EXPECT_EQ(lines[11], " Weld metal 0.000  0.00  0.00  0.00  0.00  0.00  0.00  0.00     0   0.00   0.00");
  EXPECT_EQ(lines[14], "       Diagram          1.4301VERYLONGNAME123         ER309L     Weld metal");
  EXPECT_EQ(lines[16], "          <248>  18.00/  12.40123456.29/   0.00   0.00/   0.00   0.00/   0.00");
  EXPECT_EQ(lines[17].substr(0, 30), "          <249>  18.00/  16.90");  // nitrogen counts for DeLong
  EXPECT_EQ(lines[21], "Share of VERYLONGNAME123: 50.0 %");
  EXPECT_EQ(lines[22], "Filler ER309L in weld: 70.0 %");
  EXPECT_EQ(lines[25], "<65>Austenite + ferrite (8.1 %)");
  EXPECT_EQ(lines[26], "<66>");
  EXPECT_EQ(lines[33], "<68>9.5");
  EXPECT_EQ(lines[41], "         1.4301             20.40     22.05");
  EXPECT_EQ(lines[42], "VERYLONGNAME123         123455.14 123454.74");
  EXPECT_EQ(lines[44], "     Weld metal              0.00      0.00");
  EXPECT_EQ(lines[45], "<76>");
}

TEST_F(PrintedReportTest, APrinterThatFailsOnTheFirstLinesGetsNothingMore) {
  MemoryPrinter printer(3, MemoryPrinter::AfterFailure::kComesBackOn);
  PrintReport(printer, text_, setup_, result_, texts_);
  EXPECT_EQ(printer.Received(), "\r\n<");
  EXPECT_EQ(printer.Sends(), 2);
}

TEST_F(PrintedReportTest, AFailureLaterIsNotTestedAndTheRestIsNotSent) {
  for (auto after : {MemoryPrinter::AfterFailure::kStaysOff, MemoryPrinter::AfterFailure::kComesBackOn}) {
    MemoryPrinter printer(200, after);
    PrintReport(printer, text_, setup_, result_, texts_);
    EXPECT_EQ(printer.Received().size(), 200u);
    // The next job finds the printer again once it is back.
    if (after == MemoryPrinter::AfterFailure::kComesBackOn) {
      EXPECT_TRUE(printer.TestFailure());
      printer.WriteLine("next");
      EXPECT_EQ(printer.Received().substr(200), "next\r\n");
    }
  }
}

}  // namespace
}  // namespace dlx
