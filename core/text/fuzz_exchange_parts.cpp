// Any exchange file imported in parts by several threads gives the records, the error and
// its line of one reading from the start, whatever the size of the parts.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/system/buffered_io.h"
#include "core/system/file.h"
#include "core/system/run_time_error.h"
#include "core/text/exchange_format.h"
#include "core/text/exchange_import.h"

namespace {

// A file in memory, opened by its name as any file is.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("dlx_fuzz", 0)) {
    if (fd_ < 0) __builtin_trap();
  }
  void Put(const std::uint8_t* bytes, std::size_t size) const {
    if (::pwrite(fd_, bytes, size, 0) != static_cast<ssize_t>(size)) __builtin_trap();
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }
  std::string Bytes() const {
    std::string bytes(static_cast<std::size_t>(::lseek(fd_, 0, SEEK_END)), '\0');
    if (::pread(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) __builtin_trap();
    return bytes;
  }

 private:
  int fd_;
};

// The records and how the import ended.
std::string Import(const MemoryFile& input, std::size_t threads, std::size_t partBytes) {
  MemoryFile output;
  std::optional<dlx::File> ascii = dlx::File::Open(input.Path(), dlx::OpenMode::kRead);
  std::optional<dlx::File> database = dlx::File::Open(output.Path(), dlx::OpenMode::kCreateReadWrite);
  if (!ascii || !database) __builtin_trap();
  std::string end = "done";
  try {
    dlx::FileWriter out(*database);
    dlx::ImportRecords(*ascii, out, threads, partBytes);
  } catch (const dlx::InvalidExchangeNumber& e) {
    end = e.Where();
  }
  return output.Bytes() + end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  MemoryFile input;
  input.Put(data + 1, size - 1);
  const std::size_t partBytes = 16 + data[0] % 64;
  if (Import(input, 1, partBytes) != Import(input, 2 + data[0] / 128, partBytes)) __builtin_trap();
  return 0;
}
