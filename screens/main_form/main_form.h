#pragma once
// The main form: the three material columns of the joint and the two mixing ratios, the
// movement between them, and the function keys that open the other screens.

#include <array>
#include <functional>
#include <string>

#include "core/materials/material_databases.h"
#include "core/materials/material_table.h"
#include "core/text/lang_text.h"
#include "core/weld/weld_setup.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

inline constexpr int kRatioTextLength = 10;

// The modal screens the form opens; an empty one leaves its key without effect.
struct MainFormScreens {
  std::function<void()> resultScreen;              // F1
  std::function<void(MaterialRole)> materialList;  // F2 in a material column
  std::function<void(MaterialRole)> materialScan;  // F5 or F9 in a material column
};

// Everything the form edits; it lives for the whole run and goes to the configuration file
// at its end.
struct MainFormState {
  WeldSetup setup;
  std::array<std::string, 2> mixRatioTexts{"50.0", "30.0"};  // share of B, dilution, in per cent
  bool materialPicked = false;                               // raised by the list and the scan after they put a name in
};

// Builds the form and runs its field loop until the user confirms leaving.
void RunMainForm(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MainFormState& state,
                 const MainFormScreens& screens);

}  // namespace dlx
