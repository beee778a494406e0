#pragma once
// One material database as dlx_calc reads it: the whole file once, names looked up exactly,
// byte for byte; a file of more than the 800 materials the program's tables take is refused
// unread, as the program refuses it. It is read beside the interactive program, which replaces the file only by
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
  // Reads the database file; std::nullopt and `error` set to the whole message when it
  // cannot be read or holds too many materials.
  static std::optional<MaterialCatalogue> Load(const std::string& path, std::string& error);

  struct Entry {
    std::string name;
    Composition composition;
    Contents contents;  // converted once for all the joints that use the material
  };
  // The first record of that name in file order.
  const Entry* Find(const std::string& name) const;
  // Every record in file order (the program keeps it sorted by name), a repeated name too.
  const std::vector<Entry>& Records() const { return records_; }
  // Up to `most` names that contain `name` or that it contains, in the order the program
  // sorts its tables, each once; none for an empty name.
  std::vector<std::string> Similar(const std::string& name, std::size_t most) const;

 private:
  std::vector<Entry> records_;
  std::unordered_map<std::string, std::size_t> byName_;  // the index of a name's first record
  std::vector<std::string> sortedNames_;
};

}  // namespace dlx
