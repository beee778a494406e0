#include "tools/calc_rank.h"

#include <vector>

#include "core/text/cp437.h"
#include "core/text/number_text.h"
#include "core/weld/diagram_table.h"
#include "core/weld/filler_ranking.h"
#include "tools/calc_inputs.h"
#include "tools/calc_numbers.h"
#include "tools/calc_records.h"
#include "tools/calc_run.h"

namespace dlx {
namespace {

constexpr std::size_t kNameWidth = 16;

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
    case RankVerdict::kInZone: return "in a zone: " + Trimmed(f.texts.zoneText);
    case RankVerdict::kNoFerriteValue: break;
  }
  return "no " + std::string(FactsOf(kind).rankedValue);
}

std::string Number(double value) { return FormatFixed(value, {.width = 8, .decimals = 2}); }

void AppendPlainHeading(const WeldSetup& setup, const CalcModes& m, std::string& out) {
  out += Cp437ToUtf8(setup.baseA.name + " + " + setup.baseB.name) + ": share of B " +
         FormatFixed(100.0 * setup.shareB, {.decimals = 1}) + " %, dilution " +
         FormatFixed(100.0 * setup.dilution, {.decimals = 1}) + " %; " +
         std::string(FactsOf(m.rankDiagram).rankedValue) + " " + FormatFixed(m.target.low, {.decimals = 1}) + " to " +
         FormatFixed(m.target.high, {.decimals = 1}) + "\n";
  out += "rank  filler           ferrite  off by\n";
}

void AppendPlainLine(long rank, const std::string& name, const RankedFiller& f, DiagramKind kind, std::string& out) {
  std::string line = FormatFixed(static_cast<double>(rank), {.width = 4, .decimals = 0}) + "  " + Cp437ToUtf8(name);
  line.append(kNameWidth > name.size() ? kNameWidth - name.size() : 1, ' ');
  line += f.ferrite ? Number(*f.ferrite) + Number(f.distance) : std::string(7, ' ') + "-" + std::string(7, ' ') + "-";
  const std::string reason = Reason(f, kind);
  if (!reason.empty()) line += "  " + Cp437ToUtf8(reason);
  out += line + '\n';
}

LeadingFields LeadingOf(long rank, const std::string& name, const RankedFiller& f, DiagramKind kind,
                        RecordFormat format) {
  const bool json = format == RecordFormat::kJson;
  const auto text = [json](std::string_view cp437) { return json ? JsonText(cp437) : CsvText(cp437); };
  const auto number = [json](const std::optional<double>& value) {
    if (!value) return std::string(json ? "null" : "");
    std::string written;
    AppendNumber(*value, written);
    return written;
  };
  return {{"rank", std::to_string(rank)},
          {"filler", text(name)},
          {"verdict", text(VerdictKey(f.verdict))},
          {"reason", json && f.verdict == RankVerdict::kGood ? std::string("null") : text(Reason(f, kind))},
          {"diagram", text(FactsOf(kind).name)},
          {"ferrite", number(f.ferrite)},
          {"distance", number(f.ferrite ? std::optional<double>(f.distance) : std::nullopt)}};
}

}  // namespace

int RunRank(CalcSession& session, const CalcOptions& options, std::FILE* out, std::string& error) {
  const CalcModes& m = options.modes;
  WeldSetup setup;
  setup.shareB = options.shareB;
  setup.dilution = options.dilution;
  Contents contents;
  CalcError resolveError;
  if (!session.Resolve(0, ArgumentToCp437(options.members[0]), setup.baseA, contents, resolveError) ||
      !session.Resolve(1, ArgumentToCp437(options.members[1]), setup.baseB, contents, resolveError)) {
    error = resolveError.message;
    return kCalcExitError;
  }
  Fillers fillers;
  if (!ReadFillers(session, fillers, error)) return kCalcExitError;
  const std::vector<RankedFiller> ranked =
      RankFillers(setup, fillers.compositions, session.Text(), m.rankDiagram, m.target);

  const RecordFormat format = RecordFormatOf(options.Format());
  std::string text;
  if (format == RecordFormat::kPlain) AppendPlainHeading(setup, m, text);
  if (format == RecordFormat::kCsv) AppendRecordHeader(LeadingOf(0, {}, RankedFiller{}, m.rankDiagram, format), text);
  long rank = 0;
  for (const RankedFiller& f : ranked) {
    if (m.onlyGood && f.verdict != RankVerdict::kGood) break;  // the good ones come first
    if (m.top > 0 && rank == m.top) break;
    ++rank;
    const std::string& name = fillers.names[f.index];
    if (format == RecordFormat::kPlain) {
      AppendPlainLine(rank, name, f, m.rankDiagram, text);
      continue;
    }
    WeldSetup joint = setup;
    joint.filler = {name, fillers.compositions[f.index]};
    const JointLabels labels{{ArgumentToCp437(options.members[0]), ArgumentToCp437(options.members[1]), name},
                             {setup.baseA.name, setup.baseB.name, name}};
    AppendRecord(LeadingOf(rank, name, f, m.rankDiagram, format), CalcResult{f.result, f.texts}, labels, joint, format,
                 text);
  }
  std::fwrite(text.data(), 1, text.size(), out);
  return kCalcExitOk;
}

}  // namespace dlx
