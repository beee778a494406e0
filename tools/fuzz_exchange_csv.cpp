// Any file read by dlx_imp --csv gives records or stops with error 106, nothing else; the
// records written as CSV by dlx_exp --csv, with either separator, read back the same.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/system/run_time_error.h"
#include "tools/exchange_csv.h"

namespace {

// The records of `bytes` read as CSV, and the error that ended the reading (0 for none).
std::pair<std::vector<dlx::MaterialRecord>, int> ReadAll(const std::string& bytes) {
  const int fd = ::memfd_create("dlx_fuzz_csv", 0);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) __builtin_trap();
  ::lseek(fd, 0, SEEK_SET);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(::fdopen(fd, "rb"), &std::fclose);
  if (!in) __builtin_trap();
  dlx::ExchangeCsvReader reader(in.get(), std::nullopt);
  std::vector<dlx::MaterialRecord> records;
  try {
    while (const std::optional<dlx::MaterialRecord> record = reader.Next()) records.push_back(*record);
  } catch (const dlx::RunTimeError& e) {
    return {records, e.Code()};
  }
  return {records, 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [records, error] = ReadAll(std::string(reinterpret_cast<const char*>(data), size));
  if (error != 0 && error != 106) __builtin_trap();
  for (const char separator : {',', ';'}) {
    std::string text = dlx::ExchangeCsvHeader(separator);
    for (const dlx::MaterialRecord& record : records) dlx::AppendExchangeCsvRecord(text, record, separator);
    if (ReadAll(text) != std::pair(records, 0)) __builtin_trap();
  }
  return 0;
}
