// Fuzz target: batch records and inline compositions, the outside text dlx_calc reads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/calc_csv.h"
#include "tools/calc_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto fields = dlx::SplitCsvRecord(text)) {
    for (const std::string& field : *fields) {
      if (dlx::IsInlineComposition(field)) (void)dlx::ParseInlineComposition(field);
      (void)dlx::ParsePercent(field);
      std::string written;
      dlx::AppendCsvField(field, written);
    }
  }
  return 0;
}
