// dlx_prnview by its command line; and the ThinkJet stream read by netpbm's thinkjettopbm,
// a decoder that is not ours.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "print/fake_screen.h"
#include "print/hard_copy.h"
#include "print/memory_printer.h"
#include "testing/prnview_command.h"
#include "testing/scratch_folder.h"
#include "testing/source_tree.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;
using testing_support::FakeScreen;

struct PngPicture {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  png_uint_32 pixelsPerMetreX = 0;
  png_uint_32 pixelsPerMetreY = 0;
  std::vector<std::vector<std::uint8_t>> rows;  // one byte a pixel, 0 black
  bool Black(int x, int y) const { return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 0; }
};

bool ReadPngRows(std::FILE* file, PngPicture& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.bitDepth = png_get_bit_depth(png, info);
  int unit = 0;
  png_get_pHYs(png, info, &out.pixelsPerMetreX, &out.pixelsPerMetreY, &unit);
  png_set_expand_gray_1_2_4_to_8(png);
  png_read_update_info(png, info);
  out.rows.assign(static_cast<std::size_t>(out.height), std::vector<std::uint8_t>(static_cast<std::size_t>(out.width)));
  for (auto& row : out.rows) png_read_row(png, row.data(), nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

PngPicture ReadPng(const fs::path& path) {
  PngPicture picture;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return picture;
  if (!ReadPngRows(file, picture)) picture = PngPicture{};
  std::fclose(file);
  return picture;
}

// Empty when the picture is the printed area of the screen (black dots, white elsewhere).
std::string PngDiffersFromScreen(const PngPicture& picture, const FakeScreen& screen, int ymax) {
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool dot = x <= screen.GetMaxX() && y <= ymax && screen.IsDot(x, y);
      wrong += picture.Black(x, y) != dot;
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ";
}

class PrnView : public PrnViewCommand {
 protected:
  PrnView() : PrnViewCommand("dlx_prnview") {}
};

TEST_F(PrnView, OnePictureAHardCopyAndTheReportTextOnStandardOutput) {
  FakeScreen cga(320, 200);
  cga.FillPattern(11);
  FakeScreen vga(640, 480);
  vga.FillPattern(12);
  Put("job.prn",
      "Bericht: Gr\x81\xE1"
      "e\r\n" +
          HardCopyOf(cga, 0, 1) + HardCopyOf(vga, 2, 3) + "Ende\r\n");
  ASSERT_EQ(Run(Tool() + " -o copy --printer-dots job.prn"), 0) << Get("err.txt");
  EXPECT_EQ(Get("out.txt"), "Bericht: Grüße\n\n\n\n\n\n\n\nEnde\n");
  EXPECT_EQ(Get("err.txt"),
            "copy-1.png: IBM Proprinter, 960 x 184 dots, 120 x 72 dpi\n"
            "copy-2.png: HP LaserJet, 640 x 464 dots, 300 x 300 dpi\n");

  const PngPicture ibm = ReadPng(folder_ / "copy-1.png");
  EXPECT_EQ(ibm.bitDepth, 1);
  ASSERT_EQ(ibm.width, 960);
  ASSERT_EQ(ibm.height, 184);
  EXPECT_EQ(PngDiffersFromScreen(ibm, cga, 183), "");
  EXPECT_EQ(ibm.pixelsPerMetreX, 4724u);  // 120 dots per inch
  EXPECT_EQ(ibm.pixelsPerMetreY, 2835u);  // 72
  const PngPicture laser = ReadPng(folder_ / "copy-2.png");
  ASSERT_EQ(laser.width, 640);
  ASSERT_EQ(laser.height, 464);
  EXPECT_EQ(PngDiffersFromScreen(laser, vga, 463), "");
  EXPECT_EQ(laser.pixelsPerMetreX, 11811u);  // 300

  // By default the IBM's 72 dpi rows are raised to 120 dpi, each pixel row showing the dot
  // row it lies in; the LaserJet's square dots stay as they are.
  ASSERT_EQ(Run(Tool() + " -o square job.prn"), 0) << Get("err.txt");
  const PngPicture square = ReadPng(folder_ / "square-1.png");
  ASSERT_EQ(square.width, 960);
  ASSERT_EQ(square.height, 307);  // 184 rows of 1/72 inch
  EXPECT_EQ(square.pixelsPerMetreX, 4724u);
  EXPECT_EQ(square.pixelsPerMetreY, 4724u);
  int wrong = 0;
  for (int y = 0; y < square.height; ++y) {
    for (int x = 0; x < square.width; ++x) wrong += square.Black(x, y) != ibm.Black(x, y * 72 / 120);
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(testing_support::ReadFileBytes(folder_ / "square-2.png"),
            testing_support::ReadFileBytes(folder_ / "copy-2.png"));
}

TEST_F(PrnView, RawTextFromStandardInputAndTheDefaultPrefix) {
  FakeScreen screen(320, 200);
  screen.FillPattern(13);
  MemoryPrinter failing(6 + 14 + 10 * 54, MemoryPrinter::AfterFailure::kStaysOff);
  PrintHardCopy(screen, failing, PrinterConfig{3, 1});
  Put("job.prn", "A\x81\r\n" + failing.Received() + "\r\nB\r\n");
  ASSERT_EQ(Run(Tool() + " --raw-text < job.prn"), 0) << Get("err.txt");
  EXPECT_EQ(Get("out.txt"), "A\x81\r\n\r\n\r\n\r\n\r\nB\r\n");
  EXPECT_EQ(Get("err.txt"),
            "hardcopy-1.png: Canon LBP ISO mode, 320 x 10 dots, 100 x 100 dpi, cut off before its closing "
            "commands, 184 rows announced\n");
  EXPECT_EQ(PngDiffersFromScreen(ReadPng(folder_ / "hardcopy-1.png"), screen, 9), "");
}

TEST_F(PrnView, ACopyWithoutRowsGivesNoPicture) {
  MemoryPrinter failing(6 + 14, MemoryPrinter::AfterFailure::kStaysOff);
  FakeScreen screen(320, 200);
  PrintHardCopy(screen, failing, PrinterConfig{2, 1});
  Put("job.prn", failing.Received());
  ASSERT_EQ(Run(Tool() + " job.prn"), 0);
  EXPECT_EQ(Get("err.txt"), "dlx_prnview: hard copy 1 (HP LaserJet) holds no rows; no picture written\n");
  EXPECT_FALSE(fs::exists(folder_ / "hardcopy-1.png"));
}

TEST_F(PrnView, FailuresAndTheirExitCodes) {
  FakeScreen screen(320, 200);
  Put("job.prn", HardCopyOf(screen, 1, 1));
  struct Case {
    const char* arguments;
    int exitCode;
    const char* errorStart;
  };
  const Case cases[] = {
      {"missing.prn", 1, "dlx_prnview: cannot read missing.prn: No such file or directory"},
      {".", 1, "dlx_prnview: cannot read .: Is a directory\n"},
      {"< .", 1, "dlx_prnview: cannot read standard input: Is a directory\n"},
      {"-o no/such/folder/copy job.prn", 1, "dlx_prnview: no/such/folder/copy-1.png: No such file or directory"},
      {"--bogus job.prn", 2, "dlx_prnview: unknown or incomplete option --bogus"},
      {"job.prn -o", 2, "dlx_prnview: unknown or incomplete option -o"},
      {"job.prn other.prn", 2, "dlx_prnview: unknown or incomplete option other.prn"},
      {"--max-page 0x5 job.prn", 2, "dlx_prnview: unknown or incomplete option --max-page"},
      {"--max-page 8.5 job.prn", 2, "dlx_prnview: unknown or incomplete option --max-page"},
      {"--max-pictures -1 job.prn", 2, "dlx_prnview: unknown or incomplete option --max-pictures"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(Tool() + " " + c.arguments), c.exitCode) << c.arguments;
    EXPECT_EQ(Get("err.txt").substr(0, std::string(c.errorStart).size()), c.errorStart) << c.arguments;
  }
  EXPECT_EQ(Run(Tool() + " --help"), 0);
  EXPECT_EQ(Get("out.txt").substr(0, 18), "Usage: dlx_prnview");
}

// A hard copy of a screen larger than a page of 1 x 1.5 inches at 300 dpi, report text, and a
// second copy; as standard output gets the text.
constexpr const char* kTextOfTwoCopies = "\n\n\n\nText\n\n\n\n\n";
std::string JobOfTwoCopies() {
  FakeScreen noise(640, 480);
  noise.FillPattern(31);
  return HardCopyOf(noise, 2, 3) + "Text\r\n" + HardCopyOf(noise, 1, 1);
}

// LaserJet rows of random dots: a picture that does not compress, larger than stdio's buffer.
std::string NoiseLaserJet() {
  std::string stream = "\x1B*t100R\x1B*r0A";
  unsigned state = 1;
  for (int row = 0; row < 400; ++row) {
    stream += "\x1B*b80W";
    for (int i = 0; i < 80; ++i) stream += static_cast<char>((state = state * 1103515245u + 12345u) >> 23);
  }
  return stream + "\x1B*rB";
}

TEST_F(PrnView, LimitsCutAndStopWithOneLineEach) {
  Put("job.prn", JobOfTwoCopies());
  EXPECT_EQ(Run(Tool() + " --max-pictures 1 job.prn"), 1);
  EXPECT_EQ(Get("err.txt"),
            "hardcopy-1.png: HP LaserJet, 640 x 464 dots, 300 x 300 dpi\n"
            "dlx_prnview: more than 1 hard copies; the rest are not written (--max-pictures)\n");
  EXPECT_EQ(Get("out.txt"), kTextOfTwoCopies);
  EXPECT_FALSE(fs::exists(folder_ / "hardcopy-2.png"));

  EXPECT_EQ(Run(Tool() + " --max-page 1x1.5 -o cut job.prn"), 1);
  EXPECT_EQ(Get("err.txt"),
            "cut-1.png: HP LaserJet, 300 x 450 dots, 300 x 300 dpi, cut at a page of 1 x 1.5 inches (--max-page)\n"
            "cut-2.png: HP ThinkJet, 96 x 144 dots, 96 x 96 dpi, cut at a page of 1 x 1.5 inches (--max-page)\n");
  EXPECT_EQ(ReadPng(folder_ / "cut-1.png").width, 300);

  EXPECT_EQ(Run(Tool() + " --max-page 20x20 --max-pictures 2 job.prn"), 0) << Get("err.txt");
}

// The report text and the pictures on a device that takes nothing: each failure is one line
// and exit code 1, and a picture that could not be written leaves no file, not even an empty one.
TEST_F(PrnView, OutputFailuresLeaveNothingBehind) {
  Put("job.prn", JobOfTwoCopies());
  EXPECT_EQ(Run(Tool() + " job.prn", "/dev/full"), 1);
  EXPECT_EQ(Get("err.txt").substr(Get("err.txt").find("dlx_prnview:")),
            "dlx_prnview: cannot write the report text: No space left on device\n");

  // A file size limit of 512 bytes makes the disk full for the pictures; the text still fits.
  // The third picture fails while it is written, the others when their file is closed.
  for (const char* name : {"hardcopy-1.png", "hardcopy-2.png"}) fs::remove(folder_ / name);
  Put("job.prn", JobOfTwoCopies() + NoiseLaserJet());
  Put("hardcopy-1.png", "older");
  EXPECT_EQ(Run("trap '' XFSZ; ulimit -f 1; " + Tool() + " job.prn"), 1);
  EXPECT_EQ(Get("err.txt"),
            "dlx_prnview: hardcopy-1.png: File too large\n"
            "dlx_prnview: hardcopy-2.png: File too large\n"
            "dlx_prnview: hardcopy-3.png: File too large\n");
  EXPECT_EQ(Get("out.txt"), kTextOfTwoCopies);
  EXPECT_EQ(Get("hardcopy-1.png"), "older");
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"err.txt", "hardcopy-1.png", "job.prn", "out.txt"}));
}

