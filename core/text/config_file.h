#pragma once
// DILUMIX.DFT: printer, language file and the last joint, kept between runs as seven text
// lines ended by CR LF.

#include <array>
#include <string>
#include <string_view>

namespace dlx {

inline constexpr const char* kConfigFileName = "DILUMIX.DFT";

struct Configuration {
  int printerType = 0;        // 0 to 3
  int printerResolution = 1;  // 1 to 3
  std::string textFileName;
  std::array<std::string, 3> jointNames{};
  double shareB = 0.5;  // fractions 0 to 1
  double dilution = 0.3;
};

// Reads the file body. A value on lines 1, 6 or 7 that is no number is the fatal run-time
// error 106 (RunTimeError). Names are the first 80 characters of their lines. A ratio
// outside 0 to 1 keeps its default.
// A line longer than kMaxTextLineLength is error 106 as well.
Configuration ParseConfiguration(std::string_view bytes);
// The same from lines of a file; what follows line 7 is not read. A read error is a fatal
// run-time error.
class TextLines;
Configuration ParseConfiguration(TextLines& lines);

// The seven lines exactly as written at the end of a run.
std::string FormatConfiguration(const Configuration& config);

// "IBM Proprinter", "HP ThinkJet", "HP LaserJet", "Canon  LBP-4 / LBP-8 III [ISO-Mode]".
std::string_view PrinterName(int printerType);

// The ratio times 100 with one decimal and no leading blanks: 0.5 gives "50.0".
std::string MixRatioText(double ratio);

}  // namespace dlx
