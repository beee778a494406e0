#pragma once
// The 76-byte record of the database files: Name (length byte and 15 characters) at offset 0,
// then the ten Real48 of the Composition from offset 16, no gap and no other field.

#include <array>
#include <cstdint>
#include <span>

#include "core/materials/composition.h"
#include "core/materials/short_string.h"

namespace dlx {

inline constexpr std::size_t kMaterialRecordSize = 76;
inline constexpr std::size_t kMaterialNameLength = 15;

using MaterialName = ShortString<kMaterialNameLength>;
using RecordBytes = std::array<std::uint8_t, kMaterialRecordSize>;

struct MaterialRecord {
  MaterialName name;
  Composition composition;

  static MaterialRecord Decode(std::span<const std::uint8_t, kMaterialRecordSize> bytes);
  void Encode(std::span<std::uint8_t, kMaterialRecordSize> out) const;
  RecordBytes Encode() const;

  friend bool operator==(const MaterialRecord&, const MaterialRecord&) = default;
};

}  // namespace dlx
