#pragma once
// The interactive phase: the main form with the screens it opens, on the joint of the
// configuration, which gets the joint back when the phase ends in any way.

#include <array>
#include <string>

#include "core/materials/material_databases.h"
#include "core/text/config_file.h"
#include "core/text/lang_text.h"
#include "print/printer_out.h"
#include "screens/diagrams/diagram_graphics.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

void RunInteractive(ScreenKit& kit, DiagramGraphics& graphics, const LangText& text, MaterialDatabases& databases,
                    PrinterOut& printer, Configuration& config, std::array<std::string, 2>& mixRatioTexts);

}  // namespace dlx
