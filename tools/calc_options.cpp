#include "tools/calc_options.h"

#include <algorithm>
#include <charconv>

#include "core/text/number_text.h"
#include "core/weld/diagram_table.h"
#include "tools/calc_inputs.h"

namespace dlx {

namespace {

constexpr const char* kUsageHead =
    "usage: dlx_calc [options] A B F\n"
    "       dlx_calc [options] --batch FILE\n"
    "Predicts the weld metal of a joint of base materials A and B with filler F, as the\n"
    "result screen of dilumix does.\n"
    "  A, B  base materials, F the filler: a name from its database (letters a to z are\n"
    "        read in upper case), or a composition in per cent by mass and N in ppm, such as\n"
    "        C=0.02,Si=0.5,Mn=1.4,Cr=18.2,Ni=10.1,Mo=0,Nb=0,N=600,Cu=0.2 (elements not named are 0)\n"
    "options:\n";

constexpr const char* kUsageEnd =
    "Databases are only read, also while dilumix has them open. Exit code 0 when every joint\n"
    "was computed, 2 with one line naming the culprit otherwise.\n";

constexpr long kMostThreads = 256;
constexpr std::size_t kHelpNameWidth = 18;  // the name and value column of --help

std::string Quoted(const std::string& name, const std::string& value) { return name + " \"" + value + "\": "; }

bool ReadWhole(std::string_view text, long& value, long low, long high) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool ReadFerrite(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 1000;
}

std::string SetPercent(const std::string& name, const std::string& value, double& fraction) {
  const std::optional<double> read = ParsePercent(value);
  if (!read) return Quoted(name, value) + "not a per cent from 0 to 100";
  fraction = *read;
  return {};
}

std::string SetFormat(OutputFormat format, CalcOptions& o) {
  if (o.format && *o.format != format) return "--csv and --json exclude each other";
  o.format = format;
  return {};
}

std::string SetTarget(const std::string& name, const std::string& value, CalcOptions& o) {
  const std::size_t dots = value.find("..");
  FerriteRange& range = o.modes.target;
  const bool read = dots != std::string::npos && ReadFerrite(std::string_view(value).substr(0, dots), range.low) &&
                    ReadFerrite(std::string_view(value).substr(dots + 2), range.high) && range.low <= range.high;
  return read ? std::string() : Quoted(name, value) + "not a range LO..HI from 0 to 1000";
}

std::string SetDiagram(const std::string& name, const std::string& value, CalcOptions& o) {
  for (const DiagramFacts& facts : kDiagrams.items) {
    if (facts.name == value) {
      o.modes.rankDiagram = facts.kind;
      return {};
    }
  }
  return Quoted(name, value) + "not wrc, delong or classic";
}

std::string SetCondition(const std::string& name, const std::string& value, std::optional<double>& condition) {
  double read = 0.0;
  if (!ReadFerrite(value, read)) return Quoted(name, value) + "not a number from 0 to 1000";
  condition = read;
  return {};
}

std::string SetMode(const std::string& name, const std::string& value, CalcOptions& o) {
  for (const SolidificationMode mode :
       {SolidificationMode::kA, SolidificationMode::kAF, SolidificationMode::kFA, SolidificationMode::kF}) {
    if (value == SolidificationModeName(mode)) {
      o.modes.rankMode = mode;
      return {};
    }
  }
  return Quoted(name, value) + "not A, AF, FA or F";
}

std::string SetSeparator(const std::string& name, const std::string& value, CalcOptions& o) {
  if (value != "," && value != ";") return Quoted(name, value) + "not , or ;";
  o.separator = value[0];
  return {};
}

// clang-format off
const CalcOption kOptions[] = {
    {.name = "--share-b", .value = "P", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "share of base material B in the molten base metal, per cent (50)",
     .man = "The share of base material B in the molten base metal, in per cent (50).",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) { return SetPercent(n, v, o.shareB); }},
    {.name = "--dilution", .value = "P", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "share of base metal in the weld metal, per cent (30)",
     .man = "The share of base metal in the weld metal, in per cent (30).",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) { return SetPercent(n, v, o.dilution); }},
    {.name = "--lang", .value = "FILE", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "language text file of the result texts (default: the one DILUMIX.DFT\n"
             "in the working folder names, else the English text shipped with dilumix)",
     .man = "The language text file (default: the one named in\n.IR DILUMIX.DFT ).",
     .apply = [](const std::string&, const std::string& v, CalcOptions& o) { o.langPath = v; return std::string(); }},
    {.name = "--base-db", .value = "FILE", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "base-material database (default: the one the language file names,\n"
             "BASEMAT.DB in English, in the working folder)",
     .man = "The base\\-material database (default: the name in text slot 24,\n.IR BASEMAT.DB ).",
     .apply = [](const std::string&, const std::string& v, CalcOptions& o) { o.baseDbPath = v; return std::string(); }},
    {.name = "--filler-db", .value = "FILE", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "filler-metal database (default: FILLER.DB in English, likewise)",
     .man = "The filler\\-metal database (default: text slot 25,\n.IR FILLER.DB ).",
     .apply = [](const std::string&, const std::string& v, CalcOptions& o) { o.fillerDbPath = v; return std::string(); }},
    {.name = "--json", .value = "", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "one JSON object per joint, layer or filler instead of text",
     .man = "One JSON object per joint, layer or ranked filler, one a line, instead of the\n"
            "text of the result screen.",
     .apply = [](const std::string&, const std::string&, CalcOptions& o) { return SetFormat(OutputFormat::kJson, o); }},
    {.name = "--csv", .value = "", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "CSV records (a header, then one line per record)",
     .man = "CSV records (a header, then one line a record) for one joint,\n"
            ".B \\-\\-rank\nand\n.BR \\-\\-layers ;\na batch writes CSV unless told otherwise.",
     .apply = [](const std::string&, const std::string&, CalcOptions& o) { return SetFormat(OutputFormat::kCsv, o); }},
    {.name = "--separator", .value = "C", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "CSV fields separated by C: , (the default) or ; with decimal commas in\n"
             "the numbers, as spreadsheets in many countries write CSV; a batch file\n"
             "is read so, else as its first line shows",
     .man = "The separator of CSV fields:\n.B ,\n(the default) or\n.BR ; ,\n"
            "which writes the numbers with a decimal comma, as spreadsheet programs in many\n"
            "countries save CSV. A batch file is read with it too; without the option, a\n"
            "semicolon on the first line of a batch file makes it one of semicolons, whose\n"
            "ratios may have a decimal comma.",
     .apply = SetSeparator},
    {.name = "--batch", .value = "FILE", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "one joint per CSV line A,B,F,shareB,dilution (the ratios may be left\n"
             "out or blank, the options' hold then); a header line and lines starting\n"
             "with # are skipped; FILE - reads standard input. The results are CSV\n"
             "with a header, or JSON lines with --json, in the order of the lines",
     .man = "CSV lines\n.IR A , B , F , shareB , dilution ,\none result per line (CSV, or JSON with\n"
            ".BR \\-\\-json );\nthe two ratios may be left out or blank, the options' values hold then.\n"
            "A header line and lines starting with\n.B #\nare skipped;\n.I file\n.B \\-\nreads standard input.",
     .apply = [](const std::string&, const std::string& v, CalcOptions& o) { o.batchPath = v; return std::string(); }},
    {.name = "--threads", .value = "N", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "threads that compute a batch (default: one per processor)",
     .man = "The threads that compute a batch (default: one per processor; a short batch\n"
            "is computed by one).",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) {
       long threads = 0;
       if (!ReadWhole(v, threads, 1, kMostThreads)) return Quoted(n, v) + "not a number from 1 to 256";
       o.threads = static_cast<unsigned>(threads);
       return std::string();
     }},
    {.name = "--notes", .value = "", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "also where the weld point stands in each diagram, the solidification mode,\n"
             "the martensite start and the carbon equivalents (text, JSON \"notes\", CSV\n"
             "columns after the others)",
     .man = "Adds the notes of the joint: where the weld point stands in each diagram, the\n"
            "WRC\\-1992 solidification mode, the martensite start, the carbon equivalents\n"
            "of A, B and the weld metal and, with the next three options, the preheat of A\n"
            "and B (see NOTES). In text after the result, in JSON as the object\n.BR notes ,\n"
            "in CSV as columns after the others. Without it every output is as before.",
     .apply = [](const std::string&, const std::string&, CalcOptions& o) { o.notes = true; return std::string(); }},
    {.name = "--thickness", .value = "MM", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "plate thickness d for the preheat; with --heat-input and --hydrogen (notes)",
     .man = "The plate thickness\n.I d\nin mm for the preheat of EN 1011\\-2 method B; with\n"
            ".B \\-\\-heat\\-input\nand\n.BR \\-\\-hydrogen ,\nand they bring the notes.",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) { return SetCondition(n, v, o.thicknessMm); }},
    {.name = "--heat-input", .value = "Q", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "heat input Q in kJ/mm for the preheat",
     .man = "The heat input\n.I Q\nin kJ/mm for the preheat.",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) {
       return SetCondition(n, v, o.heatInputKjPerMm);
     }},
    {.name = "--hydrogen", .value = "HD", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "diffusible hydrogen HD of the weld metal in ml/100 g for the preheat",
     .man = "The diffusible hydrogen\n.I HD\nof the weld metal in ml/100 g for the preheat.",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) {
       return SetCondition(n, v, o.hydrogenMlPer100g);
     }},
    {.name = "--help", .value = "", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "this text",
     .man = "Prints the usage and exits.",
     .apply = [](const std::string&, const std::string&, CalcOptions& o) { o.help = true; return std::string(); }},
    {.name = "--version", .value = "", .group = OptionGroup::kJoint, .synopsis = "",
     .help = "the program's name and version",
     .man = "Prints the program's name and version and exits.",
     .apply = [](const std::string&, const std::string&, CalcOptions& o) { o.version = true; return std::string(); }},
    {.name = "--rank", .value = "", .group = OptionGroup::kRank, .synopsis = "dlx_calc --rank [options] A B",
     .help = "every filler of the filler database for the joint of A and B, best first: in the\n"
             "classic diagram outside every hatched zone (or in the hexagon), nearest the target",
     .man = "Every filler of the filler database for the joint of\n.I A\nand\n.IR B ,\n"
            "best first: those whose weld metal lies in the classic diagram outside every\n"
            "hatched zone (or in the central hexagon), by the distance of their ferrite value\n"
            "from the target range; then the others, marked with the reason.",
     .apply = [](const std::string&, const std::string&, CalcOptions& o) { o.modes.rank = true; return std::string(); }},
    {.name = "--target", .value = "LO..HI", .group = OptionGroup::kRank, .synopsis = "",
     .help = "ferrite range (3..8)",
     .man = "The ferrite range of the ranking (3..8).",
     .apply = SetTarget},
    {.name = "--diagram", .value = "D", .group = OptionGroup::kRank, .synopsis = "",
     .help = "wrc (WRC-1992 FN, the default), delong (DeLong FN) or classic (per cent)",
     .man = "The ferrite value the ranking uses:\n.B wrc\n(WRC\\-1992 FN, the default),\n.B delong\n"
            "(DeLong FN) or\n.B classic\n(ferrite per cent).",
     .apply = SetDiagram},
    {.name = "--mode", .value = "M", .group = OptionGroup::kRank, .synopsis = "",
     .help = "fillers whose weld metal solidifies in mode M (A, AF, FA or F on the\n"
             "WRC-1992 diagram) first, then the others, each part ranked as without it",
     .man = "The fillers whose weld metal solidifies in mode\n.I m\n(A, AF, FA or F on the\n"
            "WRC\\-1992 diagram, see NOTES) first, then the others; each part in the order of\n"
            "the ranking without it.\n.B \\-\\-mode FA\ngives the fillers of primary\n"
            "ferrite first, the mode that resists hot cracking.",
     .apply = SetMode},
    {.name = "--top", .value = "N", .group = OptionGroup::kRank, .synopsis = "",
     .help = "the first N fillers (10; 0 for all)",
     .man = "The first\n.I n\nfillers of the ranking (10; 0 for all).",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) {
       return ReadWhole(v, o.modes.top, 0, 1000000) ? std::string() : Quoted(n, v) + "not a count from 0";
     }},
    {.name = "--only-good", .value = "", .group = OptionGroup::kRank, .synopsis = "",
     .help = "leave out the fillers outside the diagram or in a zone",
     .man = "Leaves out the fillers outside the diagram, in a zone or without a ferrite\nvalue.",
     .apply = [](const std::string&, const std::string&, CalcOptions& o) { o.modes.onlyGood = true; return std::string(); }},
    {.name = "--layers", .value = "N", .group = OptionGroup::kLayers, .synopsis = "dlx_calc --layers N [options] A B F",
     .help = "the first N layers, each layer's weld metal the base material of the next; A and B\n"
             "must be the same material for N above 1",
     .man = "The first\n.I n\nlayers as the result screen's F3 computes them, each layer's weld metal the base\n"
            "material on both sides of the next; one record per layer.\nAbove 1 only when\n.I A\nand\n.I B\n"
            "are the same material.",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) {
       long layers = 0;
       if (!ReadWhole(v, layers, 1, 1000)) return Quoted(n, v) + "not a number of layers from 1 to 1000";
       o.modes.layers = static_cast<int>(layers);
       return std::string();
     }},
    {.name = "--png", .value = "PREFIX", .group = OptionGroup::kPicture,
     .synopsis = "dlx_calc --png PREFIX [--scale N] [options] A B F",
     .help = "the diagram screens as PREFIX-classic.png, -zones, -delong and -wrc, N times enlarged;\n"
             "with --batch one set per line, PREFIX followed by the line number",
     .man = "The diagram screens of the joint as PNG pictures\n.IR prefix \\-classic.png ,\n.IR prefix \\-zones.png ,\n"
            ".IR prefix \\-delong.png\nand\n.IR prefix \\-wrc.png ,\n"
            "drawn by the screens on the emulated VGA adapter, without a terminal, by\n.B dlx_picture\n"
            "(installed in\n.IR libexec/dilumix ).\nWith\n.BR \\-\\-batch ,\none set for each line of the file, named\n"
            ".I prefix\nfollowed by the line's number\n.RI ( prefix 2\\-classic.png\nfor the joint on line 2); the header line and\n"
            ".B #\nlines are skipped as for the results.",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) {
       if (v.empty()) return n + ": an empty prefix";
       o.modes.pngPrefix = v;
       return std::string();
     }},
    {.name = "--scale", .value = "N", .group = OptionGroup::kPicture, .synopsis = "",
     .help = "enlarges the pictures N times, 1 to 16 (1)",
     .man = "Enlarges the pictures\n.I n\ntimes (1 to 16).",
     .apply = [](const std::string& n, const std::string& v, CalcOptions& o) {
       long scale = 0;
       if (!ReadWhole(v, scale, 1, 16)) return Quoted(n, v) + "not a whole enlargement from 1 to 16";
       o.modes.scale = static_cast<int>(scale);
       return std::string();
     }},
};
// clang-format on

