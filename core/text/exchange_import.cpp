#include "core/text/exchange_import.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "core/materials/material_record.h"
#include "core/system/ordered_workers.h"
#include "core/system/run_time_error.h"
#include "core/text/exchange_format.h"
#include "core/text/number_text.h"

namespace dlx {

void ImportRecords(ByteSource& input, FileWriter& out) {
  ExchangeReader reader(input);
  try {
    while (true) {
      auto* room = reinterpret_cast<std::uint8_t*>(out.Room(kMaterialRecordSize));
      if (!reader.Next(std::span<std::uint8_t, kMaterialRecordSize>(room, kMaterialRecordSize))) break;
      out.Commit(reinterpret_cast<const char*>(room + kMaterialRecordSize));
    }
  } catch (const RunTimeError&) {
    out.Flush();  // the records read before the bad number stay in the database
    throw;
  }
  out.Flush();
}

// A large file is cut into parts, each read by a thread of its own from a line start in it
// that most likely begins a material. Reading is a matter of where the reader stands between
// two materials (nothing else carries over), so a part is taken from the first place where
// its reading meets the true reading, the one from the file's start: from there on the two
// are the same. A part whose reading never meets it (a guess that fell on the wrong line of a
// material, names made of numbers) is read again from the true place, as one reader would.
namespace {

constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max();

// Where a reader stands between two materials.
struct Boundary {
  std::uint64_t offset = 0;
  std::size_t line = 1;  // counted from the reader's start
};

// The materials a reader found from one place on, up to the first boundary at or after
// `limit`: their records, the boundary before each and the one after the last.
struct FilePart {
  std::uint64_t limit = 0;
  std::vector<std::uint8_t> records;
  std::vector<Boundary> boundaries;  // one more than the records, or none for a guess not made
  bool ended = false;                // the input ended after the last record
  std::exception_ptr failure;        // the reading of the material after the last record failed
};

// Chunks of a quarter part: the last material of a part reads a little beyond it.
constexpr std::size_t kPartChunkBytes = kImportPartBytes / 4;

FilePart ReadPart(const File& file, std::uint64_t from, std::uint64_t limit) {
  FileReaderAt source(file, from, kPartChunkBytes);
  ExchangeReader reader(source);
  FilePart part;
  part.limit = limit;
  while (true) {
    part.boundaries.push_back({from + reader.Offset(), reader.Line()});
    if (part.boundaries.back().offset >= limit) break;
    const std::size_t used = part.records.size();
    part.records.resize(used + kMaterialRecordSize);
    bool read = false;
    try {
      read = reader.Next(std::span<std::uint8_t, kMaterialRecordSize>(part.records.data() + used, kMaterialRecordSize));
    } catch (const RunTimeError&) {
      part.failure = std::current_exception();
    }
    if (!read) {
      part.records.resize(used);
      part.ended = !part.failure;
      break;
    }
  }
  return part;
}

// The offset after the line end that comes first from `from` in `bytes`; std::nullopt when
// none does, or when a CR is the last byte (a CR LF may go on after it).
std::optional<std::size_t> AfterLineEnd(std::span<const std::uint8_t> bytes, std::size_t from) {
  for (std::size_t i = from; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') return i + 1;
    if (bytes[i] == '\r') {
      if (i + 1 == bytes.size()) return std::nullopt;
      return bytes[i + 1] == '\n' ? i + 2 : i + 1;
    }
  }
  return std::nullopt;
}

// A line of two numbers or more and nothing else is most likely a value line.
bool IsLikelyValueLine(std::span<const std::uint8_t> line) {
  std::size_t numbers = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] <= ' ') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] > ' ') ++i;
    double value = 0.0;
    if (!ReadNumberText({reinterpret_cast<const char*>(line.data() + start), i - start}, value)) return false;
    ++numbers;
  }
  return numbers >= 2;
}

// Where a part's reading may start: the line starts among the first bytes at or after
// `nominal` (above 0), from the first line that is not most likely a value line on. None
// when no line ends among them.
std::vector<std::uint64_t> LikelyMaterialStarts(const File& file, std::uint64_t nominal) {
  constexpr std::size_t kCandidates = 12;  // a material's values over as many lines
  std::array<std::uint8_t, 4096> buffer;
  std::size_t got = 0;
  CheckIo(file.ReadSomeAt(nominal - 1, buffer, got), IoDirection::kRead);
  const std::span<const std::uint8_t> bytes(buffer.data(), got);
  std::vector<std::uint64_t> starts;
  bool values = true;  // so far every line is most likely one of values
  for (std::optional<std::size_t> start = AfterLineEnd(bytes, 0); start && starts.size() < kCandidates;) {
    const std::optional<std::size_t> next = AfterLineEnd(bytes, *start);
    values = values && next && IsLikelyValueLine(bytes.subspan(*start, *next - *start));
    if (!values) starts.push_back(nominal - 1 + *start);
    start = next;
  }
  return starts;
}

