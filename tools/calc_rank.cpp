/*
 * Ranks the fillers of the database for one pair of base metals and hands the chosen ones to a
 * RecordWriter. RunRank resolves the base metals, reads the fillers, lets RankFillers order them
 * and, if a solidification mode is asked for, moves the fillers of that mode to the front. The
 * loop after that filters, numbers and formats them, with LeadingOf supplying the fields ahead of
 * each joint. The ranking sees compositions alone, and each ranked filler carries an index back to
 * its name. Output is gathered in one string and written at the end, so a failure reported before
 * then leaves no partial table.
 */
#include "tools/calc_rank.h"

#include <algorithm>
#include <vector>

#include "core/text/cp437.h"
#include "core/text/number_text.h"
#include "core/weld/diagram_table.h"
#include "core/weld/filler_ranking.h"
#include "tools/calc_inputs.h"
#include "tools/calc_numbers.h"
#include "tools/calc_record_writer.h"
#include "tools/calc_run.h"

namespace dlx {
namespace {

// Two parallel vectors: position i in both is the same record. RankedFiller::index points into
// them, so neither may be reordered or shortened once the ranking is made.
struct Fillers {
  std::vector<std::string> names;
  std::vector<Composition> compositions;
};

// Every record of the filler database in file order, read as every mode reads it.
bool ReadFillers(const CalcSession& session, Fillers& fillers, std::string& error) {
  CalcError readError;
  const MaterialCatalogue* catalogue = session.Fillers(readError);
  if (catalogue == nullptr) {
    error = readError.message;
    return false;
  }
  for (const MaterialCatalogue::Entry& entry : catalogue->Records()) {
    fillers.names.push_back(entry.name);
    fillers.compositions.push_back(entry.composition);
  }
  return true;
}

const char* VerdictKey(RankVerdict verdict) {
  switch (verdict) {
    case RankVerdict::kGood: return "good";
    case RankVerdict::kOutsideClassic: return "outside";
    case RankVerdict::kInZone: return "zone";
    case RankVerdict::kNoFerriteValue: break;
  }
  // Also the answer for a verdict without a case of its own. The keys are literals, so the pointer
  // stays valid.
  return "no-ferrite-value";
}

std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Why a filler is not among the good ones, in words; empty for a good one.
std::string Reason(const RankedFiller& f, DiagramKind kind) {
  switch (f.verdict) {
    case RankVerdict::kGood: return {};
    case RankVerdict::kOutsideClassic: return "outside the classic diagram";
    // The zone's text stays in code page 437 like every text in a leading field; the plain writer
    // converts it when it writes the row.
    case RankVerdict::kInZone: return "in a zone: " + Trimmed(f.texts.zoneText);
    case RankVerdict::kNoFerriteValue: break;
  }
  return "no " + std::string(FactsOf(kind).rankedValue);
}

// The plain text's title of the ranking: the joint, its ratios and the target.
std::string Title(const WeldSetup& setup, const CalcModes& m) {
  // The title is appended to the output as it is, so the names are converted here. The ratios are
  // fractions shown as percentages: 0.25 becomes "25.0 %".
  return Cp437ToUtf8(setup.baseA.name + " + " + setup.baseB.name) + ": share of B " +
         FormatFixed(100.0 * setup.shareB, {.decimals = 1}) + " %, dilution " +
         FormatFixed(100.0 * setup.dilution, {.decimals = 1}) + " %; " +
         std::string(FactsOf(m.rankDiagram).rankedValue) + " " + FormatFixed(m.target.low, {.decimals = 1}) + " to " +
         FormatFixed(m.target.high, {.decimals = 1});
}

SolidificationMode ModeOf(const RankedFiller& f) {
  // Read from the WRC-1992 diagram whichever diagram the ranking itself uses.
  return SolidificationModeAt(f.result.Points(DiagramKind::kWrc1992).W);
}

// The fillers of `mode` first, each part in the ranking's order.
void ModeFirst(SolidificationMode mode, std::vector<RankedFiller>& ranked) {
  std::stable_partition(ranked.begin(), ranked.end(), [mode](const RankedFiller& f) { return ModeOf(f) == mode; });
}

// With --mode, the filler's solidification mode leads too, last.
LeadingFields LeadingOf(long rank, const std::string& name, const RankedFiller& f, const CalcModes& m) {
  const DiagramKind kind = m.rankDiagram;
  const auto optional = [](const std::optional<double>& value) -> LeadingField::Value {
    // No value, rather than zero, so that a writer can tell a missing number from a computed one.
    if (!value) return std::monostate();
    return *value;
  };
  // The distance is passed on only together with a ferrite value, and the reason only for a filler
  // that is not good.
  LeadingFields fields = {{"rank", rank},
                          {"filler", name},
                          {"verdict", std::string(VerdictKey(f.verdict))},
                          {"reason", f.verdict == RankVerdict::kGood ? LeadingField::Value() : Reason(f, kind)},
                          {"diagram", std::string(FactsOf(kind).name)},
                          {"ferrite", optional(f.ferrite)},
                          {"distance", optional(f.ferrite ? std::optional<double>(f.distance) : std::nullopt)}};
  // Depends on the options and not on the filler, so all records of a run have the same fields as
  // the heading. A mode without a name keeps its field but has no value.
  if (m.rankMode) {
    const std::string_view mode = SolidificationModeName(ModeOf(f));
    fields.push_back({"mode", mode.empty() ? LeadingField::Value() : std::string(mode)});
  }
  return fields;
}

}  // namespace

int RunRank(const CalcSession& session, const CalcOptions& options, const RecordWriter& writer, std::FILE* out,
            std::string& error) {
  const CalcModes& m = options.modes;
  WeldSetup setup;
  setup.shareB = options.shareB;
  setup.dilution = options.dilution;
  const std::array<std::string, 3> given = options.MembersInCp437();
  Contents contents;
  CalcError resolveError;
  // The second base metal is not tried once the first has failed, so the message is about the
  // first failure.
  if (!session.Resolve(0, given[0], setup.baseA, contents, resolveError) ||
      !session.Resolve(1, given[1], setup.baseB, contents, resolveError)) {
    error = resolveError.message;
    return kCalcExitError;
  }
  Fillers fillers;
  if (!ReadFillers(session, fillers, error)) return kCalcExitError;
  std::vector<RankedFiller> ranked = RankFillers(setup, fillers.compositions, session.Text(), m.rankDiagram, m.target);
  // Has to come before the loop, because ranks and the limit of `top` are counted in the final
  // order.
  if (m.rankMode) ModeFirst(*m.rankMode, ranked);
  const std::optional<NotesRequest> notes = options.Notes();

  RecordsHeading heading{.kind = RecordKind::kRanked, .leading = {}, .title = Title(setup, m)};
  // An empty filler serves to get the field names, and its values are dropped. The names are views
  // of literals, so they outlive the temporary fields.
  for (const LeadingField& field : LeadingOf(0, {}, RankedFiller{}, m)) heading.leading.push_back(field.name);
  std::string text;
  writer.Begin(heading, text);
  long rank = 0;
  for (const RankedFiller& f : ranked) {
    if (m.onlyGood && f.verdict != RankVerdict::kGood) continue;
    // Tested before counting: with a top of 3, ranks 1 to 3 are written and the next filler ends
    // the loop. Zero means no limit. Fillers skipped above use up no rank.
    if (m.top > 0 && rank == m.top) break;
    ++rank;
    const std::string& name = fillers.names[f.index];
    // A copy for each filler, so the shared setup keeps no filler from an earlier pass.
    WeldSetup joint = setup;
    joint.filler = {name, fillers.compositions[f.index]};
    const JointLabels labels{{given[0], given[1], name}, {setup.baseA.name, setup.baseB.name, name}};
    CalcResult result{f.result, f.texts, std::nullopt, std::nullopt};
    if (result.evaluation.Outside()) AddWeldMetal(joint, ContentsOf(joint), result.evaluation);
    AddNotes(notes, result);
    // The record holds references to `result`, `labels` and `joint`, which live for this pass
    // only; the writer must finish with them within the call.
    writer.Joint(heading, LeadingOf(rank, name, f, m), {result, labels, joint}, text);
  }
  std::fwrite(text.data(), 1, text.size(), out);
  return kCalcExitOk;
}

}  // namespace dlx
