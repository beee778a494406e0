/*
 * Parses any bytes as a language text and traps when one of the first 311 slots is longer than 80
 * characters; a refused file is a normal outcome.
 */
#include <cstddef>
#include <cstdint>

#include "core/text/lang_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = dlx::ParseLangText({data, size});
  if (text) {
    for (int n = 1; n <= dlx::kTextSlotCount; ++n) {
      if (text->Slot(n).size() > dlx::kTextSlotLength) __builtin_trap();
    }
  }
  return 0;
}