struct PartJob {
  std::uint64_t nominal = 0;
  std::uint64_t limit = 0;
};

// A reading started on the wrong line of a material takes a line of numbers for a name and
// soon meets a name where a number belongs: the next line start is tried then.
FilePart ReadLikelyPart(const File& file, const PartJob& job) {
  if (job.nominal == 0) return ReadPart(file, 0, job.limit);
  constexpr std::size_t kSettled = 4;  // materials read without a fault
  std::vector<std::uint64_t> starts;
  try {
    starts = LikelyMaterialStarts(file, job.nominal);
  } catch (const RunTimeError&) {
    // A failure here is the true reading's to meet, if it reads so far.
  }
  FilePart part;
  part.limit = job.limit;
  for (const std::uint64_t start : starts) {
    part = ReadPart(file, start, job.limit);
    if (!part.failure || part.records.size() >= kSettled * kMaterialRecordSize) break;
  }
  return part;
}

// Takes the parts in file order, each from where the true reading stands.
class PartTaker {
 public:
  PartTaker(const File& file, FileWriter& out) : file_(file), out_(out) {}
  // The input ended or failed in a part taken: the last part is read to the end of the input.
  bool Done() const { return done_; }
  void Take(FilePart part);

 private:
  const File& file_;
  FileWriter& out_;
  Boundary truth_;
  bool done_ = false;
};

void PartTaker::Take(FilePart part) {
  if (done_) return;
  const auto byOffset = [](const Boundary& b, std::uint64_t offset) { return b.offset < offset; };
  auto meeting = std::lower_bound(part.boundaries.begin(), part.boundaries.end(), truth_.offset, byOffset);
  if (meeting == part.boundaries.end() || meeting->offset != truth_.offset) {
    part = ReadPart(file_, truth_.offset, part.limit);
    meeting = part.boundaries.begin();
  }
  const auto first = static_cast<std::size_t>(meeting - part.boundaries.begin());
  const std::size_t linesBefore = truth_.line - meeting->line;
  out_.Write(std::span<const std::uint8_t>(part.records).subspan(first * kMaterialRecordSize));
  if (part.failure) {
    done_ = true;
    try {
      std::rethrow_exception(part.failure);
    } catch (const InvalidExchangeNumber& e) {
      throw InvalidExchangeNumber(linesBefore + e.Line(), e.Material(), e.Text());
    }
  }
  done_ = part.ended;
  truth_ = {part.boundaries.back().offset, linesBefore + part.boundaries.back().line};
}

void ImportInParts(File& ascii, std::uint64_t size, FileWriter& out, std::size_t threads, std::size_t partBytes) {
  PartTaker taker(ascii, out);
  // Two parts a thread in flight: a part's records take up to four times its bytes.
  OrderedWorkers<PartJob, FilePart> workers(
      threads, [&ascii](PartJob& job) { return ReadLikelyPart(ascii, job); }, 2);
  for (std::uint64_t nominal = 0; nominal < size && !taker.Done(); nominal += partBytes) {
    const std::uint64_t limit = size - nominal > partBytes ? nominal + partBytes : kToTheEnd;
    if (std::optional<FilePart> part = workers.Submit({nominal, limit})) taker.Take(std::move(*part));
  }
  while (std::optional<FilePart> part = workers.Next()) taker.Take(std::move(*part));
}

// Decided: up to four threads; more make no difference, as the records are written by one.
std::size_t ImportThreads() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4); }

}  // namespace

void ImportRecords(File& ascii, FileWriter& out) { ImportRecords(ascii, out, ImportThreads(), kImportPartBytes); }

void ImportRecords(File& ascii, FileWriter& out, std::size_t threads, std::size_t partBytes) {
  std::uint64_t size = 0;
  if (threads < 2 || !ascii.IsRegular() || ascii.Size(size) != 0 || size < 2 * partBytes) {
    FileReader input(ascii);
    ImportRecords(input, out);
    return;
  }
  try {
    ImportInParts(ascii, size, out, threads, partBytes);
  } catch (const RunTimeError&) {
    out.Flush();  // the records read before the bad number stay in the database
    throw;
  }
  out.Flush();
}

bool ImportIntoNewDatabase(const std::string& asciiPath, const std::string& databasePath, std::string& error) {
  std::optional<File> ascii = File::Open(asciiPath, OpenMode::kRead);
  if (!ascii) {
    error = asciiPath + ": " + std::strerror(errno);
    return false;
  }
  std::optional<File> database = File::Open(databasePath, OpenMode::kCreateReadWrite);
  if (!database) {
    error = databasePath + ": " + std::strerror(errno);
    return false;
  }
  FileWriter out(*database);
  ImportRecords(*ascii, out);
  CheckIo(database->Sync(), IoDirection::kWrite);
  CheckIo(ascii->Close(), IoDirection::kRead);
  CheckIo(database->Close(), IoDirection::kWrite);
  return true;
}

}  // namespace dlx
