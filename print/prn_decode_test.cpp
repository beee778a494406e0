#include "print/prn_decode.h"

#include <gtest/gtest.h>

#include <string>

#include "print/fake_screen.h"
#include "print/hard_copy.h"
#include "print/memory_printer.h"
#include "print/report_text.h"
#include "testing/picture_check.h"

namespace dlx {
namespace {

using testing_support::DotsDifferingFromScreen;
using testing_support::FakeScreen;
using namespace std::string_literals;

std::string HardCopyOf(FakeScreen& screen, int type, int resolution) {
  MemoryPrinter printer;
  PrintHardCopy(screen, printer, PrinterConfig{type, resolution});
  return printer.Received();
}

struct RoundTrip {
  int widthPx;
  int heightPx;
  int type;
  int resolution;
  PrinterLanguage language;
  int pictureWidth;
  int pictureHeight;
  int dotsPerInchX;
  int dotsPerInchY;
};

TEST(PrinterDecoder, EveryDriverPrintsExactlyThePixelsOfTheScreen) {
  // clang-format off
  const RoundTrip cases[] = {
    {640, 480, 0, 1, PrinterLanguage::kIbmProprinter, 960, 464, 120, 72},
    {720, 348, 0, 3, PrinterLanguage::kIbmProprinter, 960, 336, 120, 72},
    {320, 200, 0, 1, PrinterLanguage::kIbmProprinter, 960, 184, 120, 72},
    {640, 480, 1, 1, PrinterLanguage::kHpThinkJet,    640, 464,  96, 96},
    {720, 348, 1, 2, PrinterLanguage::kHpThinkJet,    720, 332, 192, 96},
    {320, 200, 1, 1, PrinterLanguage::kHpThinkJet,    320, 184,  96, 96},
    {640, 480, 2, 3, PrinterLanguage::kHpLaserJet,    640, 464, 300, 300},
    {720, 348, 2, 1, PrinterLanguage::kHpLaserJet,    720, 332, 100, 100},
    {320, 200, 2, 2, PrinterLanguage::kHpLaserJet,    320, 184, 150, 150},
    {640, 480, 3, 1, PrinterLanguage::kCanonIso,      640, 464, 100, 100},
    {720, 348, 3, 2, PrinterLanguage::kCanonIso,      720, 332, 150, 150},
    {320, 200, 3, 3, PrinterLanguage::kCanonIso,      320, 184, 300, 300},
  };
  // clang-format on
  unsigned seed = 1;
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(std::string(LanguageName(c.language)) + " on " + std::to_string(c.widthPx) + " x " +
                 std::to_string(c.heightPx));
    FakeScreen screen(c.widthPx, c.heightPx);
    screen.FillPattern(seed++);
    screen.StartWithViewPort(ViewPort{10, 20, 200, 150, false});
    const DecodedStream decoded = DecodePrinterStream(HardCopyOf(screen, c.type, c.resolution));
    ASSERT_EQ(decoded.copies.size(), 1u);
    const HardCopy& copy = decoded.copies[0];
    EXPECT_EQ(copy.language, c.language);
    EXPECT_TRUE(copy.closed);
    EXPECT_FALSE(copy.picture.Cut());
    EXPECT_EQ(copy.picture.Width(), c.pictureWidth);
    EXPECT_EQ(copy.picture.Height(), c.pictureHeight);
    EXPECT_EQ(copy.dotsPerInchX, c.dotsPerInchX);
    EXPECT_EQ(copy.dotsPerInchY, c.dotsPerInchY);
    EXPECT_EQ(copy.announcedRows, c.language == PrinterLanguage::kCanonIso ? c.heightPx - 16 : -1);
    EXPECT_EQ(DotsDifferingFromScreen(copy.picture, screen, c.heightPx - 17), "");
    EXPECT_EQ(decoded.text, c.language == PrinterLanguage::kHpThinkJet || c.language == PrinterLanguage::kHpLaserJet
                                ? "\r\n\r\n\r\n\r\n"
                                : "\r\n\r\n\r\n");
  }
}

TEST(PrinterDecoder, HardCopiesAndReportTextMixedInOneStream) {
  FakeScreen screen(320, 200);
  screen.FillPattern(7);
  const std::string empty3 = "\r\n\r\n\r\n";
  const std::string stream = "Report \x84\r\n" + HardCopyOf(screen, 0, 1) + "between\r\n" + HardCopyOf(screen, 2, 3) +
                             HardCopyOf(screen, 3, 1) + HardCopyOf(screen, 1, 2) + "end\r\n";
  const DecodedStream decoded = DecodePrinterStream(stream);
  EXPECT_EQ(decoded.text,
            "Report \x84\r\n" + empty3 + "between\r\n" + empty3 + "\r\n" + empty3 + empty3 + "\r\nend\r\n");
  ASSERT_EQ(decoded.copies.size(), 4u);
  const PrinterLanguage order[] = {PrinterLanguage::kIbmProprinter, PrinterLanguage::kHpLaserJet,
                                   PrinterLanguage::kCanonIso, PrinterLanguage::kHpThinkJet};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(decoded.copies[i].language, order[i]) << i;
    EXPECT_TRUE(decoded.copies[i].closed) << i;
    EXPECT_EQ(DotsDifferingFromScreen(decoded.copies[i].picture, screen, 183), "") << i;
  }
}

