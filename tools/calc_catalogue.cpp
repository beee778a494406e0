#include "tools/calc_catalogue.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/materials/material_record.h"
#include "core/materials/material_table.h"
#include "core/system/file.h"

namespace dlx {

std::optional<MaterialCatalogue> MaterialCatalogue::Load(const std::string& path, std::string& error) {
  // Read beside the program that may hold the database; refused only while it is refilled.
  LockedFile opened = OpenForReading(path);
  if (!opened.file) {
    error = "cannot read " + path + ": " +
            (opened.error == EWOULDBLOCK ? std::string("in use by another program") : std::strerror(opened.error));
    return std::nullopt;
  }
  File& file = *opened.file;
  std::uint64_t sizeBytes = 0;
  int failure = file.Size(sizeBytes);
  const std::uint64_t records = sizeBytes / kMaterialRecordSize;
  if (failure == 0 && records > kMaxMaterials) {
    error = TooManyMaterialsMessage(path, records);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(failure == 0 ? records * kMaterialRecordSize : 0);
  if (failure == 0) failure = file.ReadAtGuarded(0, bytes);
  if (failure != 0) {
    error = "cannot read " + path + ": " + std::strerror(failure);
    return std::nullopt;
  }
  MaterialCatalogue catalogue;
  catalogue.records_.reserve(records);
  for (std::size_t offset = 0; offset < bytes.size(); offset += kMaterialRecordSize) {
    const std::span<const std::uint8_t, kMaterialRecordSize> record(bytes.data() + offset, kMaterialRecordSize);
    const MaterialRecord r = MaterialRecord::Decode(record);
    const auto [it, added] = catalogue.byName_.try_emplace(r.name.Str(), catalogue.records_.size());
    if (added) catalogue.sortedNames_.push_back(it->first);  // a name's first record counts
    catalogue.records_.push_back({r.name.Str(), r.composition, ToContents(r.composition)});
  }
  // Byte by byte as unsigned bytes, as the program sorts: std::string compares so.
  std::sort(catalogue.sortedNames_.begin(), catalogue.sortedNames_.end());
  return catalogue;
}

std::vector<std::string> MaterialCatalogue::Similar(const std::string& name, std::size_t most) const {
  std::vector<std::string> similar;
  if (name.empty()) return similar;
  for (const std::string& other : sortedNames_) {
    if (similar.size() == most) break;
    if (other.find(name) != std::string::npos || name.find(other) != std::string::npos) similar.push_back(other);
  }
  return similar;
}

const MaterialCatalogue::Entry* MaterialCatalogue::Find(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &records_[it->second];
}

}  // namespace dlx
