#pragma once
// The command line of dlx_calc. Every option is one row of one table (calc_options.cpp): its
// name, its value, its lines in --help and its paragraph in the man page, and what it sets.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagrams/diagram_kind.h"
#include "core/weld/filler_ranking.h"
#include "core/weld/weld_notes.h"

namespace dlx {

enum class OutputFormat { kPlain, kCsv, kJson };

// The ways beyond one joint or a batch: the filler ranking (--rank), further layers
// (--layers) and the diagram pictures (--png).
struct CalcModes {
  bool rank = false;
  DiagramKind rankDiagram = DiagramKind::kWrc1992;
  FerriteRange target;
  long top = 10;
  bool onlyGood = false;
  int layers = 0;  // 0 when not asked for
  std::optional<std::string> pngPrefix;
  int scale = 1;
  std::optional<SolidificationMode> rankMode;  // --mode: fillers of this mode first

  // How many members the command line names: 2 for the ranking, 3 otherwise.
  std::size_t Members() const { return rank ? 2 : 3; }
};

// What --notes and the preheat's options ask of each joint.
struct NotesRequest {
  std::optional<PreheatConditions> preheat;  // with all three of its options
};

struct CalcOptions {
  std::array<std::string, 3> members;  // A, B, F: names or inline compositions
  double shareB = 0.5;                 // fractions, held as Real48 like the main form's
  double dilution = 0.3;
  std::optional<std::string> langPath;
  std::optional<std::string> baseDbPath;
  std::optional<std::string> fillerDbPath;
  std::optional<std::string> batchPath;  // "-" is standard input
  std::optional<char> separator;         // of CSV fields, in and out; else a batch's first line tells
  unsigned threads = 0;                  // for a batch; 0: one per processor
  std::optional<OutputFormat> format;    // as asked for
  CalcModes modes;
  bool notes = false;
  std::optional<double> thicknessMm;
  std::optional<double> heatInputKjPerMm;
  std::optional<double> hydrogenMlPer100g;
  bool help = false;
  bool version = false;

  // The members as the databases hold names: in code page 437 (see ArgumentToCp437).
  std::array<std::string, 3> MembersInCp437() const;

  // A batch is CSV unless asked otherwise, one joint plain text.
  OutputFormat Format() const { return format.value_or(batchPath ? OutputFormat::kCsv : OutputFormat::kPlain); }
  // The notes, asked for by --notes or the preheat's options; none leaves every output as
  // it was without them.
  std::optional<NotesRequest> Notes() const;
};

struct ParsedOptions {
  std::optional<CalcOptions> options;
  std::string error;  // a usage error, naming the culprit
};

ParsedOptions ParseCalcOptions(const std::vector<std::string>& args);

// The groups --help lists the options in: the joint's, then each mode's under its synopsis.
enum class OptionGroup { kJoint, kRank, kLayers, kPicture };

struct CalcOption {
  std::string_view name;   // "--share-b"
  std::string_view value;  // what --help calls its value ("P"); empty for a switch
  OptionGroup group;
  // A mode's command line, heading its group in --help; empty for the other options.
  std::string_view synopsis;
  std::string_view help;  // its lines in --help, without their indent
  std::string_view man;   // its paragraph in the man page's OPTIONS, in roff
  // Sets what the option says; an empty text, else the usage error. `value` is empty for a switch.
  std::string (*apply)(const std::string& name, const std::string& value, CalcOptions& options);
};

std::span<const CalcOption> CalcOptionTable();

// --help, from the table.
std::string CalcHelp();
// The entries of the man page's OPTIONS section, from the table.
std::string CalcManOptions();

}  // namespace dlx