const CalcOption* OptionNamed(std::string_view name) {
  for (const CalcOption& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Empty when the modes fit together and with the rest; else the usage error.
std::string CheckModes(const CalcOptions& o) {
  const CalcModes& m = o.modes;
  const int ways =
      static_cast<int>(m.rank) + static_cast<int>(m.layers > 0) + static_cast<int>(m.pngPrefix.has_value());
  if (ways > 1) return "--rank, --layers and --png exclude each other";
  if (o.batchPath && (m.rank || m.layers > 0)) return "--batch takes no --rank or --layers";
  if (m.rankMode && !m.rank) return "--mode belongs to --rank";
  const int conditions = static_cast<int>(o.thicknessMm.has_value()) +
                         static_cast<int>(o.heatInputKjPerMm.has_value()) +
                         static_cast<int>(o.hydrogenMlPer100g.has_value());
  if (conditions != 0 && conditions != 3) return "--thickness, --heat-input and --hydrogen go together";
  return {};
}

// One option of --help: its name and value, then its lines in a column of their own.
void AppendHelpLines(const CalcOption& option, std::string& out) {
  std::string head = "  " + std::string(option.name);
  if (!option.value.empty()) head += " " + std::string(option.value);
  head.resize(std::max(head.size() + 2, kHelpNameWidth + 2), ' ');
  std::string_view lines = option.help;
  while (true) {
    const std::size_t end = lines.find('\n');
    out += head;
    out += lines.substr(0, end);
    out += '\n';
    if (end == std::string_view::npos) break;
    lines.remove_prefix(end + 1);
    head.assign(kHelpNameWidth + 2, ' ');
  }
}

void AppendIndented(std::string_view lines, std::string& out) {
  while (true) {
    const std::size_t end = lines.find('\n');
    out += "  ";
    out += lines.substr(0, end);
    out += '\n';
    if (end == std::string_view::npos) return;
    lines.remove_prefix(end + 1);
  }
}

std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '-') out += '\\';
    out += c;
  }
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::span<const CalcOption> CalcOptionTable() { return kOptions; }

