// dlx_exp formats database records of any bytes: two lines each with its CR LF, which read
// back as at most one material or the invalid-number error; a record whose name is an
// ordinary name line reads back as itself, each value within half a unit of its last decimal,
// and exactly the values LossOf names come back otherwise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/system/buffered_io.h"
#include "core/system/run_time_error.h"
#include "core/text/exchange_format.h"

namespace {

// A name that a reader takes back as the same name line.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.front() != '#' && name.find_first_of("\r\n\x1A") == std::string_view::npos;
}

void CheckReadBack(const dlx::MaterialRecord& record, const dlx::MaterialRecord& back) {
  if (back.name.View() != record.name.View()) __builtin_trap();
  // What the export says is lost is what does not come back.
  const dlx::ExchangeLoss loss = dlx::LossOf(record);
  for (std::size_t i = 0; i < dlx::kElementCount; ++i) {
    const auto e = static_cast<dlx::Element>(i);
    if (loss[i] != (back.composition.Get(e) != record.composition.Get(e))) __builtin_trap();
  }
  for (const dlx::Element e : dlx::kExchangedElements) {
    const double value = record.composition.Get(e);
    const double unit = e == dlx::Element::kN ? 0.1 : 0.01;
    // The written decimals, then the Real48 of what was read.
    const double tolerance = unit / 2 * (1 + 1e-9) + std::fabs(value) * 1e-11;
    if (!(std::fabs(back.composition.Get(e) - value) <= tolerance)) __builtin_trap();
  }
  if (back.composition.Get(dlx::Element::kCu) != 0 || back.composition.Get(dlx::Element::kSpare) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at + dlx::kMaterialRecordSize <= size; at += dlx::kMaterialRecordSize) {
    const dlx::MaterialRecord record = dlx::MaterialRecord::Decode(
        std::span<const std::uint8_t, dlx::kMaterialRecordSize>(data + at, dlx::kMaterialRecordSize));
    std::string written;
    dlx::AppendExchangeRecord(written, record);
    if (written.size() < 4 || !written.ends_with("\r\n")) __builtin_trap();
    dlx::MemoryReader source({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
    dlx::ExchangeReader reader(source);
    try {
      const std::optional<dlx::MaterialRecord> back = reader.Next();
      if (back && reader.Next()) __builtin_trap();
      if (IsPlainName(record.name.View())) {
        if (!back) __builtin_trap();
        CheckReadBack(record, *back);
      }
    } catch (const dlx::RunTimeError& e) {
      if (e.Code() != 106 || IsPlainName(record.name.View())) __builtin_trap();
    }
  }
  return 0;
}
