#pragma once
// The ways of dlx_calc beyond one joint or a batch: the filler ranking (--rank), further
// layers (--layers) and the diagram pictures (--png), with their options.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/diagrams/diagram_kind.h"
#include "core/weld/filler_ranking.h"

namespace dlx {

struct CalcModes {
  bool rank = false;
  DiagramKind rankDiagram = DiagramKind::Wrc1992;
  FerriteRange target;
  long top = 10;
  bool onlyGood = false;
  int layers = 0;  // 0 when not asked for
  std::optional<std::string> pngPrefix;
  int scale = 1;
  bool csv = false;

  // How many members the command line names: 2 for the ranking, 3 otherwise.
  std::size_t Members() const { return rank ? 2 : 3; }
};

// An option with a value is written `--name=value` or `--name value`: its name, and its value
// (when it is the next argument, i moves past it), none when it is missing.
std::string OptionName(const std::string& arg);
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i);

// Takes args[i] (and its value, advancing i) when it is an option of the modes; false when
// it is none of theirs. `error` is set for a bad value or a mode that another excludes.
bool ParseModeOption(const std::vector<std::string>& args, std::size_t& i, CalcModes& modes, std::string& error);

// Empty when the modes fit together and with a batch; else the usage error.
std::string CheckModes(const CalcModes& modes, bool batch, bool json);

extern const char* const kCalcModesUsage;

}  // namespace dlx
