#pragma once
// The material scan: every material of a member's database whose name contains a search
// text is put in that member's place, and the resulting weld metal is listed with its phase
// field and hatched zones of the classic diagram, 22 to a page. Candidates in no zone (or
// in the central hexagon) stand out; the user may pick one for the member.

#include "core/materials/material_databases.h"
#include "core/text/lang_text.h"
#include "core/weld/weld_setup.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

// Reads the tables only and leaves the screen, status line, attribute and cursor as it
// found them. A picked candidate's name becomes the name of the slot of `role` and raises
// `materialPicked`, so that the main form looks it up at once; nothing else of `setup`
// changes.
void ScanMaterials(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, WeldSetup& setup,
                   MaterialRole role, bool& materialPicked);

}  // namespace dlx
