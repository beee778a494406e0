// dlx_prnview --pdf by its command line, the PDF read back by poppler's tools: pages, their
// sizes, their text, and the hard-copy pages rasterised against the PNG pictures.
#include "print/prnview_pdf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/weld/evaluate_joint.h"
#include "core/weld/result_texts.h"
#include "print/fake_screen.h"
#include "print/hard_copy.h"
#include "print/memory_printer.h"
#include "print/printed_report.h"
#include "testing/prnview_command.h"
#include "testing/scratch_folder.h"
#include "testing/source_tree.h"
#include "testing/test_compositions.h"
#include "testing/test_texts.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;
using testing_support::FakeScreen;

// Returns the bytes a printer would receive for one report. The names 1.4301 and ER309L set here
// are looked for later in the text of the PDF page.
std::string ReportOfAJoint() {
  WeldSetup setup;
  setup.baseA = {"1.4301", testing_support::Analysis(0.05, 0.4, 1.3, 18.2, 9.1, 0, 0, 500)};
  setup.baseB = {"S235", testing_support::Analysis(0.15, 0.2, 0.9, 0, 0, 0, 0, 80)};
  setup.filler = {"ER309L", testing_support::Analysis(0.02, 0.4, 1.8, 23.5, 13.2, 0, 0, 600)};
  const LangText& text = testing_support::EnglishText();
  const WeldResult result = EvaluateJoint(setup);
  MemoryPrinter printer;
  PrintReport(printer, text, setup, result, ResultTextsOf(result, text));
  return printer.Received();
}

// A grey or black-and-white PNM picture as black and white: true is black.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<bool> black;
  // Rows follow one another from the top: at a width of 640, pixel (3, 2) is at 2 * 640 + 3 =
  // 1283. IndexOf(0, height) is the number of pixels, which ReadPnm uses to size the vector.
  std::size_t IndexOf(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
  bool Black(int x, int y) const { return black[IndexOf(x, y)]; }
};

// Empty when `page` shows `picture` in its top left corner and white paper beyond it.
std::string PageDiffers(const Bitmap& page, const Bitmap& picture) {
  // A page smaller than the picture cannot show all of it, so this is reported by size instead of
  // by a count of pixels.
  if (page.width < picture.width || page.height < picture.height) {
    return "page of " + std::to_string(page.width) + " x " + std::to_string(page.height) + " pixels";
  }
  int wrong = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      // The bounds are tested before picture.Black, which must not be asked beyond the picture.
      // Out there the right side is false, so a black pixel on the page's margin counts as wrong.
      wrong += page.Black(x, y) != (x < picture.width && y < picture.height && picture.Black(x, y));
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ";
}

// Reads the two binary kinds pngtopnm gives for these pictures: P4, eight pixels to a byte with 1
// for black, and P5, one byte of grey per pixel with 0 for black.
Bitmap ReadPnm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  Bitmap b;
  int maxValue = 1;
  in >> magic >> b.width >> b.height;
  // Only P5 has a largest grey value in its header; in P4 the pixels follow the height directly.
  if (magic == "P5") in >> maxValue;
  // Takes exactly the one whitespace character that ends the header. Skipping more could swallow
  // pixel bytes that happen to have the value of a space or line feed.
  in.get();
  b.black.resize(b.IndexOf(0, b.height));
  for (int y = 0; y < b.height; ++y) {
    if (magic == "P4") {
      // Each P4 row is filled up to a whole byte: 640 pixels take 80 bytes, 641 take 81.
      std::string row(static_cast<std::size_t>((b.width + 7) / 8), '\0');
      in.read(row.data(), static_cast<std::streamsize>(row.size()));
      for (int x = 0; x < b.width; ++x) {
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 7 - 2 = 5.
        b.black[b.IndexOf(x, y)] =
            (static_cast<unsigned char>(row[static_cast<std::size_t>(x / 8)]) >> (7 - x % 8)) & 1;
      }
    } else if (magic == "P5") {
      // Darker than half counts as black: with a largest value of 255 the limit is 127, so 0 to
      // 126 are black.
      for (int x = 0; x < b.width; ++x) b.black[b.IndexOf(x, y)] = in.get() < maxValue / 2;
    }
  }
  // A stream that ended early has failed by now and gives a picture of 0 x 0, which callers can
  // tell by its width.
  return in ? b : Bitmap{};
}

