#pragma once
// The material column of the main form: name lookup with partial matches, value entry,
// storing into the role's database, and the texts the value fields show.

#include <array>
#include <string>
#include <string_view>

#include "frame/lang_text.h"
#include "materials/composition.h"
#include "materials/material_databases.h"
#include "tui/key_code.h"
#include "tui/screen_kit.h"
#include "weld/weld_setup.h"

namespace dlx {

// The ten value texts of a column in Composition order (C, Si, Mn, Cr, Ni, Mo, Nb, N, Cu,
// Spare), each at most 8 characters; an empty text means 0.
using CompositionText = std::array<std::string, kElementCount>;

CompositionText CompositionToText(const Composition& composition);
// A text that is empty or no valid number gives 0.
Composition TextToComposition(const CompositionText& texts);

// One column: the member's slot of the joint (its name is the member's entry of the joint
// names) and the texts its value fields show.
struct MaterialColumn {
  MaterialSlot& slot;
  CompositionText texts{};
};

// Edits the column of `role`; returns the key that ended the name field. `materialPicked`
// (raised by the list and the scan) makes it look the slot's name up without editing.
KeyCode EditMaterialColumn(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MaterialRole role,
                           MaterialColumn& column, bool& materialPicked);

// Edits a number field; `fieldText` changes only to an empty or valid number text.
KeyCode EditNumberField(ScreenKit& kit, int column, int row, int width, std::string& fieldText);

// Stores `name` with the values of `texts` into the table of `role`: asks before
// overwriting a material of that name, declines with a message when the table is full.
void StoreMaterial(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, std::string_view name,
                   const CompositionText& texts, MaterialRole role);

}  // namespace dlx
