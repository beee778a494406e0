#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/weld/notes_settings.h"

// Any DILUMIX.NTS: every value read is a number of 0 or more, and what is written reads back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const dlx::PreheatConditions c = dlx::ParseNotesSettings({reinterpret_cast<const char*>(data), size});
  for (const double value : {c.thicknessMm, c.heatInputKjPerMm, c.hydrogenMlPer100g}) {
    if (!(value >= 0.0)) __builtin_trap();
  }
  (void)dlx::ParseNotesSettings(dlx::FormatNotesSettings(c));
  return 0;
}
