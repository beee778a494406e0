#include "materials/material_record.h"

namespace dlx {

namespace {
constexpr std::size_t kCompositionOffset = MaterialName::kEncodedSize;
constexpr std::size_t kRealSize = 6;
}  // namespace

MaterialRecord MaterialRecord::Decode(std::span<const std::uint8_t, kMaterialRecordSize> bytes) {
  MaterialRecord r;
  r.name = MaterialName::Decode(bytes.first<MaterialName::kEncodedSize>());
  for (std::size_t i = 0; i < kElementCount; ++i) {
    r.composition.values[i] = Real48::FromBytes(bytes.subspan(kCompositionOffset + kRealSize * i).first<kRealSize>());
  }
  return r;
}

void MaterialRecord::Encode(std::span<std::uint8_t, kMaterialRecordSize> out) const {
  name.Encode(out.first<MaterialName::kEncodedSize>());
  for (std::size_t i = 0; i < kElementCount; ++i) {
    const auto& b = composition.values[i].ToBytes();
    std::copy(b.begin(), b.end(), out.begin() + static_cast<std::ptrdiff_t>(kCompositionOffset + kRealSize * i));
  }
}

RecordBytes MaterialRecord::Encode() const {
  RecordBytes bytes{};
  Encode(bytes);
  return bytes;
}

}  // namespace dlx