// The helpers run the poppler and netpbm tools through Run and read the files they leave. These
// files have fixed names and err.txt is written anew by each run, so a test must check the
// messages of dlx_prnview before it calls a helper.
class PrnViewPdf : public PrnViewCommand {
 protected:
  PrnViewPdf() : PrnViewCommand("dlx_prnview_pdf") {}
  // Missing tools fail the test instead of skipping it, and after a fatal failure in SetUp
  // googletest does not run the test body.
  void SetUp() override {
    if (std::system("command -v pdfinfo pdftoppm pdftotext pngtopnm > /dev/null 2>&1") != 0) {
      GTEST_FAIL() << "poppler-utils and netpbm are needed (scripts/install-deps.sh)";
    }
  }

  // "W x H" in points of every page, from pdfinfo.
  std::vector<std::string> PageSizes(const std::string& pdf) const {
    // Given a page range, pdfinfo prints a numbered size line for each page, the form the
    // expression below looks for; without one it prints a single size.
    EXPECT_EQ(Run("pdfinfo -f 1 -l 1000 " + pdf, "info.txt"), 0) << Get("err.txt");
    // The regex iterators point into this string, so it must be a named one that outlives the
    // loop.
    const std::string info = Get("info.txt");
    const std::regex size(R"(Page +\d+ size: +([0-9.]+ x [0-9.]+) pts)");
    std::vector<std::string> sizes;
    for (auto m = std::sregex_iterator(info.begin(), info.end(), size); m != std::sregex_iterator(); ++m) {
      sizes.push_back((*m)[1]);
    }
    return sizes;
  }
  // Pages count from 1. At the resolution of the hard copy one dot becomes one pixel, and without
  // antialiasing no grey edges arise, so the result can be compared pixel by pixel. -singlefile
  // keeps the page number out of the name page.png.
  Bitmap Rasterised(const std::string& pdf, int page, int dotsPerInch) const {
    const std::string p = std::to_string(page);
    EXPECT_EQ(Run("pdftocairo -png -gray -antialias none -singlefile -r " + std::to_string(dotsPerInch) + " -f " + p +
                  " -l " + p + " " + pdf + " page"),
              0)
        << Get("err.txt");
    return Png("page.png");
  }
  Bitmap Png(const std::string& name) const {
    EXPECT_EQ(Run("pngtopnm " + name, "png.pnm"), 0) << Get("err.txt");
    return ReadPnm(Get("png.pnm"));
  }
  // The "-" sends the text to standard output, which Run puts into text.txt.
  std::string PageText(const std::string& pdf, int page) const {
    const std::string p = std::to_string(page);
    EXPECT_EQ(Run("pdftotext -layout -f " + p + " -l " + p + " " + pdf + " -", "text.txt"), 0) << Get("err.txt");
    return Get("text.txt");
  }
};