TEST_F(PrnView, ThinkJetStreamReadByNetpbm) {
  if (std::system("command -v thinkjettopbm > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "netpbm's thinkjettopbm is not installed: the second, independent check of the ThinkJet "
                    "stream was not run (apt-get install netpbm)";
  }
  FakeScreen screen(640, 480);
  screen.FillPattern(21);
  const std::string stream = HardCopyOf(screen, 1, 1);
  // thinkjettopbm stops at the NUL that leads every row, which the ThinkJet itself skips:
  // it gets the stream without them, taken out by position, never by value.
  const std::size_t opening = 6 + 11;
  const std::size_t rowBytes = 7 + 80;  // NUL ESC "*b80W" and the data
  std::string withoutNul = stream.substr(0, opening);
  for (std::size_t row = 0; row < 464; ++row) {
    ASSERT_EQ(stream[opening + row * rowBytes], '\0');
    withoutNul += stream.substr(opening + row * rowBytes + 1, rowBytes - 1);
  }
  withoutNul += stream.substr(opening + 464 * rowBytes);
  Put("job.prn", withoutNul);
  ASSERT_EQ(Run("thinkjettopbm -plain job.prn"), 0) << Get("err.txt");
  std::istringstream pbm(Get("out.txt"));
  std::string magic;
  int width = 0;
  int height = 0;
  pbm >> magic >> width >> height;
  ASSERT_EQ(magic, "P1");
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 464);
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      char bit = 0;
      pbm >> bit;
      ASSERT_TRUE(bit == '0' || bit == '1');
      wrong += (bit == '1') != screen.IsDot(x, y);
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace dlx
