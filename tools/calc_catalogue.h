#pragma once
// One material database as dlx_calc reads it: the whole file once, names looked up exactly,
// byte for byte. It is read beside the interactive program, which replaces the file only by
// rename and changes it only in whole records under a guard (OpenForReading).

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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
  // Up to `most` names that contain `name` or that it contains, in the order the program
  // sorts its tables, each once; none for an empty name.
  std::vector<std::string> Similar(const std::string& name, std::size_t most) const;

 private:
  std::unordered_map<std::string, Entry> byName_;
  std::vector<std::string> sortedNames_;
};

}  // namespace dlx
