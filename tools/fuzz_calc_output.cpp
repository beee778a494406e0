// A whole dlx_calc batch on the shipped materials: any batch file gives, in CSV, the header
// and one row of as many fields for each joint or bad line, and in JSON one object a line.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/system/buffered_io.h"
#include "core/text/exchange_format.h"
#include "tools/calc_csv.h"
#include "tools/calc_run.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A database as dlx_imp makes it from the shipped exchange file, in memory.
std::string MemoryFile(const std::string& bytes) {
  const int fd = ::memfd_create("dlx_fuzz", 0);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) __builtin_trap();
  return "/proc/self/fd/" + std::to_string(fd);
}

std::string DatabaseOf(const std::string& exchangePath) {
  const std::string text = Slurp(exchangePath);
  dlx::MemoryReader source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  dlx::ExchangeReader reader(source);
  std::string database;
  while (const std::optional<dlx::MaterialRecord> record = reader.Next()) {
    const dlx::RecordBytes bytes = record->Encode();
    database.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  return MemoryFile(database);
}

struct Session {
  dlx::CalcOptions options;
  std::optional<dlx::CalcSession> session;
  int batchFd = -1;
};

Session& TheSession() {
  static Session s = [] {
    Session made;
    const std::string data = std::string(DLX_SOURCE_DIR) + "/data/";
    made.options.langPath = data + "ENGLISH.TXT";
    made.options.baseDbPath = DatabaseOf(data + "BASEMAT.ASC");
    made.options.fillerDbPath = DatabaseOf(data + "FILLER.ASC");
    made.batchFd = ::memfd_create("dlx_fuzz_batch", 0);
    made.options.batchPath = "/proc/self/fd/" + std::to_string(made.batchFd);
    // One worker: the hand-over of results in line order is the same code for any number of
    // workers, and each thread started costs more than a small batch's joints.
    made.options.threads = 1;
    dlx::CalcError error;
    made.session = dlx::CalcSession::Open(made.options, error);
    if (!made.session) __builtin_trap();
    return made;
  }();
  return s;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) __builtin_trap();  // every line ends
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Session& s = TheSession();
  if (::ftruncate(s.batchFd, 0) != 0 || ::pwrite(s.batchFd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  std::FILE* err = std::fopen("/dev/null", "w");
  const dlx::WriterSettings formats[] = {{.format = dlx::OutputFormat::kCsv, .separator = ','},
                                         {.format = dlx::OutputFormat::kCsv, .separator = ';'},
                                         {.format = dlx::OutputFormat::kJson}};
  for (const dlx::WriterSettings& format : formats) {
    const std::unique_ptr<dlx::RecordWriter> writer = dlx::MakeRecordWriter(format);
    char* written = nullptr;
    std::size_t length = 0;
    std::FILE* out = ::open_memstream(&written, &length);
    dlx::CalcError fatal;
    // No batch ends the run: a bad line is a row of its own.
    const dlx::BatchCounts counts = dlx::RunBatch(*s.session, s.options, writer.get(), out, err, fatal);
    std::fclose(out);
    const std::string text(written, length);
    std::free(written);
    if (!fatal.message.empty()) __builtin_trap();  // the databases are there
    if (format.format == dlx::OutputFormat::kCsv) {
      // Rows may hold quoted line ends: read them back as the batch reader reads records.
      std::FILE* in = ::fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
      dlx::CsvRecordReader reader(in, format.separator);
      std::string record;
      std::vector<std::string> fields;
      std::size_t columns = 0;
      long rows = -1;
      while (reader.Next(record, fields)) {
        if (rows < 0) columns = fields.size();
        if (fields.size() != columns || columns == 0) __builtin_trap();
        ++rows;
      }
      std::fclose(in);
      if (rows != counts.joints + counts.failed) __builtin_trap();
    } else {
      const std::vector<std::string> lines = Lines(text);
      if (static_cast<long>(lines.size()) != counts.joints + counts.failed) __builtin_trap();
      for (const std::string& line : lines) {
        if (line.size() < 2 || line.front() != '{' || line.back() != '}') __builtin_trap();
      }
    }
  }
  std::fclose(err);
  return 0;
}
