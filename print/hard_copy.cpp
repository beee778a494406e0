#include "print/hard_copy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dlx {
namespace {

constexpr char kEsc = '\x1B';

// One table as the configuration describes it: dots wide of choice n is entry n, dots per
// inch of choice n is entry n + 2.
constexpr std::array<int, 5> kResolutionTable = {640, 1280, 100, 150, 300};

constexpr std::size_t kIbmBandColumns = 960;

std::string Decimal(int value) { return std::to_string(value); }

class PixelReader {
 public:
  explicit PixelReader(const HardCopySource& screen) : screen_(screen), background_(screen.GetBkColor()) {}
  bool Dot(int x, int y) const { return screen_.GetPixel(x, y) != background_; }

 private:
  const HardCopySource& screen_;
  int background_;
};

// Rounded up, so a width that is no multiple of 8 keeps its last pixels (padded blank);
// for the real screens, all multiples of 8, this is (MaxX + 1) div 8.
int RowBytes(int maxX) { return (maxX + 8) / 8; }

void AppendRow(const PixelReader& pixels, int maxX, int y, std::string& out) {
  const int n = RowBytes(maxX);
  for (int k = 0; k < n; ++k) {
    unsigned byte = 0;
    for (int b = 0; b < 8; ++b) {
      const int x = 8 * k + b;
      if (x <= maxX && pixels.Dot(x, y)) byte |= 0x80u >> b;
    }
    out.push_back(static_cast<char>(byte));
  }
}

// ThinkJet and LaserJet share rows and ending; they differ in the opening only. Each row
// goes out in one write once packed: the same bytes as sending each byte as it is packed,
// one system call a row instead of one a byte, and the failure test still follows each row.
void PrintPclRows(const PixelReader& pixels, PrinterOut& out, int maxX, int ymax) {
  const std::string head = std::string(1, '\0') + kEsc + "*b" + Decimal(RowBytes(maxX)) + "W";
  std::string row;
  for (int y = 0; y <= ymax; ++y) {
    row = head;
    AppendRow(pixels, maxX, y, row);
    out.Write(row);
    if (out.TestFailure()) return;
  }
  out.Write(std::string(1, kEsc) + "*rB\r\n");
}

}  // namespace

int ThinkJetDotsWide(int choice) { return kResolutionTable[choice == 2 ? 1 : 0]; }

int DotsPerInch(int choice) {
  const int valid = choice >= 1 && choice <= 3 ? choice : 1;
  return kResolutionTable[static_cast<std::size_t>(valid) + 1];
}

void PrintIbmProprinter(const HardCopySource& screen, PrinterOut& out, int maxX, int ymax) {
  const PixelReader pixels(screen);
  // A screen wider than the band is cut at its 960th column rather than overrun the buffer.
  const int lastColumn = std::min(maxX, static_cast<int>(kIbmBandColumns) - 1);
  std::string band;
  // The band goes on while its first row is within the area ("y0 <= ymax"): with "less than"
  // a last row at a multiple of 8 would be lost; real screens (ymax odd) print the same bands.
  for (int y0 = 0; y0 <= ymax; y0 += 8) {
    band = {kEsc, '3', '\x18', kEsc, 'L', '\xC0', '\x03'};
    for (int x = 0; x < static_cast<int>(kIbmBandColumns); ++x) {
      unsigned column = 0;
      // Pins below ymax in the last band stay blank: the printed area ends there.
      for (int b = 0; b < 8 && x <= lastColumn && y0 + b <= ymax; ++b) {
        if (pixels.Dot(x, y0 + b)) column |= 0x80u >> b;
      }
      band.push_back(static_cast<char>(column));
    }
    band += "\r\n";
    out.Write(band);
    if (out.TestFailure()) return;
  }
  out.Write(std::string{'\x18', '\x12', kEsc, '2'});
}

void PrintThinkJet(const HardCopySource& screen, PrinterOut& out, int maxX, int ymax, int resolutionChoice) {
  out.Write(kEsc + std::string("*r") + Decimal(ThinkJetDotsWide(resolutionChoice)) + "S" + kEsc + "*rA");
  if (out.TestFailure()) return;
  PrintPclRows(PixelReader(screen), out, maxX, ymax);
}

void PrintLaserJet(const HardCopySource& screen, PrinterOut& out, int maxX, int ymax, int resolutionChoice) {
  out.Write(kEsc + std::string("*t") + Decimal(DotsPerInch(resolutionChoice)) + "R" + kEsc + "*r0A");
  if (out.TestFailure()) return;
  PrintPclRows(PixelReader(screen), out, maxX, ymax);
}

void PrintCanonIso(const HardCopySource& screen, PrinterOut& out, int maxX, int ymax, int resolutionChoice) {
  const PixelReader pixels(screen);
  const std::string n = Decimal(RowBytes(maxX));
  const std::string dpi = Decimal(DotsPerInch(resolutionChoice));
  out.Write(kEsc + std::string("[") + n + ";" + Decimal(ymax + 1) + ";" + dpi + "&u");
  if (out.TestFailure()) return;
  const std::string head = std::string(1, '\0') + kEsc + "[" + n + ";" + n + ";" + dpi + ".r";
  std::string row;
  for (int y = 0; y <= ymax; ++y) {
    row = head;
    AppendRow(pixels, maxX, y, row);
    out.Write(row);
    if (out.TestFailure()) return;
  }
  out.Write(std::string{'\0', kEsc, '='});
}

void PrintHardCopy(HardCopySource& screen, PrinterOut& out, PrinterConfig config) {
  out.Write(std::string_view("\r\n\r\n\r\n"));
  const int maxX = screen.GetMaxX();
  const int ymax = screen.GetMaxY() - 2 * screen.TextHeight("M");
  // A text style taller than half the screen leaves no row to print; the viewport could not
  // even be set, so nothing more happens.
  if (ymax < 0 || maxX < 0) return;
  const ViewPort remembered = screen.GetViewSettings();
  screen.SetViewPort(ViewPort{0, 0, maxX, ymax, true});
  switch (config.printerType) {
    case static_cast<int>(PrinterFamily::kIbmProprinter): PrintIbmProprinter(screen, out, maxX, ymax); break;
    case static_cast<int>(PrinterFamily::kHpThinkJet):
      PrintThinkJet(screen, out, maxX, ymax, config.printerResolution);
      break;
    case static_cast<int>(PrinterFamily::kHpLaserJet):
      PrintLaserJet(screen, out, maxX, ymax, config.printerResolution);
      break;
    case static_cast<int>(PrinterFamily::kCanonIso):
      PrintCanonIso(screen, out, maxX, ymax, config.printerResolution);
      break;
    default: break;
  }
  screen.SetViewPort(remembered);
}

}  // namespace dlx
