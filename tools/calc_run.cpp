#include "tools/calc_run.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "tools/calc_csv.h"
#include "tools/calc_csv_rows.h"
#include "tools/calc_inputs.h"
#include "tools/calc_joint.h"
#include "tools/calc_json.h"
#include "tools/calc_plain.h"
#include "core/text/cp437.h"
#include "core/system/run_time_error.h"

namespace dlx {

namespace {

constexpr std::size_t kFlushBytes = 1 << 20;

// Messages quote what the user gave, which in a batch may hold line ends; each stays one line.
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return message;
}

// Messages hold names in code page 437, like every text of the program.
void Report(std::FILE* err, const std::string& message) {
  std::fprintf(err, "dlx_calc: %s\n", Cp437ToUtf8(OneLine(message)).c_str());
}

void Flush(std::string& buffer, std::FILE* out) {
  std::fwrite(buffer.data(), 1, buffer.size(), out);
  buffer.clear();
}

bool ResolveJoint(CalcSession& session, const std::array<std::string, 3>& members, WeldSetup& setup,
                  JointContents& contents, CalcError& error) {
  MaterialSlot* slots[] = {&setup.baseA, &setup.baseB, &setup.filler};
  Contents* converted[] = {&contents.A, &contents.B, &contents.F};
  for (int m = 0; m < 3; ++m) {
    if (!session.Resolve(m, members[static_cast<std::size_t>(m)], *slots[m], *converted[m], error)) return false;
  }
  return true;
}

JointLabels LabelsOf(const std::array<std::string, 3>& given, const WeldSetup& setup) {
  return {given, {setup.baseA.name, setup.baseB.name, setup.filler.name}};
}

int RunSingle(CalcSession& session, const CalcOptions& options, std::FILE* out, std::FILE* err) {
  WeldSetup setup;
  setup.shareB = options.shareB;
  setup.dilution = options.dilution;
  CalcError error;
  JointContents contents;
  const std::array<std::string, 3> members = {ArgumentToCp437(options.members[0]), ArgumentToCp437(options.members[1]),
                                              ArgumentToCp437(options.members[2])};
  if (!ResolveJoint(session, members, setup, contents, error)) {
    Report(err, error.message);
    return kCalcExitError;
  }
  CalcResult result;
  ComputeJoint(setup, contents, session.Text(), result);
  std::string text;
  if (options.json) {
    AppendJson(result, text);
  } else {
    AppendPlain(result, LabelsOf(members, setup), setup, session.Text(), text);
  }
  Flush(text, out);
  return kCalcExitOk;
}

// One batch record: A, B, F and, when given, the two ratios; the options' ratios otherwise.
bool ParseBatchRecord(const std::vector<std::string>& fields, const CalcOptions& options,
                      std::array<std::string, 5>& given, WeldSetup& setup, CalcError& error) {
  for (std::size_t i = 0; i < given.size(); ++i) given[i] = i < fields.size() ? ArgumentToCp437(fields[i]) : std::string();
  if (fields.empty()) {
    error.message = "a quoted field is not closed before the end of the file";
    return false;
  }
  if (fields.size() != 3 && fields.size() != 5) {
    error.message = "expected 5 fields A,B,F,shareB,dilution, got " + std::to_string(fields.size());
    return false;
  }
  setup.shareB = options.shareB;
  setup.dilution = options.dilution;
  if (fields.size() == 5) {
    const char* names[] = {"shareB", "dilution"};
    double* ratios[] = {&setup.shareB, &setup.dilution};
    for (std::size_t r = 0; r < 2; ++r) {
      const std::optional<double> fraction = ParsePercent(fields[3 + r]);
      if (!fraction) {
        error.message = std::string(names[r]) + " \"" + fields[3 + r] + "\": not a per cent from 0 to 100";
        return false;
      }
      *ratios[r] = *fraction;
    }
  }
  return true;
}


int RunWithOptions(const CalcOptions& options, std::FILE* out, std::FILE* err, const FolderFinder& findFolder) {
  CalcError error;
  std::optional<CalcSession> session = CalcSession::Open(options, error, findFolder);
  if (!session) {
    Report(err, error.message);
    return kCalcExitError;
  }
  if (!options.batchPath) return RunSingle(*session, options, out, err);
  const BatchCounts counts =
      RunBatch(*session, options, options.json ? BatchOutput::Json : BatchOutput::Csv, out, err, error);
  if (!error.message.empty()) {
    Report(err, error.message);
    return kCalcExitError;
  }
  return counts.failed > 0 ? kCalcExitError : kCalcExitOk;
}

}  // namespace

BatchCounts RunBatch(CalcSession& session, const CalcOptions& options, BatchOutput format, std::FILE* out,
                     std::FILE* err, CalcError& fatal) {
  BatchCounts counts;
  const std::string& path = *options.batchPath;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!in) {
    fatal.message = "cannot read " + path + ": " + std::strerror(errno);
    return counts;
  }
  std::string buffer;
  if (format == BatchOutput::Csv) AppendCsvHeader(buffer);
  CsvRecordReader reader(in.get());
  std::string record;
  std::vector<std::string> fields;
  CalcResult result;
  WeldSetup setup;
  JointContents contents;
  std::array<std::string, 5> given;
  while (reader.Next(record, fields)) {
    if (record.find_first_not_of(' ') == std::string::npos) continue;  // blank lines carry no joint
    CalcError error;
    if (reader.TooLong()) {
      given = {};
      error.message = "longer than " + std::to_string(kCsvRecordLimit) + " bytes";
    }
    if (!error.message.empty() || !ParseBatchRecord(fields, options, given, setup, error) ||
        !ResolveJoint(session, {given[0], given[1], given[2]}, setup, contents, error)) {
      if (error.unreadableFile) {
        fatal = error;
        break;
      }
      ++counts.failed;
      Report(err, path + ":" + std::to_string(reader.FirstLine()) + ": " + error.message);
      if (format == BatchOutput::Json) AppendJsonError(OneLine(error.message), buffer);
      if (format == BatchOutput::Csv) AppendCsvErrorRow(given, OneLine(error.message), buffer);
      if (buffer.size() >= kFlushBytes) Flush(buffer, out);
      continue;
    }
    ComputeJoint(setup, contents, session.Text(), result);
    ++counts.joints;
    if (format == BatchOutput::Json) AppendJson(result, buffer);
    if (format == BatchOutput::Csv) AppendCsvRow(result, LabelsOf({given[0], given[1], given[2]}, setup), setup, buffer);
    if (buffer.size() >= kFlushBytes) Flush(buffer, out);
  }
  Flush(buffer, out);
  if (std::ferror(in.get())) fatal.message = "cannot read " + path + ": " + std::strerror(errno);
  return counts;
}

int RunCalc(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, const FolderFinder& findFolder) {
  const ParsedOptions parsed = ParseCalcOptions(args);
  if (!parsed.options) {
    Report(err, parsed.error);
    std::fputs("try dlx_calc --help\n", err);
    return kCalcExitError;
  }
  const CalcOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(kCalcUsage, out);
    return kCalcExitOk;
  }
  try {
    return RunWithOptions(options, out, err, findFolder);
  } catch (const RunTimeError& e) {  // a value beyond the stored number format
    Report(err, e.what());
    return kCalcExitError;
  }
}

}  // namespace dlx
