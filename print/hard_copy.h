#pragma once
// PrintHardCopy: the graphics screen, one pixel to one dot, in the raster language of the
// configured printer family.

#include "print/hard_copy_source.h"
#include "print/printer_out.h"

namespace dlx {

enum class PrinterFamily : int { kIbmProprinter = 0, kHpThinkJet = 1, kHpLaserJet = 2, kCanonIso = 3 };

// PrinterType and PrinterResolution as the configuration holds them.
struct PrinterConfig {
  int printerType = 0;        // a PrinterFamily; other values print nothing
  int printerResolution = 1;  // choice 1 or 2 (ThinkJet), 1 to 3 (LaserJet, Canon)
};

// Dots per line of the ThinkJet (640, 1280) and dots per inch of the LaserJet and the Canon
// (100, 150, 300) for a resolution choice. A choice the family does not offer counts as
// choice 1, the configuration's default, instead of reading past the table.
int ThinkJetDotsWide(int choice);
int DotsPerInch(int choice);

// Prints rows 0 to MaxY - 2 TextHeight("M") of the screen: the bottom text line is left out.
// The viewport is set to that area while the driver reads and put back afterwards; the screen
// is not changed. A failed write stops the driver at its next test, without a message.
void PrintHardCopy(HardCopySource& screen, PrinterOut& out, PrinterConfig config);

// The drivers, for the area (0, 0) to (maxX, ymax) of a viewport at the screen's origin.
void PrintIbmProprinter(const HardCopySource& screen, PrinterOut& out, int maxX, int ymax);
void PrintThinkJet(const HardCopySource& screen, PrinterOut& out, int maxX, int ymax, int resolutionChoice);
void PrintLaserJet(const HardCopySource& screen, PrinterOut& out, int maxX, int ymax, int resolutionChoice);
void PrintCanonIso(const HardCopySource& screen, PrinterOut& out, int maxX, int ymax, int resolutionChoice);

}  // namespace dlx
