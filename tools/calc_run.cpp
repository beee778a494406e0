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
#include "tools/calc_batch.h"
#include "tools/calc_joint.h"
#include "tools/calc_layers.h"
#include "tools/calc_picture.h"
#include "tools/calc_rank.h"
#include "tools/calc_record_writer.h"

namespace dlx {

namespace {

// Messages quote what the user gave, which in a batch may hold line ends; each stays one line.
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return message;
}

// Messages are UTF-8 already: names converted where they were put in, file names as given.
std::string ReportLine(const std::string& message) { return "dlx_calc: " + OneLine(message) + "\n"; }

void Flush(std::string& buffer, std::FILE* out) {
  std::fwrite(buffer.data(), 1, buffer.size(), out);
  buffer.clear();
}

JointLabels LabelsOf(const std::array<std::string, 3>& given, const WeldSetup& setup) {
  return {given, {setup.baseA.name, setup.baseB.name, setup.filler.name}};
}

int RunSingle(const CalcSession& session, const CalcOptions& options, const RecordWriter& writer, std::FILE* out,
              std::FILE* err) {
  WeldSetup setup;
  setup.shareB = options.shareB;
  setup.dilution = options.dilution;
  CalcError error;
  JointContents contents;
  const std::array<std::string, 3> members = options.MembersInCp437();
  if (!session.ResolveJoint(members, setup, contents, error)) {
    ReportCalcError(err, error.message);
    return kCalcExitError;
  }
  CalcResult result;
  ComputeJoint(setup, contents, session.Text(), result, options.Notes());
  std::string text;
  const RecordsHeading heading;
  writer.Begin(heading, text);
  writer.Joint(heading, {}, {result, LabelsOf(members, setup), setup}, text);
  Flush(text, out);
  return kCalcExitOk;
}

// A batch is read in parts of this many records; each part is computed and formatted by
// a worker thread, and the parts' texts are written in the order of the file.
constexpr std::size_t kRecordsPerPart = 512;
// Workers start only for a batch longer than this: a part is computed by one thread, and
// starting a thread for each of 15 processors costs about a millisecond, a fifth of the
// whole run of a short batch. Measured on 15 cores (a joint takes some 4 us): 513 joints in
// two parts took 5.6 ms on the workers and 4.5 ms on one thread, 1,024 joints 6.2 and 6.6 ms,
// 2,048 joints 6.3 and 11 ms. Smaller parts gain earlier but lose a third on long batches.
constexpr std::size_t kWorkersFrom = 2 * kRecordsPerPart;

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

const RecordsHeading kBatchHeading;

struct BatchContext {
  const CalcSession& session;
  const CalcOptions& options;
  const RecordWriter* writer;  // none: computed, not written
  std::string source;          // the name messages give the input
  TextPool& texts;
  std::optional<NotesRequest> notes;
};

// False when the record's error ends the batch.
bool EvaluateRecord(const BatchContext& c, const BatchRecord& record, PartText& text) {
  thread_local CalcResult result;
  WeldSetup setup;
  JointContents contents;
  std::array<std::string, 5> given;
  CalcError error;
  if (!ParseBatchRecord(record, c.options.shareB, c.options.dilution, given, setup, error) ||
      !c.session.ResolveJoint({given[0], given[1], given[2]}, setup, contents, error)) {
    if (error.unreadableFile) {
      text.fatal = error;
      return false;
    }
    ++text.counts.failed;
    text.err += ReportLine(c.source + ":" + std::to_string(record.line) + ": " + error.message);
    if (c.writer != nullptr) c.writer->Failure(given, OneLine(error.message), text.out);
    return true;
  }
  ComputeJoint(setup, contents, c.session.Text(), result, c.notes);
  ++text.counts.joints;
  const JointLabels labels = LabelsOf({given[0], given[1], given[2]}, setup);
  if (c.writer != nullptr) c.writer->Joint(kBatchHeading, {}, {result, labels, setup}, text.out);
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

namespace {

// Reads the next part of the batch; false at the end of the input.
bool ReadPart(BatchReader& reader, BatchPart& part) {
  part.records.clear();
  BatchRecord record;
  while (part.records.size() < kRecordsPerPart && reader.Next(record)) part.records.push_back(std::move(record));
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
    ReportCalcError(err, error.message);
    return kCalcExitError;
  }
  const std::unique_ptr<RecordWriter> writer = MakeRecordWriter({.format = options.Format(),
                                                                 .separator = options.separator.value_or(','),
                                                                 .text = &session->Text(),
                                                                 .notes = options.Notes().has_value()});
  // One joint as CSV is the first of its layers, with that column, as it always was.
  if (options.modes.rank || options.modes.layers > 0 ||
      (!options.batchPath && options.Format() == OutputFormat::kCsv)) {
    std::string modeError;
    const int code = options.modes.rank ? RunRank(*session, options, *writer, out, modeError)
                                        : RunLayers(*session, options, *writer, out, modeError);
    if (!modeError.empty()) ReportCalcError(err, modeError);
    return code;
  }
  if (!options.batchPath) return RunSingle(*session, options, *writer, out, err);
  const BatchCounts counts = RunBatch(*session, options, writer.get(), out, err, error);
  if (!error.message.empty()) {
    ReportCalcError(err, error.message);
    return kCalcExitError;
  }
  return counts.failed > 0 ? kCalcExitError : kCalcExitOk;
}

}  // namespace

BatchCounts RunBatch(const CalcSession& session, const CalcOptions& options, const RecordWriter* writer, std::FILE* out,
                     std::FILE* err, CalcError& fatal) {
  BatchCounts counts;
  std::optional<BatchReader> reader = BatchReader::Open(*options.batchPath, options.separator, fatal);
  if (!reader) return counts;
  TextPool texts;
  const BatchContext context{session, options, writer, reader->Source(), texts, options.Notes()};
  std::string header;
  if (writer != nullptr) writer->Begin(kBatchHeading, header);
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
  // The first parts, up to kWorkersFrom records: a batch that ends within them is computed
  // on this thread.
  std::vector<BatchPart> ahead;
  std::size_t records = 0;
  BatchPart part;
  while (records <= kWorkersFrom && ReadPart(*reader, part)) {
    records += part.records.size();
    ahead.push_back(std::move(part));
  }
  if (records <= kWorkersFrom) {
    for (const BatchPart& p : ahead) {
      if (stop) break;
      take(EvaluatePart(context, p));
    }
  } else {
    OrderedWorkers<BatchPart, PartText> workers(ThreadsFor(options),
                                                [&context](BatchPart& p) { return EvaluatePart(context, p); });
    for (BatchPart& p : ahead) take(workers.Submit(std::move(p)));
    while (!stop && ReadPart(*reader, part)) take(workers.Submit(std::move(part)));
    while (!stop) {
      std::optional<PartText> text = workers.Next();
      if (!text) break;
      take(std::move(text));
    }
  }
  if (fatal.message.empty() && reader->Failed()) {
    fatal.message = "cannot read " + reader->Source() + ": " + std::strerror(errno);
  }
  return counts;
}

void ReportCalcError(std::FILE* err, const std::string& message) { std::fputs(ReportLine(message).c_str(), err); }

int RunCalc(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, const FolderFinder& findFolder,
            const char* versionText) {
  const ParsedOptions parsed = ParseCalcOptions(args);
  if (!parsed.options) {
    ReportCalcError(err, parsed.error);
    std::fputs("try dlx_calc --help\n", err);
    return kCalcExitError;
  }
  const CalcOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(CalcHelp().c_str(), out);
    return kCalcExitOk;
  }
  if (options.version) {
    std::fprintf(out, "dlx_calc (Dilumix) %s\n", versionText);
    return kCalcExitOk;
  }
  if (options.modes.pngPrefix) return HandOverToPicture(args, err);
  try {
    return RunWithOptions(options, out, err, findFolder);
  } catch (const RunTimeError& e) {  // a value beyond the stored number format
    ReportCalcError(err, e.what());
    return kCalcExitError;
  }
}

}  // namespace dlx
