#pragma once
// The material column of the main form: name lookup with partial matches, value entry,
// storing into the role's database, and the texts the value fields show.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/materials/composition.h"
#include "core/materials/material_databases.h"
#include "core/text/lang_text.h"
#include "core/weld/weld_setup.h"
#include "screens/kit/key_code.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

// The ten value texts of a column in Composition order (C, Si, Mn, Cr, Ni, Mo, Nb, N, Cu,
// Spare), each at most 8 characters; an empty text means 0.
using CompositionText = std::array<std::string, kElementCount>;

inline constexpr std::size_t kValueTextLength = 8;

CompositionText CompositionToText(const Composition& composition);
// A text that is empty or no valid number gives 0.
Composition TextToComposition(const CompositionText& texts);

// The value of a field's number text: optional leading blanks, then a number as
// ParseNumberText reads it. std::nullopt for the empty text and every invalid one.
std::optional<double> ReadFieldNumber(std::string_view text);

// First screen column of the column of `role`: 15, 35 or 55.
constexpr int MaterialColumnX(MaterialRole role) { return 15 + 20 * (static_cast<int>(role) - 1); }

// One column: the member's slot of the joint (its name is the member's entry of the joint
// names), the texts its value fields show, and the name its values were taken from the table
// or typed under. The name field can change without a lookup (F1, the cursor keys): the
// column belongs together only while it still shows that name.
struct MaterialColumn {
  MaterialSlot& slot;
  CompositionText texts{};
  std::optional<std::string> valuesName{};
};

inline bool IsResolved(const MaterialColumn& column) {
  return column.valuesName && *column.valuesName == column.slot.name;
}

// Edits the column of `role`; returns the key that ended the name field. `materialPicked`
// (raised by the list and the scan) makes it look the slot's name up without editing.
KeyCode EditMaterialColumn(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MaterialRole role,
                           MaterialColumn& column, bool& materialPicked);

// Before anything is computed from the column: one whose name and values do not belong
// together is looked up exactly as if Enter had ended its name field. False, with the column
// possibly changed, when the user leaves its value entry with Esc or ends it without any value.
bool ResolveMaterialColumn(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MaterialRole role,
                           MaterialColumn& column);

// Draws the column's name, values and equivalents in the field colour.
void DrawMaterialColumn(ScreenKit& kit, MaterialRole role, MaterialColumn& column);

// When the form opens: a column whose name is, exactly, a material of its table takes that
// material's values and shows them, without a question; any other column stays as it is.
void ShowStoredMaterial(ScreenKit& kit, MaterialDatabases& databases, MaterialRole role, MaterialColumn& column);

// Edits a number field in FieldAttr; `fieldText` changes only to an empty or valid number text.
KeyCode EditNumberField(ScreenKit& kit, int column, int row, int width, std::string& fieldText);

// Looks `name` up in the table of `role` in table order: an exact match is taken at once, a
// name that merely contains it after a yes to the question, which also puts the record's
// name into `name`. The composition of the record taken, or nothing.
std::optional<Composition> FindMaterial(ScreenKit& kit, const LangText& text, MaterialDatabases& databases,
                                        std::string& name, MaterialRole role);

// Stores `name` with the values of `texts` into the table of `role`: asks before
// overwriting a material of that name, declines with a message when the table is full.
// Expects the whole-screen window, where the status line is.
void StoreMaterial(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, std::string_view name,
                   const CompositionText& texts, MaterialRole role);

}  // namespace dlx
