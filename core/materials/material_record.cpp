#include "core/materials/material_record.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace dlx {

// The record in memory is the record in the file, byte for byte, so that reading and writing
// a database is one copy per record.
static_assert(std::is_trivially_copyable_v<MaterialRecord>);
static_assert(sizeof(Real48) == 6 && sizeof(Composition) == 60);
static_assert(sizeof(MaterialName) == MaterialName::kEncodedSize);
static_assert(sizeof(MaterialRecord) == kMaterialRecordSize);
static_assert(offsetof(MaterialRecord, composition) == MaterialName::kEncodedSize);

MaterialRecord MaterialRecord::Decode(std::span<const std::uint8_t, kMaterialRecordSize> bytes) {
  MaterialRecord r;
  std::memcpy(&r, bytes.data(), kMaterialRecordSize);
  r.name = MaterialName::Decode(bytes.first<MaterialName::kEncodedSize>());  // a length above 15 is cut
  return r;
}

void MaterialRecord::Encode(std::span<std::uint8_t, kMaterialRecordSize> out) const {
  std::memcpy(out.data(), this, kMaterialRecordSize);
}

RecordBytes MaterialRecord::Encode() const {
  RecordBytes bytes;
  Encode(bytes);
  return bytes;
}

}  // namespace dlx
