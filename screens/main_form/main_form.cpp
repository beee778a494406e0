/*
 * Runs a page with three material columns and two percentage fields, which the user walks through
 * in a ring. Build draws it once; Run then calls the handler of the current field, which returns
 * the next field number, or nothing to leave. Keys that a field does not treat itself go to Move,
 * which also opens the result screen and asks before leaving. ResolveColumns has to succeed before
 * a result or scan screen opens.
 */
#include "screens/main_form/main_form.h"

#include <optional>

#include "core/text/columns.h"
#include "core/text/number_text.h"
#include "core/text/text_slots.h"
#include "core/weld/evaluate_joint.h"
#include "screens/kit/key_code.h"
#include "screens/materials/material_editor.h"

namespace dlx {

namespace {

constexpr int kFieldCount = 5;
constexpr int kNameRow = 5;
constexpr int kNameWidth = 15;
constexpr int kRatioWidth = 5;
constexpr std::array<int, 2> kRatioRows = {20, 22};
// Rows 7 to 15 belong to the nine narrow fields, 17 and 18 to the two wide ones; Build relies on
// that split and on a label for each of the eleven rows.
constexpr std::array<int, 11> kLabelRows = {7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18};
constexpr int kLabelColumn = 8;
constexpr std::string_view kVersion = "Ver 2.3.1";
constexpr std::string_view kMakerLine = "Linux edition";

bool WeldPointOutside(const WeldSetup& s) {
  // Without a name in all three places there is no joint to evaluate, and the answer is no.
  if (s.baseA.name.empty() || s.baseB.name.empty() || s.filler.name.empty()) return false;
  return EvaluateJoint(s).Outside();
}

// Gives 15, 35 and 55 for roles 1 to 3; the widest field of 17 leaves three free columns before
// the next.
int RoleColumn(int role) { return 20 * (role - 1) + 15; }

// The percentage a ratio field holds; the field takes only empty or valid number texts.
double PercentOf(std::string_view fieldText) {
  const auto start = fieldText.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0.0;
  return ParseNumberText(fieldText.substr(start)).value_or(0.0);
}

// Holds references to the objects it is given, so they must outlive it. columns_ follows the role
// order, with role 1 at index 0.
class MainForm {
 public:
  MainForm(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MainFormState& state,
           const MainFormScreens& screens)
      : kit_(kit),
        text_(text),
        databases_(databases),
        state_(state),
        screens_(screens),
        columns_{MaterialColumn{state.setup.baseA}, MaterialColumn{state.setup.baseB},
                 MaterialColumn{state.setup.filler}} {}

  void Run() {
    Build();
    state_.materialPicked = false;
    int field = 1;
    for (;;) {
      const std::optional<int> next = field <= 3 ? MaterialField(field) : RatioField(field - 4);
      if (!next) return;
      field = *next;
    }
  }

 private:
  void Build();
  void WriteField(int column, int row, int width, std::string_view content);
  std::optional<int> MaterialField(int field);
  std::optional<int> RatioField(int k);
  // The field after `key`: the next, the previous, or the same; std::nullopt to leave.
  std::optional<int> Move(int field, KeyCode key);
  // Every column resolved before a screen computes from the joint; false, with the form as it
  // was, when the user backs out.
  bool ResolveColumns();
  void SayWhyNothingShows();
  // Keeps field numbers in 1 to 5: 0 gives (0 + 4) % 5 + 1 = 5 and 6 gives 10 % 5 + 1 = 1. Adding
  // 4 rather than subtracting 1 keeps the left side of % from going negative.
  static int Wrap(int field) { return (field + kFieldCount - 1) % kFieldCount + 1; }

