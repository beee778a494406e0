#include "tools/calc_catalogue.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/materials/material_record.h"
#include "core/system/file.h"

namespace dlx {

std::optional<MaterialCatalogue> MaterialCatalogue::Load(const std::string& path, std::string& error) {
  // Read beside the program that may hold the database; refused only while it is refilled.
  LockedFile opened = OpenForReading(path);
  if (!opened.file) {
    error = path + ": " + (opened.error == EWOULDBLOCK ? std::string("in use by another program") : std::strerror(opened.error));
    return std::nullopt;
  }
  File& file = *opened.file;
  std::uint64_t sizeBytes = 0;
  int failure = file.Size(sizeBytes);
  std::vector<std::uint8_t> bytes(sizeBytes / kMaterialRecordSize * kMaterialRecordSize);
  if (failure == 0) failure = file.ReadAtGuarded(0, bytes);
  if (failure != 0) {
    error = path + ": " + std::strerror(failure);
    return std::nullopt;
  }
  MaterialCatalogue catalogue;
  for (std::size_t offset = 0; offset < bytes.size(); offset += kMaterialRecordSize) {
    const std::span<const std::uint8_t, kMaterialRecordSize> record(bytes.data() + offset, kMaterialRecordSize);
    const MaterialRecord r = MaterialRecord::Decode(record);
    catalogue.byName_.try_emplace(r.name.Str(), Entry{r.composition, ToContents(r.composition)});  // keeps the first of a name
  }
  return catalogue;
}

const MaterialCatalogue::Entry* MaterialCatalogue::Find(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace dlx
