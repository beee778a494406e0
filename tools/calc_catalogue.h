#pragma once
// One material database as dlx_calc reads it: the whole file once, names looked up exactly,
// byte for byte. It is read beside the interactive program, which replaces the file only by
// rename and changes it only in whole records under a guard (OpenForReading).

#include <optional>
#include <string>
#include <unordered_map>

#include "core/materials/composition.h"
#include "core/weld/equivalents.h"

namespace dlx {

class MaterialCatalogue {
 public:
  // Reads the database file; std::nullopt and `error` set when it cannot be read.
  static std::optional<MaterialCatalogue> Load(const std::string& path, std::string& error);

  struct Entry {
    Composition composition;
    Contents contents;  // converted once for all the joints that use the material
  };
  // The first record of that name in file order.
  const Entry* Find(const std::string& name) const;

 private:
  std::unordered_map<std::string, Entry> byName_;
};

}  // namespace dlx
