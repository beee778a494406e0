// Any exchange file reads into records or stops with the invalid-number error, nothing else,
// and gives the same records whole as in small chunks, however they split lines and tokens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/system/run_time_error.h"
#include "core/text/exchange_format.h"

namespace {

// The records read, and the error that ended the reading (0 for none).
std::pair<std::vector<dlx::MaterialRecord>, int> ReadAll(dlx::ByteSource& source) {
  dlx::ExchangeReader reader(source);
  std::vector<dlx::MaterialRecord> records;
  try {
    while (auto record = reader.Next()) records.push_back(*record);
  } catch (const dlx::RunTimeError& e) {
    return {records, e.Code()};
  }
  return {records, 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dlx::MemoryReader whole({data, size});
  const auto [records, error] = ReadAll(whole);
  if (error != 0 && error != 106) __builtin_trap();
  std::string text;
  for (const dlx::MaterialRecord& record : records) {
    if (record.name.Length() > dlx::kMaterialNameLength) __builtin_trap();
    text.clear();
    dlx::AppendExchangeRecord(text, record);
  }
  dlx::MemoryReader chunks({data, size}, 1 + (size > 0 ? data[0] % 15 : 0));
  if (ReadAll(chunks) != std::pair(records, error)) __builtin_trap();
  return 0;
}
