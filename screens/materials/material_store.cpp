#include <string>

#include "screens/materials/material_editor.h"

namespace dlx {

namespace {

constexpr int kSlotTableFull = 148;
constexpr int kSlotOverwriteBefore = 149, kSlotOverwriteAfter = 150;
constexpr int kSlotTakeBefore = 155, kSlotTakeAfter = 156;

std::string Joined(const LangText& text, int before, std::string_view name, int after) {
  return text.Slot(before) + std::string(name) + text.Slot(after);
}

void RefuseFullTable(ScreenKit& kit, const LangText& text) {
  const std::string remembered = kit.LastStatus();
  ShowStatus(kit, text.Slot(kSlotTableFull));
  while (ReadKeyCode(kit.Pc()) != KeyEsc) {
  }
  ShowStatus(kit, remembered);
}

}  // namespace

std::optional<Composition> FindMaterial(ScreenKit& kit, const LangText& text, MaterialDatabases& databases,
                                        std::string& name, MaterialRole role) {
  if (name.empty()) return std::nullopt;
  const std::string key = name.substr(0, kMaterialNameLength);
  MaterialTable& table = databases.TableFor(role);
  MaterialRecord record;
  table.Rewind();
  while (table.NextRecord(record)) {
    const std::string_view candidate = record.name.View();
    if (candidate.find(key) == std::string_view::npos) continue;
    if (candidate == key) return record.composition;
    if (AskYesNo(kit, Joined(text, kSlotTakeBefore, candidate, kSlotTakeAfter))) {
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
  std::uint16_t index = 0;
  table.Rewind();
  while (table.NextRecord(record)) {
    if (record.name.View() == name) {
      if (AskYesNo(kit, Joined(text, kSlotOverwriteBefore, record.name.View(), kSlotOverwriteAfter))) {
        table.PutRecord(index, stored);
      }
      return;
    }
    ++index;
  }
  table.PutRecord(table.Count(), stored);
}

}  // namespace dlx