  ScreenKit& kit_;
  const LangText& text_;
  MaterialDatabases& databases_;
  MainFormState& state_;
  const MainFormScreens& screens_;
  std::array<MaterialColumn, 3> columns_;
  // Worked out by Build from the labels, so Build has to come before RatioField.
  std::array<int, 2> ratioColumns_{};
};

// Blanks the whole field first so that no older, longer content shows behind a short one. Content
// wider than the field is not cut here.
void MainForm::WriteField(int column, int row, int width, std::string_view content) {
  WriteAt(kit_, column, row, std::string(static_cast<std::size_t>(width), ' '));
  WriteAt(kit_, column, row, content);
}

void MainForm::Build() {
  TextScreen& screen = kit_.Screen();
  const TextAttributes& attr = kit_.Attributes();
  for (MaterialColumn& column : columns_) column.texts = {};
  ClearPage(kit_);
  DrawFrame(kit_, 1, 2, 80, 24, attr.NormalAttr);
  // Drawn after the frame, whose inside is cleared: 1 + 78 + 1 characters reach from side to side.
  WriteAt(kit_, 1, 19, "\xC3" + std::string(78, '\xC4') + "\xB4");
  WriteAt(kit_, 2, 1, kVersion);
  const std::string& title = text_.Slot(text_slot::kMainTitle);
  WriteAt(kit_, 39 - static_cast<int>(title.size() / 2), 1, title);
  WriteAt(kit_, 67, 1, kMakerLine);
  for (int role = 1; role <= 3; ++role) {
    WriteAt(kit_, RoleColumn(role), 3, text_.Slot(text_slot::MainHeading(static_cast<MaterialRole>(role))));
  }
  for (std::size_t i = 0; i < kLabelRows.size(); ++i) {
    WriteAt(kit_, kLabelColumn, kLabelRows[i], text_.ElementLabels()[i]);
  }

  screen.SetTextAttr(attr.FieldAttr);
  for (int role = 1; role <= 3; ++role) {
    const int x = RoleColumn(role);
    // A name from the configuration file may be longer than its field; only what fits is
    // shown, so it cannot run into the next column.
    WriteField(x, kNameRow, kNameWidth,
               std::string_view(columns_[static_cast<std::size_t>(role - 1)].slot.name).substr(0, kNameWidth));
    for (std::size_t i = 0; i < 9; ++i) WriteField(x, kLabelRows[i], 8, "");
    WriteField(x, 17, 17, "");
    WriteField(x, 18, 17, "");
  }

  for (int role = 1; role <= 3; ++role) {
    ShowStoredMaterial(kit_, databases_, static_cast<MaterialRole>(role), columns_[static_cast<std::size_t>(role - 1)]);
  }

  // Labels and fields need different attributes, hence two passes; the first also fixes where each
  // field starts.
  screen.SetTextAttr(attr.NormalAttr);
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string& label = text_.Slot(k == 0 ? text_slot::kMainShareB : text_slot::kMainDilution);
    WriteAt(kit_, kRatioLabelColumn, kRatioRows[k], label);
    ratioColumns_[k] = RatioFieldColumn(label);
  }
  screen.SetTextAttr(attr.FieldAttr);
  for (std::size_t k = 0; k < 2; ++k) WriteField(ratioColumns_[k], kRatioRows[k], kRatioWidth, state_.mixRatioTexts[k]);
}

std::optional<int> MainForm::MaterialField(int field) {
  const auto role = static_cast<MaterialRole>(field);
  const KeyCode key = EditMaterialColumn(kit_, text_, databases_, role, columns_[static_cast<std::size_t>(field - 1)],
                                         state_.materialPicked);
  switch (key) {
    case KeyF2:
      if (screens_.materialList) screens_.materialList(role);
      return field;
    case KeyF5:
      // Without a scan screen the columns are not resolved, and when the user backs out the scan
      // does not open. Either way the field stays current.
      if (screens_.materialScan && ResolveColumns()) screens_.materialScan(role);
      return field;
    default: return Move(field, key);
  }
}

std::optional<int> MainForm::RatioField(int k) {
  const auto index = static_cast<std::size_t>(k);
  const int field = 4 + k;
  ShowStatus(kit_, std::string(kFieldArrows) + text_.Slot(text_slot::kMainRatioKeys));
  double& ratio = k == 0 ? state_.setup.shareB : state_.setup.dilution;
  KeyCode key = KeyNone;
  do {
    key = EditNumberField(kit_, ratioColumns_[index], kRatioRows[index], kRatioWidth, state_.mixRatioTexts[index]);
    // 35 becomes 0.35, rounded to what Real48 can hold. 150 becomes 1.5, fails the range test and
    // brings the user back into the field, whichever key ended it.
    ratio = Real48::FromDouble(PercentOf(state_.mixRatioTexts[index]) / 100.0).ToDouble();
  } while (ratio < 0.0 || ratio > 1.0);
  return Move(field, key);
}

std::optional<int> MainForm::Move(int field, KeyCode key) {
  switch (key) {
    case KeyUp: return Wrap(field - 1);
    case KeyDown:
    case KeyEnter: return Wrap(field + 1);
    case KeyF1:
      if (screens_.resultScreen && ResolveColumns()) {
        screens_.resultScreen();
        if (WeldPointOutside(state_.setup)) SayWhyNothingShows();
      }
      return field;
    case KeyEsc:
      if (AskYesNo(kit_, text_.Slot(text_slot::kQuitQuestion))) return std::nullopt;
      return field;
    default: return field;
  }
}

// The result screen shows nothing for a weld point outside the classic diagram (every
// nickel-base filler puts it there); the status line says why until a key is pressed.
void MainForm::SayWhyNothingShows() {
  const std::string status = kit_.LastStatus();
  ShowStatus(kit_, text_.Slot(text_slot::kScanOutside));  // the scan stops there with it
  // Takes both bytes of an extended key, so no scan code is left to act as a key in the form.
  ReadKeyCode(kit_.Pc());
  ShowStatus(kit_, status);
}

// Resolves the columns in role order. If the second one fails, the first is undone too: all three
// go back to the saved copies and are drawn again, because earlier ones may already have changed.
bool MainForm::ResolveColumns() {
  struct Saved {
    MaterialSlot slot;
    CompositionText texts;
    std::optional<std::string> valuesName;
  };
  std::array<Saved, 3> saved;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    saved[i] = {columns_[i].slot, columns_[i].texts, columns_[i].valuesName};
  }
  for (int role = 1; role <= 3; ++role) {
    MaterialColumn& column = columns_[static_cast<std::size_t>(role - 1)];
    if (ResolveMaterialColumn(kit_, text_, databases_, static_cast<MaterialRole>(role), column)) continue;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      columns_[i].slot = saved[i].slot;
      columns_[i].texts = saved[i].texts;
      columns_[i].valuesName = saved[i].valuesName;
      DrawMaterialColumn(kit_, static_cast<MaterialRole>(i + 1), columns_[i]);
    }
    return false;
  }
  return true;
}

}  // namespace

// The form exists just for this call and is built anew each time; the ratios and their texts last
// because they are kept in `state`.
void RunMainForm(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MainFormState& state,
                 const MainFormScreens& screens) {
  MainForm(kit, text, databases, state, screens).Run();
}

}  // namespace dlx