// One job goes through both outputs, and the PNG pictures serve as the pattern for the PDF pages.
// One report and four hard copies make five pages; the blank lines at the end add none.
TEST_F(PrnViewPdf, AReportAndAHardCopyInEachPrinterLanguage) {
  FakeScreen vga(640, 480);
  vga.FillPattern(31);
  FakeScreen cga(320, 200);
  cga.FillPattern(32);
  Put("job.prn", ReportOfAJoint() + HardCopyOf(cga, 0, 1) + HardCopyOf(vga, 1, 2) + HardCopyOf(vga, 2, 2) +
                     HardCopyOf(cga, 3, 1) + "\r\n\r\n");
  ASSERT_EQ(Run(Tool() + " --pdf job.pdf --paper a4 job.prn"), 0) << Get("err.txt");
  EXPECT_EQ(Get("err.txt"), "job.pdf: 5 pages\n");
  // Without --printer-dots the PNG pictures have square dots at the larger resolution, as
  // Rasterised gives them: the IBM's 184 rows at 72 dpi become 307 at 120 dpi.
  ASSERT_EQ(Run(Tool() + " -o copy job.prn"), 0) << Get("err.txt");

  struct Page {
    const char* png;
    int dotsPerInch;  // the larger of the copy's two
    const char* size;
  };
  // The printed size rounded up to whole points.
  const Page pages[] = {
      {nullptr, 0, "595.28 x 841.89"},   // the report: A4
      {"copy-1.png", 120, "576 x 185"},  // IBM 960 x 184 dots at 120 x 72 dpi: 576 x 184.2 points
      {"copy-2.png", 192, "240 x 348"},  // ThinkJet 640 x 464 at 192 x 96
      {"copy-3.png", 150, "308 x 223"},  // LaserJet 640 x 464 at 150: 307.2 x 222.72
      {"copy-4.png", 100, "231 x 133"},  // Canon 320 x 184 at 100: 230.4 x 132.48
  };
  const std::vector<std::string> sizes = PageSizes("job.pdf");
  // Fatal, because the loop below indexes pages by the number of sizes found.
  ASSERT_EQ(sizes.size(), std::size(pages));
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(sizes[i], pages[i].size) << "page " << i + 1;
    if (pages[i].png == nullptr) continue;
    const Bitmap png = Png(pages[i].png);
    // Without this check a PNG that could not be read would be an empty picture, and PageDiffers
    // would merely ask for a white page.
    ASSERT_GT(png.width, 0) << pages[i].png;
    // The page may be slightly larger than the picture, as its size is rounded up: 308 points at
    // 150 dpi are about 642 pixels for the LaserJet's 640.
    EXPECT_EQ(PageDiffers(Rasterised("job.pdf", static_cast<int>(i + 1), pages[i].dotsPerInch), png), "")
        << "page " << i + 1;
  }
  const std::string report = PageText("job.pdf", 1);
  EXPECT_NE(report.find("1.4301"), std::string::npos) << report;
  EXPECT_NE(report.find("ER309L"), std::string::npos) << report;
  // The font the package depends on, whatever fixed-width font the machine prefers.
  ASSERT_EQ(Run("pdffonts job.pdf", "fonts.txt"), 0) << Get("err.txt");
  EXPECT_NE(Get("fonts.txt").find("DejaVuSansMono"), std::string::npos) << Get("fonts.txt");
}

TEST_F(PrnViewPdf, FortySixLinesAPageAndAFormFeedStartsOne) {
  std::string text;
  for (int line = 1; line <= 47; ++line) text += "line " + std::to_string(line) + "\r\n";
  // The literal is split after \x81 because b and e are hex digits too and would be read as part
  // of the escape. The byte is the printer's ü and comes back from the PDF as UTF-8.
  text +=
      "\x81"
      "ber\fnext page\r\n\f\r\n\r\n";  // the blank page after the last form feed is left out
  Put("job.prn", text);
  // Both ends are streams here: no input name means standard input, and --pdf - writes the PDF to
  // standard output, which Run stores as job.pdf.
  ASSERT_EQ(Run(Tool() + " --pdf - --paper letter < job.prn", "job.pdf"), 0) << Get("err.txt");
  const std::vector<std::string> sizes = PageSizes("job.pdf");
  EXPECT_EQ(sizes, std::vector<std::string>(3, "612 x 792"));
  const std::string first = PageText("job.pdf", 1);
  EXPECT_NE(first.find("line 46"), std::string::npos);
  EXPECT_EQ(first.find("line 47"), std::string::npos);
  const std::string second = PageText("job.pdf", 2);
  EXPECT_NE(second.find("line 47"), std::string::npos);
  EXPECT_NE(second.find("über"), std::string::npos) << second;
  EXPECT_NE(PageText("job.pdf", 3).find("next page"), std::string::npos);
}

// A job of no bytes is no failure: the PDF still gets one page, of the paper asked for.
TEST_F(PrnViewPdf, EmptyJobIsOneBlankPage) {
  Put("job.prn", "");
  ASSERT_EQ(Run(Tool() + " --pdf job.pdf --paper a4 job.prn"), 0) << Get("err.txt");
  EXPECT_EQ(PageSizes("job.pdf"), std::vector<std::string>{"595.28 x 841.89"});
}

