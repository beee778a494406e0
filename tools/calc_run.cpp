#include "tools/calc_run.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "core/system/ordered_workers.h"
#include "core/system/run_time_error.h"
#include "core/text/cp437.h"
#include "core/text/number_text.h"
#include "tools/calc_csv.h"
#include "tools/calc_csv_rows.h"
#include "tools/calc_inputs.h"
#include "tools/calc_joint.h"
#include "tools/calc_json.h"
#include "tools/calc_layers.h"
#include "tools/calc_picture.h"
#include "tools/calc_plain.h"
#include "tools/calc_rank.h"

namespace dlx {

namespace {

// Messages quote what the user gave, which in a batch may hold line ends; each stays one line.
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return message;
}

// Messages hold names in code page 437, like every text of the program.
std::string ReportLine(const std::string& message) { return "dlx_calc: " + Cp437ToUtf8(OneLine(message)) + "\n"; }

void Report(std::FILE* err, const std::string& message) { std::fputs(ReportLine(message).c_str(), err); }

void Flush(std::string& buffer, std::FILE* out) {
  std::fwrite(buffer.data(), 1, buffer.size(), out);
  buffer.clear();
}

bool ResolveJoint(const CalcSession& session, const std::array<std::string, 3>& members, WeldSetup& setup,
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

int RunSingle(const CalcSession& session, const CalcOptions& options, std::FILE* out, std::FILE* err) {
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
    AppendJson(result, LabelsOf(members, setup), setup, text);
  } else {
    AppendPlain(result, LabelsOf(members, setup), setup, session.Text(), text);
  }
  Flush(text, out);
  return kCalcExitOk;
}

// One batch record: A, B, F and, when given, the two ratios; the options' ratios otherwise.
bool ParseBatchRecord(const std::vector<std::string>& fields, const CalcOptions& options,
                      std::array<std::string, 5>& given, WeldSetup& setup, CalcError& error) {
  for (std::size_t i = 0; i < given.size(); ++i) {
    given[i] = i < fields.size() ? ArgumentToCp437(fields[i]) : std::string();
  }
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

// A batch is read in parts of this many records; each part is computed and formatted by
// a worker thread, and the parts' texts are written in the order of the file.
constexpr std::size_t kRecordsPerPart = 512;

struct BatchRecord {
  std::vector<std::string> fields;
  long line = 0;
  bool tooLong = false;
};

struct BatchPart {
  std::vector<BatchRecord> records;
};

struct PartText {
  std::string out;
  std::string err;  // the report lines of its failed records
  BatchCounts counts;
  std::optional<CalcError> fatal;  // ends the batch after the records before it
};

// The texts of the parts, used again once written: a fresh text of this size per part would
// come from the system and go back to it each time, and giving memory back stalls every
// thread of the process.
class TextPool {
 public:
  std::string Take() {
    std::lock_guard lock(mutex_);
    if (texts_.empty()) return {};
    std::string text = std::move(texts_.back());
    texts_.pop_back();
    return text;
  }
  void Give(std::string text) {
    text.clear();
    std::lock_guard lock(mutex_);
    texts_.push_back(std::move(text));
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> texts_;
};

struct BatchContext {
  const CalcSession& session;
  const CalcOptions& options;
  BatchOutput format;
  std::string source;  // the name messages give the input
  TextPool& texts;
};

// False when the record's error ends the batch.
bool EvaluateRecord(const BatchContext& c, const BatchRecord& record, PartText& text) {
  thread_local CalcResult result;
  WeldSetup setup;
  JointContents contents;
  std::array<std::string, 5> given;
  CalcError error;
  if (record.tooLong) error.message = "longer than " + std::to_string(kCsvRecordLimit) + " bytes";
  if (!error.message.empty() || !ParseBatchRecord(record.fields, c.options, given, setup, error) ||
      !ResolveJoint(c.session, {given[0], given[1], given[2]}, setup, contents, error)) {
    if (error.unreadableFile) {
      text.fatal = error;
      return false;
    }
    ++text.counts.failed;
    text.err += ReportLine(c.source + ":" + std::to_string(record.line) + ": " + error.message);
    if (c.format == BatchOutput::Json) AppendJsonError(OneLine(error.message), text.out);
    if (c.format == BatchOutput::Csv) AppendCsvErrorRow(given, OneLine(error.message), text.out);
    return true;
  }
  ComputeJoint(setup, contents, c.session.Text(), result);
  ++text.counts.joints;
  const JointLabels labels = LabelsOf({given[0], given[1], given[2]}, setup);
  if (c.format == BatchOutput::Json) AppendJson(result, labels, setup, text.out);
  if (c.format == BatchOutput::Csv) AppendCsvRow(result, labels, setup, text.out);
  return true;
}

PartText EvaluatePart(const BatchContext& c, const BatchPart& part) {
  PartText text;
  text.out = c.texts.Take();
  for (const BatchRecord& record : part.records) {
    if (!EvaluateRecord(c, record, text)) break;
  }
  return text;
}

}  // namespace

bool IsBatchHeader(const std::vector<std::string>& fields) {
  const auto isNumber = [](const std::string& field) {
    const std::size_t first = field.find_first_not_of(" \t");
    return first != std::string::npos &&
           ParseNumberText(std::string_view(field).substr(first, field.find_last_not_of(" \t") + 1 - first));
  };
  return fields.size() == 5 && !isNumber(fields[3]) && !isNumber(fields[4]);
}

bool IsBatchRemark(const std::string& record) {
  const std::size_t first = record.find_first_not_of(' ');
  return first == std::string::npos || record[first] == '#';
}

namespace {

// Reads the next part of the batch; false at the end of the input.
bool ReadPart(CsvRecordReader& reader, bool& first, BatchPart& part) {
  part.records.clear();
  std::string record;
  std::vector<std::string> fields;
  while (part.records.size() < kRecordsPerPart && reader.Next(record, fields)) {
    if (IsBatchRemark(record)) continue;
    const bool header = first && !reader.TooLong() && IsBatchHeader(fields);
    first = false;
    if (header) continue;
    part.records.push_back({std::move(fields), reader.FirstLine(), reader.TooLong()});
    fields = {};
  }
  return !part.records.empty();
}

unsigned ThreadsFor(const CalcOptions& options) {
  if (options.threads > 0) return options.threads;
  return std::max(1u, std::thread::hardware_concurrency());
}

int RunWithOptions(const CalcOptions& options, std::FILE* out, std::FILE* err, const FolderFinder& findFolder) {
  CalcError error;
  std::optional<CalcSession> session = CalcSession::Open(options, error, findFolder);
  if (!session) {
    Report(err, error.message);
    return kCalcExitError;
  }
  if (options.modes.rank || options.modes.layers > 0 || options.modes.csv) {
    std::string modeError;
    const int code =
        options.modes.rank ? RunRank(*session, options, out, modeError) : RunLayers(*session, options, out, modeError);
    if (!modeError.empty()) Report(err, modeError);
    return code;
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

BatchCounts RunBatch(const CalcSession& session, const CalcOptions& options, BatchOutput format, std::FILE* out,
                     std::FILE* err, CalcError& fatal) {
  BatchCounts counts;
  const std::string& path = *options.batchPath;
  const bool standardInput = path == "-";
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(standardInput ? nullptr : std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
  std::FILE* in = standardInput ? stdin : opened.get();
  if (in == nullptr) {
    fatal.message = "cannot read " + path + ": " + std::strerror(errno);
    return counts;
  }
  TextPool texts;
  const BatchContext context{session, options, format, standardInput ? "stdin" : path, texts};
  std::string header;
  if (format == BatchOutput::Csv) AppendCsvHeader(header);
  Flush(header, out);
  bool stop = false;
  const auto take = [&](std::optional<PartText> text) {
    if (!text || stop) return;
    std::fwrite(text->out.data(), 1, text->out.size(), out);
    std::fwrite(text->err.data(), 1, text->err.size(), err);
    counts.joints += text->counts.joints;
    counts.failed += text->counts.failed;
    texts.Give(std::move(text->out));
    if (text->fatal) {
      fatal = *text->fatal;
      stop = true;
    }
  };
  {
    OrderedWorkers<BatchPart, PartText> workers(ThreadsFor(options),
                                                [&context](BatchPart& part) { return EvaluatePart(context, part); });
    CsvRecordReader reader(in);
    BatchPart part;
    bool first = true;
    while (!stop && ReadPart(reader, first, part)) take(workers.Submit(std::move(part)));
    while (!stop) {
      std::optional<PartText> text = workers.Next();
      if (!text) break;
      take(std::move(text));
    }
  }
  if (fatal.message.empty() && std::ferror(in)) fatal.message = "cannot read " + path + ": " + std::strerror(errno);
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
    std::fputs(kCalcModesUsage, out);
    std::fputs(kCalcUsageEnd, out);
    return kCalcExitOk;
  }
  if (options.modes.pngPrefix) return HandOverToPicture(args, err);
  try {
    return RunWithOptions(options, out, err, findFolder);
  } catch (const RunTimeError& e) {  // a value beyond the stored number format
    Report(err, e.what());
    return kCalcExitError;
  }
}

}  // namespace dlx