std::array<std::string, 3> CalcOptions::MembersInCp437() const {
  return {ArgumentToCp437(members[0]), ArgumentToCp437(members[1]), ArgumentToCp437(members[2])};
}

std::optional<NotesRequest> CalcOptions::Notes() const {
  if (!notes && !thicknessMm && !heatInputKjPerMm && !hydrogenMlPer100g) return std::nullopt;
  NotesRequest request;
  if (thicknessMm && heatInputKjPerMm && hydrogenMlPer100g) {
    request.preheat = PreheatConditions{*thicknessMm, *heatInputKjPerMm, *hydrogenMlPer100g};
  }
  return request;
}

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
      continue;
    }
    // A value follows its option after "=" or as the next argument.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const CalcOption* option = OptionNamed(name);
    if (option == nullptr) return {std::nullopt, "unknown option " + name};
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string::npos) return {std::nullopt, name + " takes no value"};
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return {std::nullopt, name + " needs a value"};
    }
    if (std::string error = option->apply(name, value, o); !error.empty()) return {std::nullopt, error};
  }
  if (o.help || o.version) return {o, {}};
  if (std::string error = CheckModes(o); !error.empty()) return {std::nullopt, error};
  const std::size_t wanted = o.batchPath ? 0 : o.modes.Members();
  if (positional.size() != wanted) {
    return {std::nullopt, o.batchPath    ? "--batch takes no materials on the command line"
                          : o.modes.rank ? "expected two base materials A B, got " + std::to_string(positional.size())
                                         : "expected three materials A B F, got " + std::to_string(positional.size())};
  }
  for (std::size_t m = 0; m < positional.size(); ++m) o.members[m] = positional[m];
  return {o, {}};
}

std::string CalcHelp() {
  std::string out = kUsageHead;
  for (const OptionGroup group :
       {OptionGroup::kJoint, OptionGroup::kRank, OptionGroup::kLayers, OptionGroup::kPicture}) {
    for (const CalcOption& option : kOptions) {
      if (option.group != group) continue;
      if (option.synopsis.empty()) {
        AppendHelpLines(option, out);
      } else {
        out += std::string(option.synopsis) + '\n';
        AppendIndented(option.help, out);
      }
    }
  }
  return out + kUsageEnd;
}

std::string CalcManOptions() {
  std::string out;
  for (const CalcOption& option : kOptions) {
    out += ".TP\n";
    out += option.value.empty() ? ".B " + Roff(option.name)
                                : ".BI " + Roff(option.name) + " \" " + Lower(option.value) + "\"";
    out += '\n';
    out += option.man;
    out += '\n';
  }
  return out;
}

}  // namespace dlx