TEST_F(PrnViewPdf, FileNamesWithTimeFieldsAndFailures) {
  Put("job.prn", "text\r\n");
  ASSERT_EQ(Run(Tool() + " --pdf 'print-%Y.pdf' job.prn"), 0) << Get("err.txt");
  EXPECT_EQ(PdfPathAt("print-%Y.pdf", std::time(nullptr)), "print-" +
                                                               std::to_string(1900 +
                                                                              [] {
                                                                                const std::time_t now =
                                                                                    std::time(nullptr);
                                                                                // The year is worked out a second time without
                                                                                // strftime; tm_year counts from 1900.
                                                                                std::tm local{};
                                                                                localtime_r(&now, &local);
                                                                                return local.tm_year;
                                                                              }()) +
                                                               ".pdf");
  EXPECT_TRUE(fs::exists(folder_ / PdfPathAt("print-%Y.pdf", std::time(nullptr))));
  // Only the length is compared, since the local date at time 0 depends on the time zone: west of
  // Greenwich it can still be 1969.
  EXPECT_EQ(PdfPathAt("a-%Y%m%d-%H%M%S.pdf", 0).size(), std::string("a-19700101-000000.pdf").size());

  // Jobs of one second (the F10s of a printer command) each keep their file; a name without
  // time fields is the user's own and is replaced.
  Put("second.prn", "second\r\n");
  Put("third.prn", "third\r\n");
  fs::create_directory(folder_ / "prints");
  for (const char* job : {"job.prn", "second.prn", "third.prn"}) {
    // The year is the same for all three jobs, so their names collide. The number goes before the
    // last dot only: j-2030.x.pdf is followed by j-2030.x-2.pdf and j-2030.x-3.pdf.
    ASSERT_EQ(Run(Tool() + " --pdf 'prints/j-%Y.x.pdf' " + job), 0) << Get("err.txt");
  }
  const std::string year = PdfPathAt("%Y", std::time(nullptr));
  // err.txt holds the last run alone, and its message gives the name really used, not the one
  // asked for.
  EXPECT_EQ(Get("err.txt"), "prints/j-" + year + ".x-3.pdf: 1 page\n");
  const std::string names[] = {"j-" + year + ".x.pdf", "j-" + year + ".x-2.pdf", "j-" + year + ".x-3.pdf"};
  const char* texts[] = {"text", "second", "third"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(PageText("prints/" + names[i], 1).find(texts[i]), std::string::npos) << names[i];
  }
  // Exactly three entries also shows that no temporary file stayed beside the finished ones.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "prints"), fs::directory_iterator()), 3);
  ASSERT_EQ(Run(Tool() + " --pdf plain.pdf job.prn"), 0);
  ASSERT_EQ(Run(Tool() + " --pdf plain.pdf second.prn"), 0);
  EXPECT_NE(PageText("plain.pdf", 1).find("second"), std::string::npos);

  // The temporary file is made in the target's own folder, so a missing folder ends the run before
  // any of the job is decoded.
  EXPECT_EQ(Run(Tool() + " --pdf no/such/folder/job.pdf job.prn"), 1);
  EXPECT_EQ(Get("err.txt").substr(0, 46), "dlx_prnview: no/such/folder/job.pdf: No such f");
  // An unknown paper is an error in the command line, hence exit code 2 and no job.pdf.
  EXPECT_EQ(Run(Tool() + " --pdf job.pdf --paper a5 job.prn"), 2);
  EXPECT_EQ(Get("err.txt").substr(0, 44), "dlx_prnview: unknown or incomplete option --");
  // A failed write leaves no file behind, not even the temporary one.
  EXPECT_EQ(Run(Tool() + " --pdf /dev/full/x.pdf job.prn"), 1);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) files += entry.path().extension() == ".pdf";
  // The two are the print- file with the year and plain.pdf; those in prints are not counted, as
  // the iterator does not go into folders.
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace dlx
