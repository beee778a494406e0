// Any exchange file reads into records or stops with the invalid-number error, nothing else.
#include <cstddef>
#include <cstdint>

#include "platform/run_time_error.h"
#include "tools/exchange_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dlx::MemoryReader source({data, size});
  dlx::ExchangeReader reader(source);
  try {
    std::string text;
    while (auto record = reader.Next()) {
      if (record->name.Length() > dlx::kMaterialNameLength) __builtin_trap();
      text.clear();
      dlx::AppendExchangeRecord(text, *record);
    }
  } catch (const dlx::RunTimeError& e) {
    if (e.Code() != 106) __builtin_trap();
  }
  return 0;
}