TEST(PrinterDecoder, ACopyCutOffByAFailingPrinterEndsWhereTheNextOutputBegins) {
  FakeScreen screen(320, 200);
  screen.FillPattern(9);
  struct Case {
    int type;
    std::size_t cutAt;  // a row or band boundary
    int rowsKept;
  };
  // clang-format off
  const Case cases[] = {
    {0, 6 + 5 * 969,          40},  // five bands
    {1, 6 + 11 + 100 * 47,   100},
    {2, 6 + 12 + 100 * 47,   100},
    {3, 6 + 14 + 100 * 54,   100},
  };
  // clang-format on
  for (const Case& c : cases) {
    MemoryPrinter failing(c.cutAt, MemoryPrinter::AfterFailure::kStaysOff);
    PrintHardCopy(screen, failing, PrinterConfig{c.type, 1});
    // The next job starts with its own empty lines, as the next hard copy does.
    const std::string stream = failing.Received() + HardCopyOf(screen, c.type, 1);
    const DecodedStream decoded = DecodePrinterStream(stream);
    ASSERT_EQ(decoded.copies.size(), 2u) << c.type;
    EXPECT_FALSE(decoded.copies[0].closed) << c.type;
    EXPECT_EQ(decoded.copies[0].picture.Height(), c.rowsKept) << c.type;
    EXPECT_EQ(DotsDifferingFromScreen(decoded.copies[0].picture, screen, c.rowsKept - 1), "") << c.type;
    EXPECT_TRUE(decoded.copies[1].closed) << c.type;
    EXPECT_EQ(DotsDifferingFromScreen(decoded.copies[1].picture, screen, 183), "") << c.type;
    EXPECT_EQ(decoded.copies[0].announcedRows, c.type == 3 ? 184 : -1) << c.type;
  }
}

TEST(PrinterDecoder, TextEndsARasterThatLacksItsClosing) {
  const DecodedStream decoded = DecodePrinterStream("\x1B*t100R\x1B*r0A\x1B*b1W\xF0text\r\n");
  ASSERT_EQ(decoded.copies.size(), 1u);
  EXPECT_FALSE(decoded.copies[0].closed);
  EXPECT_EQ(decoded.copies[0].picture.Height(), 1);
  EXPECT_EQ(decoded.text, "text\r\n");
}

