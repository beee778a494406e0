/*
 * Reads the options for ranking, layers and pictures into a CalcModes. ParseModeOption tells the
 * caller whether an argument belongs here; one that takes a value goes through OptionName and
 * OptionValue to ApplyValue, which stores it or returns a message. CheckModes judges the
 * combination and therefore needs all options to have been read.
 */
#include "tools/calc_modes.h"

#include <charconv>
#include <string_view>

#include "core/weld/diagram_table.h"

namespace dlx {

const char* const kCalcModesUsage =
    "  --csv             CSV records (a header, then one line per record)\n"
    "dlx_calc --rank [options] A B\n"
    "  every filler of the filler database for the joint of A and B, best first: in the\n"
    "  classic diagram outside every hatched zone (or in the hexagon), nearest the target\n"
    "  --target LO..HI   ferrite range (3..8)\n"
    "  --diagram D       wrc (WRC-1992 FN, the default), delong (DeLong FN) or classic (per cent)\n"
    "  --top N           the first N fillers (10; 0 for all)\n"
    "  --only-good       leave out the fillers outside the diagram or in a zone\n"
    "dlx_calc --layers N [options] A B F\n"
    "  the first N layers, each layer's weld metal the base material of the next; A and B\n"
    "  must be the same material for N above 1\n"
    "dlx_calc --png PREFIX [--scale N] [options] A B F\n"
    "  the diagram screens as PREFIX-classic.png, -zones, -delong and -wrc, N times enlarged;\n"
    "  with --batch one set per line, PREFIX followed by the line number\n";

namespace {

bool ReadWhole(std::string_view text, long& value, long low, long high) {
  // from_chars skips no blanks and takes no plus sign, and the comparison of end refuses leftovers
  // such as "3x". A number out of range has already been stored in value, so callers must drop it
  // on false.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool ReadNumber(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "nan" and "inf"; NaN fails both comparisons and infinity the upper one.
  return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 1000;
}

bool ReadRange(std::string_view text, FerriteRange& range) {
  // A single decimal point does not match, so "1.5..3" is cut into "1.5" and "3". Equal ends are
  // allowed, and on failure the range may be half overwritten.
  const std::size_t dots = text.find("..");
  return dots != std::string_view::npos && ReadNumber(text.substr(0, dots), range.low) &&
         ReadNumber(text.substr(dots + 2), range.high) && range.low <= range.high;
}

std::optional<DiagramKind> DiagramNamed(std::string_view name) {
  for (const DiagramFacts& facts : kDiagrams.items) {
    if (facts.name == name) return facts.kind;
  }
  return std::nullopt;
}

// Empty when `value` is good for the option `name`.
std::string ApplyValue(const std::string& name, const std::string& value, CalcModes& m) {
  long number = 0;
  const std::string quoted = name + " \"" + value + "\": ";
  if (name == "--layers") {
    if (!ReadWhole(value, number, 1, 1000)) return quoted + "not a number of layers from 1 to 1000";
    m.layers = static_cast<int>(number);
  } else if (name == "--target") {
    if (!ReadRange(value, m.target)) return quoted + "not a range LO..HI from 0 to 1000";
  } else if (name == "--diagram") {
    const std::optional<DiagramKind> kind = DiagramNamed(value);
    if (!kind) return quoted + "not wrc, delong or classic";
    m.rankDiagram = *kind;
  } else if (name == "--top") {
    if (!ReadWhole(value, number, 0, 1000000)) return quoted + "not a count from 0";
    m.top = number;
  } else if (name == "--png") {
    if (value.empty()) return name + ": an empty prefix";
    m.pngPrefix = value;
  } else if (name == "--scale") {
    if (!ReadWhole(value, number, 1, 16)) return quoted + "not a whole enlargement from 1 to 16";
    m.scale = static_cast<int>(number);
  }
  return {};
}

// These names must match the branches of ApplyValue: one listed here without a branch there would
// be accepted and do nothing.
bool TakesValue(std::string_view name) {
  return name == "--layers" || name == "--target" || name == "--diagram" || name == "--top" || name == "--png" ||
         name == "--scale";
}

}  // namespace

// Without an equals sign find returns npos, and the whole argument is the name.
std::string OptionName(const std::string& arg) { return arg.substr(0, arg.find('=')); }

std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i) {
  // Only the first equals sign separates, so "--png=a=b" has the value "a=b". "--top=" has an
  // empty value, which is not the same as a missing one.
  const std::size_t equals = args[i].find('=');
  if (equals != std::string::npos) return args[i].substr(equals + 1);
  // The next argument is taken whatever it looks like, so "--top -1" fails on its range.
  if (i + 1 < args.size()) return args[++i];
  return std::nullopt;
}

bool ParseModeOption(const std::vector<std::string>& args, std::size_t& i, CalcModes& modes, std::string& error) {
  const std::string& arg = args[i];
  // The assignment sets the flag and also yields the true that reports the argument as taken.
  if (arg == "--rank") return modes.rank = true;
  if (arg == "--only-good") return modes.onlyGood = true;
  if (arg == "--csv") return modes.csv = true;
  const std::string name = OptionName(arg);
  // This must come before OptionValue, which may advance i and would swallow an argument that
  // belongs to another option.
  if (!TakesValue(name)) return false;
  const std::optional<std::string> value = OptionValue(args, i);
  // A bad value still returns true, so the caller has to look at error as well.
  error = value ? ApplyValue(name, *value, modes) : name + " needs a value";
  return true;
}

std::string CheckModes(const CalcModes& m, bool batch, bool json) {
  // Even --layers 1 counts as a way of its own, because only 0 means not asked for.
  const int ways =
      static_cast<int>(m.rank) + static_cast<int>(m.layers > 0) + static_cast<int>(m.pngPrefix.has_value());
  if (ways > 1) return "--rank, --layers and --png exclude each other";
  if (batch && (m.rank || m.layers > 0)) return "--batch takes no --rank or --layers";
  if (m.csv && json) return "--csv and --json exclude each other";
  if (m.csv && batch) return "--batch writes CSV already; --csv is for --rank and --layers";
  return {};
}

}  // namespace dlx
