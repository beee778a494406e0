// dlx_exp formats database records of any bytes: both writers give the same text, within the
// room the export leaves one record, two lines each with its CR LF, and the text reads back
// as at most one material or the invalid-number error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/system/buffered_io.h"
#include "core/system/run_time_error.h"
#include "core/text/exchange_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at + dlx::kMaterialRecordSize <= size; at += dlx::kMaterialRecordSize) {
    const std::span<const std::uint8_t, dlx::kMaterialRecordSize> bytes(data + at, dlx::kMaterialRecordSize);
    // Exactly the room, on the heap, so that a byte beyond it is caught.
    const auto room = std::make_unique<char[]>(dlx::kExchangeRecordRoom);
    const char* end = dlx::WriteExchangeRecord(room.get(), bytes);
    const std::string written(room.get(), static_cast<std::size_t>(end - room.get()));
    std::string appended;
    dlx::AppendExchangeRecord(appended, dlx::MaterialRecord::Decode(bytes));
    if (written != appended) __builtin_trap();
    if (written.size() < 4 || !written.ends_with("\r\n")) __builtin_trap();
    dlx::MemoryReader source({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
    dlx::ExchangeReader reader(source);
    try {
      int materials = 0;
      while (reader.Next()) ++materials;
      if (materials > 1) __builtin_trap();
    } catch (const dlx::RunTimeError& e) {
      if (e.Code() != 106) __builtin_trap();
    }
  }
  return 0;
}
