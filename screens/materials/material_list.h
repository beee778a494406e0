#pragma once
// The full-screen list of one database: every material with its contents and classic
// equivalents, paged 22 rows at a time; Enter picks a material for the column, F2 deletes.

#include "core/materials/material_databases.h"
#include "core/text/lang_text.h"
#include "core/weld/weld_setup.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

// Runs the list of the table of `role` until Enter or Esc. Enter puts the name of the record
// under the cursor into `slot` and raises `materialPicked`; F2 removes that record from the
// table and its file after a question. An empty table opens no list. The screen, the status
// line, the attribute and the cursor are as before when it returns.
void MaterialList(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MaterialRole role,
                  MaterialSlot& slot, bool& materialPicked);

}  // namespace dlx
