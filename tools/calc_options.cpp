#include "tools/calc_options.h"

#include <string_view>

#include "core/text/number_text.h"
#include "tools/calc_inputs.h"

namespace dlx {

const char* const kCalcUsage =
    "usage: dlx_calc [options] A B F\n"
    "       dlx_calc [options] --batch FILE\n"
    "Predicts the weld metal of a joint of base materials A and B with filler F, as the\n"
    "result screen of dilumix does.\n"
    "  A, B  base materials, F the filler: a name from its database (letters a to z are\n"
    "        read in upper case), or a composition in per cent by mass and N in ppm, such as\n"
    "        C=0.02,Si=0.5,Mn=1.4,Cr=18.2,Ni=10.1,Mo=0,Nb=0,N=600,Cu=0.2 (elements not named are 0)\n"
    "options:\n"
    "  --share-b P       share of base material B in the molten base metal, per cent (50)\n"
    "  --dilution P      share of base metal in the weld metal, per cent (30)\n"
    "  --base-db FILE    base-material database (default: the one the language file names,\n"
    "                    BASEMAT.DB in English, in the working folder)\n"
    "  --filler-db FILE  filler-metal database (default: FILLER.DB in English, likewise)\n"
    "  --lang FILE       language text file of the result texts (default: the one DILUMIX.DFT\n"
    "                    in the working folder names, else the English text shipped with dilumix)\n"
    "  --json            one JSON object per joint instead of the result screen's lines\n"
    "  --batch FILE      one joint per CSV line A,B,F,shareB,dilution (the ratios may be left\n"
    "                    out, the options' hold then); a header line and lines starting with #\n"
    "                    are skipped; FILE - reads standard input. The results are CSV with\n"
    "                    a header, or JSON lines with --json, in the order of the lines\n"
    "  --threads N       threads that compute a batch (default: one per processor)\n"
    "  --help            this text\n";

const char* const kCalcUsageEnd =
    "Databases are only read, also while dilumix has them open. Exit code 0 when every joint\n"
    "was computed, 2 with one line naming the culprit otherwise.\n";

namespace {

constexpr int kMostThreads = 256;

enum class ValueOption { ShareB, Dilution, Lang, BaseDb, FillerDb, Batch, Threads };

std::optional<ValueOption> ValueOptionNamed(std::string_view name) {
  if (name == "--share-b") return ValueOption::ShareB;
  if (name == "--dilution") return ValueOption::Dilution;
  if (name == "--lang") return ValueOption::Lang;
  if (name == "--base-db") return ValueOption::BaseDb;
  if (name == "--filler-db") return ValueOption::FillerDb;
  if (name == "--batch") return ValueOption::Batch;
  if (name == "--threads") return ValueOption::Threads;
  return std::nullopt;
}

// Empty on success, else the usage error.
std::string Apply(ValueOption option, const std::string& name, const std::string& value, CalcOptions& o) {
  switch (option) {
    case ValueOption::ShareB:
    case ValueOption::Dilution: {
      const std::optional<double> fraction = ParsePercent(value);
      if (!fraction) return name + " \"" + value + "\": not a per cent from 0 to 100";
      (option == ValueOption::ShareB ? o.shareB : o.dilution) = *fraction;
      return {};
    }
    case ValueOption::Lang: o.langPath = value; return {};
    case ValueOption::BaseDb: o.baseDbPath = value; return {};
    case ValueOption::FillerDb: o.fillerDbPath = value; return {};
    case ValueOption::Batch: o.batchPath = value; return {};
    case ValueOption::Threads: {
      const std::optional<int> threads = ParseIntegerText(value);
      if (!threads || *threads < 1 || *threads > kMostThreads) {
        return name + " \"" + value + "\": not a number from 1 to 256";
      }
      o.threads = static_cast<unsigned>(*threads);
      return {};
    }
  }
  return {};
}

}  // namespace

ParsedOptions ParseCalcOptions(const std::vector<std::string>& args) {
  CalcOptions o;
  o.shareB = *ParsePercent("50");
  o.dilution = *ParsePercent("30");
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.rfind("--", 0) != 0) {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      o.help = true;
    } else if (arg == "--json") {
      o.json = true;
    } else if (std::string modeError; ParseModeOption(args, i, o.modes, modeError)) {
      if (!modeError.empty()) return {std::nullopt, modeError};
    } else {
      const std::string name = OptionName(arg);
      const std::optional<ValueOption> option = ValueOptionNamed(name);
      if (!option) return {std::nullopt, "unknown option " + name};
      const std::optional<std::string> value = OptionValue(args, i);
      if (!value) return {std::nullopt, name + " needs a value"};
      if (std::string error = Apply(*option, name, *value, o); !error.empty()) return {std::nullopt, error};
    }
  }
  if (o.help) return {o, {}};
  if (std::string error = CheckModes(o.modes, o.batchPath.has_value(), o.json); !error.empty()) {
    return {std::nullopt, error};
  }
  const std::size_t wanted = o.batchPath ? 0 : o.modes.Members();
  if (positional.size() != wanted) {
    return {std::nullopt, o.batchPath    ? "--batch takes no materials on the command line"
                          : o.modes.rank ? "expected two base materials A B, got " + std::to_string(positional.size())
                                         : "expected three materials A B F, got " + std::to_string(positional.size())};
  }
  for (std::size_t m = 0; m < positional.size(); ++m) o.members[m] = positional[m];
  return {o, {}};
}

}  // namespace dlx