TEST(PrinterDecoder, CommandsCutShortOrOutOfOrder) {
  struct Case {
    const char* name;
    std::string stream;
    std::size_t copies;
    int width;
    int height;
    bool closed;
  };
  // clang-format off
  const Case cases[] = {
    {"lone escape",                 "\x1B"s,                                0, 0, 0, false},
    {"line spacing at the end",     "\x1B" "3"s,                            0, 0, 0, false},
    {"bit image without count",     "\x1B" "L\x05"s,                        0, 0, 0, false},
    {"bit image short of data",     "\x1B" "L\x05\x00\xFF"s,                1, 1, 8, false},
    {"raster row short of data",    "\x1B*b2W\xC0"s,                        1, 8, 1, false},
    {"raster row without start",    "\x1B*b1W\x80\x1B*rB"s,                 1, 8, 1, true},
    {"Canon row without opening",   "\x1B[1;1;300.r\x80\x00\x1B="s,         1, 8, 1, true},
    {"Canon rows in one command",   "\x1B[4;2;300.r\x80\x01\x02\x03\x00\x1B="s, 1, 16, 2, true},
    {"empty raster row",            "\x1B*r640S\x1B*rA\x1B*b0W\x1B*rB"s,    1, 0, 1, true},
    {"combined PCL escape",         "\x1B*r640s1A\x1B*b1W\x80\x1B*rB"s,      1, 8, 1, true},
    {"unknown escapes in text",     "\x1B" "E\x1B&l0O\x1B[2J"s,             0, 0, 0, false},
    {"closing without a copy",      "\x1B*rB\x00\x1B=\x18\x12\x1B" "2"s,    0, 0, 0, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    const DecodedStream decoded = DecodePrinterStream(c.stream);
    ASSERT_EQ(decoded.copies.size(), c.copies) << c.name;
    if (c.copies == 0) continue;
    EXPECT_EQ(decoded.copies[0].picture.Width(), c.width) << c.name;
    EXPECT_EQ(decoded.copies[0].picture.Height(), c.height) << c.name;
    EXPECT_EQ(decoded.copies[0].closed, c.closed) << c.name;
  }
}

TEST(PrinterDecoder, HostileSizesAreCutAtTheLimits) {
  std::string tall;
  for (int i = 0; i < 2000; ++i) {
    tall +=
        "\x1B"
        "3\xFF\x1B"
        "L\x01\x00\x01\r\n"s;
  }
  std::string wide = "\x1B*b99999999W" + std::string(3000, '\xFF');
  const std::string announced = "\x1B[99999999999999;2;300&u\x00\x1B="s;
  for (const std::string& stream : {tall, wide, announced}) {
    const DecodedStream decoded = DecodePrinterStream(stream);
    ASSERT_EQ(decoded.copies.size(), 1u);
    const DotPicture& picture = decoded.copies[0].picture;
    EXPECT_TRUE(picture.Cut());
    EXPECT_LE(picture.Width(), DotPicture::kMaxWidthDots);
    EXPECT_LE(picture.Height(), DotPicture::kMaxHeightDots);
  }
}

TEST(PrinterDecoder, IbmBandsFollowTheLineSpacing) {
  // 24/216 inch is 8 pin rows: bands touch; 36/216 leaves 4 rows between them.
  const std::string band =
      "\x1B"
      "L\x01\x00\x81\r\n"s;
  for (const auto& [spacing, secondTop] : {std::pair{'\x18', 8}, std::pair{'\x24', 12}}) {
    const std::string spacingCommand = std::string(
                                           "\x1B"
                                           "3") +
                                       spacing;
    const std::string twoBands = spacingCommand + band;
    const DecodedStream decoded = DecodePrinterStream(twoBands + twoBands);
    ASSERT_EQ(decoded.copies.size(), 1u);
    const DotPicture& picture = decoded.copies[0].picture;
    EXPECT_EQ(picture.Height(), secondTop + 8);
    for (int y = 0; y < picture.Height(); ++y) {
      const bool expected = y == 0 || y == 7 || y == secondTop || y == secondTop + 7;
      EXPECT_EQ(picture.Dot(0, y), expected) << "spacing " << int(spacing) << " row " << y;
    }
  }
}

TEST(ReportText, CodePage437BecomesUtf8AndLineEndsBecomeLinuxOnes) {
  EXPECT_EQ(ReportTextForTerminal("Gr\x81\xE1"
                                  "e\r\n\tA\x1B"
                                  "B\rC\f\x7F\x01\xB3\r\n"),
            "Grüße\n\tABC\f│\n");
}

}  // namespace
}  // namespace dlx
