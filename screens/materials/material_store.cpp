/*
 * Looks a material up by a whole or partial name and stores one under a name, asking the user
 * where the table holds a similar or an equal one. Both operations read the table of the role from
 * its start with Rewind and NextRecord, and stop at the first record that settles the matter.
 */
#include <string>

#include "core/text/text_slots.h"
#include "screens/materials/material_editor.h"

namespace dlx {

namespace {

std::string Joined(const LangText& text, int before, std::string_view name, int after) {
  return text.Slot(before) + std::string(name) + text.Slot(after);
}

void RefuseFullTable(ScreenKit& kit, const LangText& text) {
  // Taken first, because ShowStatus replaces the text that LastStatus returns.
  const std::string remembered = kit.LastStatus();
  ShowStatus(kit, text.Slot(text_slot::kDatabaseFull));
  while (ReadKeyCode(kit.Pc()) != KeyEsc) {
  }
  ShowStatus(kit, remembered);
}

}  // namespace

// Asks about names that contain the key in table order, even if an equal one follows: with 304L
// before 304, the key 304 first asks about 304L. name changes only after a yes.
std::optional<Composition> FindMaterial(ScreenKit& kit, const LangText& text, MaterialDatabases& databases,
                                        std::string& name, MaterialRole role) {
  // An empty key would be found in every name.
  if (name.empty()) return std::nullopt;
  const std::string key = name.substr(0, kMaterialNameLength);
  MaterialTable& table = databases.TableFor(role);
  MaterialRecord record;
  table.Rewind();
  while (table.NextRecord(record)) {
    const std::string_view candidate = record.name.View();
    if (candidate.find(key) == std::string_view::npos) continue;
    if (candidate == key) return record.composition;
    if (AskYesNo(kit, Joined(text, text_slot::kTakeBefore, candidate, text_slot::kTakeAfter))) {
      name = std::string(candidate);
      return record.composition;
    }
  }
  return std::nullopt;
}

void StoreMaterial(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, std::string_view name,
                   const CompositionText& texts, MaterialRole role) {
  MaterialTable& table = databases.TableFor(role);
  // Before the name is even looked at: a full table takes no overwrite either.
  if (table.Count() >= kMaxMaterials) {
    RefuseFullTable(kit, text);
    return;
  }
  MaterialRecord stored;
  stored.name.Assign(name);
  stored.composition = TextToComposition(texts);
  MaterialRecord record;
  // Moves along with NextRecord, so it is the index of the record just read.
  std::uint16_t index = 0;
  table.Rewind();
  while (table.NextRecord(record)) {
    if (record.name.View() == name) {
      if (AskYesNo(kit, Joined(text, text_slot::kOverwriteBefore, record.name.View(), text_slot::kOverwriteAfter))) {
        table.PutRecord(index, stored);
      }
      // A no ends here too; going on would append a second record of that name.
      return;
    }
    ++index;
  }
  table.PutRecord(table.Count(), stored);
}

}  // namespace dlx
