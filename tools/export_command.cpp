// dlx_exp: writes a material database file as an annotated ASCII exchange file.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/materials/material_record.h"
#include "core/system/buffered_io.h"
#include "core/system/run_time_error.h"
#include "core/text/exchange_format.h"
#include "tools/exchange_commands.h"
#include "tools/exchange_csv.h"
#include "tools/tool_main.h"

namespace dlx {
namespace {

constexpr std::string_view kTool = "dlx_exp";
// The buffer that takes the database in one read holds 862 records; a larger database is
// exported whole all the same, through the same buffer part after part.
constexpr std::size_t kBufferBytes = 65520;
constexpr std::size_t kRecordsPerRead = kBufferBytes / kMaterialRecordSize;
constexpr std::size_t kCtrlZSearchBytes = 128;

// Opens an existing exchange file for appending, cutting it at the first Ctrl-Z within
// its last 128 bytes so that new lines do not stand behind the end-of-file mark.
std::optional<File> OpenForAppend(const std::string& path) {
  std::optional<File> file = File::Open(path, OpenMode::kReadWrite);
  if (!file) return std::nullopt;
  std::uint64_t size = 0;
  CheckIo(file->Size(size), IoDirection::kRead);
  const std::uint64_t tailBytes = std::min<std::uint64_t>(size, kCtrlZSearchBytes);
  std::vector<std::uint8_t> tail(tailBytes);
  CheckIo(file->ReadAt(size - tailBytes, tail), IoDirection::kRead);
  std::uint64_t end = size;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (tail[i] == static_cast<std::uint8_t>(kCtrlZ)) {
      end = size - tailBytes + i;
      CheckIo(file->Truncate(end), IoDirection::kWrite);
      break;
    }
  }
  CheckIo(file->Seek(end), IoDirection::kWrite);
  return file;
}

void WriteHeader(FileWriter& out) {
  std::string text;
  for (std::string_view line : kExchangeHeader) {
    text.append(line);
    text.append(kLineEnd);
  }
  out.Write(text);
}

// How many materials lose each member in the file.
using LossCounts = std::array<std::size_t, kElementCount>;

std::string Materials(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " material carries " : " materials carry ");
}

// One line for each member that some materials lose, in the order of the composition.
std::vector<std::string> LossLines(const LossCounts& counts) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kElementCount; ++i) {
    if (counts[i] == 0) continue;
    const auto e = static_cast<Element>(i);
    const std::string name(kElementNames[i]);
    if (std::find(kExchangedElements.begin(), kExchangedElements.end(), e) == kExchangedElements.end()) {
      lines.push_back(Materials(counts[i]) + name + ", which this file format does not hold");
    } else {
      const int decimals = ExchangedDecimals(e);
      lines.push_back(Materials(counts[i]) + name + " with more than " + std::to_string(decimals) +
                      (decimals == 1 ? " decimal" : " decimals") + ", which this file format rounds to " +
                      std::to_string(decimals));
    }
  }
  return lines;
}

// The records are read a buffer at a time, and each buffer's text is written as one: an
// exchange file, or CSV with the separator `csv`, which loses nothing.
LossCounts ExportRecords(File& database, FileWriter& out, std::optional<char> csv) {
  LossCounts losses{};
  std::uint64_t size = 0;
  CheckIo(database.Size(size), IoDirection::kRead);
  const std::uint64_t records = size / kMaterialRecordSize;
  std::vector<std::uint8_t> buffer(kRecordsPerRead * kMaterialRecordSize);
  std::string text;
  for (std::uint64_t first = 0; first < records; first += kRecordsPerRead) {
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kRecordsPerRead, records - first));
    const std::span<std::uint8_t> part(buffer.data(), count * kMaterialRecordSize);
    CheckIo(database.ReadAtGuarded(first * kMaterialRecordSize, part), IoDirection::kRead);
    text.clear();
    for (std::size_t i = 0; i < count; ++i) {
      const MaterialRecord record =
          MaterialRecord::Decode(part.subspan(i * kMaterialRecordSize).first<kMaterialRecordSize>());
      if (csv) {
        AppendExchangeCsvRecord(text, record, *csv);
        continue;
      }
      AppendExchangeRecord(text, record);
      const ExchangeLoss loss = LossOf(record);
      for (std::size_t e = 0; e < kElementCount; ++e) losses[e] += loss[e] ? 1U : 0U;
    }
    out.Write(text);
  }
  return losses;
}

int Run(int argc, char** argv) {
  StdioLineConsole console;
  constexpr std::array<std::string_view, 2> kUsage = {"usage: dlx_exp dbfile ascii-file [append]",
                                                      "       dlx_exp --csv [--separator ;] dbfile csv-file [append]"};
  const std::optional<ToolArguments> args =
      StartTool(console, kTool, "dlx_exp Convert dilumix database to an ascii file", kUsage, argc, argv);
  if (!args) return 0;
  if (args->refused) return kExitCantOpen;
  const std::string& databasePath = args->first;
  const std::string& asciiPath = args->second;
  const bool append = args->append;

  // Read beside the program that may hold the database: refused only while it is refilled.
  LockedFile opened = OpenForReading(databasePath);
  if (opened.error == EWOULDBLOCK) {
    console.WriteLine(InUseMessage(kTool, databasePath));
    return kExitFileInUse;
  }
  if (!opened.file) {
    console.WriteLine(CantOpenMessage(kTool, databasePath, OpenErrorReason(opened.error)));
    return kExitCantOpen;
  }
  std::optional<File> database = std::move(opened.file);
  // The ASCII file is made only once the database has opened, and never over the database
  // itself: a mistyped name must not cost the user an edited exchange file.
  std::optional<File> ascii;
  std::string reason;
  if (SameFile(*database, asciiPath)) {
    reason = kSameFileReason;
  } else if (IsReadOnlyFile(asciiPath)) {
    reason = kReadOnlyReason;
  } else {
    ascii = append ? OpenForAppend(asciiPath) : File::Open(asciiPath, OpenMode::kCreateReadWrite);
    if (!ascii) reason = OpenErrorReason(errno);
    if (ascii && !append) EmptyFile(*ascii);
  }
  if (!ascii) {
    console.WriteLine(CantOpenMessage(kTool, asciiPath, reason));
    return kExitCantOpen;
  }

  AnnounceConversion(console, append);
  FileWriter out(*ascii);
  const std::optional<char> csv = args->csv ? std::optional(args->separator.value_or(',')) : std::nullopt;
  if (!append) {
    if (csv) {
      out.Write(ExchangeCsvHeader(*csv));
    } else {
      WriteHeader(out);
    }
  }
  const LossCounts losses = ExportRecords(*database, out, csv);
  out.Flush();
  CheckIo(ascii->Close(), IoDirection::kWrite);
  CheckIo(database->Close(), IoDirection::kRead);
  console.WriteLine("Done.");
  const std::vector<std::string> lines = LossLines(losses);
  for (const std::string& line : lines) WriteErrorLine(std::string(kTool) + ": " + line);
  if (!lines.empty()) WriteErrorLine(std::string(kTool) + ": --csv writes a file that holds every value as it is");
  return 0;
}

}  // namespace

int RunExport(int argc, char** argv) {
  return RunWithRunTimeErrorReport([&] { return Run(argc, argv); });
}

}  // namespace dlx
