#pragma once
// The command line of dlx_calc.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/calc_modes.h"

namespace dlx {

struct CalcOptions {
  std::array<std::string, 3> members;  // A, B, F: names or inline compositions
  double shareB = 0.5;                 // fractions, held as Real48 like the main form's
  double dilution = 0.3;
  std::optional<std::string> langPath;
  std::optional<std::string> baseDbPath;
  std::optional<std::string> fillerDbPath;
  std::optional<std::string> batchPath;  // "-" is standard input
  std::optional<char> separator;         // of a batch's fields, else as its first line shows
  unsigned threads = 0;                  // for a batch; 0: one per processor
  bool json = false;
  CalcModes modes;  // --rank, --layers, --png
  bool help = false;
};

struct ParsedOptions {
  std::optional<CalcOptions> options;
  std::string error;  // a usage error, naming the culprit
};

ParsedOptions ParseCalcOptions(const std::vector<std::string>& args);

extern const char* const kCalcUsage;
// What --help ends with, after the options of every mode.
extern const char* const kCalcUsageEnd;

}  // namespace dlx
