// Any content of a database file loads and sorts without reading or writing outside the table.
#include <cstddef>
#include <cstdint>

#include "core/materials/material_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dlx::MaterialTable table("", dlx::File());
  if (!table.Fill({data, size})) return 0;
  table.Sort();
  for (std::size_t i = 1; i < table.Count(); ++i) {
    if (dlx::NameLess(table.Record(i).name, table.Record(i - 1).name)) __builtin_trap();
  }
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (table.Record(i).name.Length() > dlx::kMaterialNameLength) __builtin_trap();
    (void)table.Record(i).composition.Get(dlx::Element::kSpare);
  }
  return 0;
}
