#include "screens/materials/material_list.h"

#include <algorithm>
#include <string>

#include "core/text/number_text.h"
#include "core/text/text_slots.h"
#include "core/weld/equivalents.h"
#include "screens/kit/cursor.h"
#include "screens/kit/key_code.h"

namespace dlx {

namespace {

constexpr int kWholeScreen = 1, kListWindow = 4;
constexpr int kPageRows = 22, kPageStep = 21;
constexpr std::size_t kShownNameLength = 11;

// Contents in list order: C, Si, Mn, Cr, Ni, Mo, Nb, Cu, N.
struct ShownContent {
  Element element;
  int decimals;
};
// clang-format off
constexpr std::array<ShownContent, 9> kShownContents = {{
    {Element::kC, 3},  {Element::kSi, 2}, {Element::kMn, 2}, {Element::kCr, 2}, {Element::kNi, 2},
    {Element::kMo, 2}, {Element::kNb, 2}, {Element::kCu, 2}, {Element::kN, 0}}};
// clang-format on

// What the list puts back when it closes.
struct Remembered {
  std::uint8_t attr = 0;
  std::string status;
};

class ListScreen {
 public:
  ListScreen(ScreenKit& kit, const LangText& text, MaterialTable& table) : kit_(kit), text_(text), table_(table) {}

  // True when a record was picked; `pickedName` then holds its name.
  bool Run(std::string& pickedName);

 private:
  int Count() const { return table_.Count(); }
  int Current() const { return top_ + row_ - 1; }
  bool FurtherPage() const { return top_ + kPageStep < Count(); }

  Remembered Open();
  void Close(const Remembered& before);
  void DrawLine(int row, bool cursor);
  void DrawPage();
  // Down on the last row and Up on the first become the page keys when there is a page to go to.
  KeyCode Translated(KeyCode key);
  // Up, Down and the page keys; any other key does nothing.
  void Move(KeyCode key);
  void MoveRow(int to);
  // False when the list has become empty.
  bool Delete();

  ScreenKit& kit_;
  const LangText& text_;
  MaterialTable& table_;
  int top_ = 1;  // number of the record on the first row, from 1
  int row_ = 1;  // row of the cursor, 1 to 22
};

// A number wider than its field pushes the rest of the line to the right; whatever would
// pass column 80 is cut, so that a line never runs onto the next row or scrolls the list.
void WritePiece(ScreenKit& kit, int& column, std::uint8_t attr, const std::string& piece) {
  const int room = kScreenColumns - column + 1;
  if (room <= 0) return;
  const std::string shown = piece.substr(0, static_cast<std::size_t>(room));
  kit.Screen().SetTextAttr(attr);
  kit.Screen().Write(shown);
  column += static_cast<int>(shown.size());
}

void ListScreen::DrawLine(int row, bool cursor) {
  const MaterialRecord& record = table_.Record(static_cast<std::size_t>(top_ + row - 2));
  const TextAttributes& a = kit_.Attributes();
  const std::uint8_t nameAttr = cursor ? a.PanelAttr : a.HighlightAttr;
  const std::uint8_t contentAttr = cursor ? a.PanelTitleAttr : a.NormalAttr;
  const std::string name = record.name.Str().substr(0, kShownNameLength);
  std::string contents;
  for (const ShownContent& c : kShownContents) {
    contents += FormatFixed(record.composition.Get(c.element), {.width = 6, .decimals = c.decimals});
  }
  const std::string equivalents = FormatFixed(ClassicCrEq(record.composition), {.width = 7, .decimals = 2}) +
                                  FormatFixed(ClassicNiEq(record.composition), {.width = 7, .decimals = 2});
  kit_.Screen().GotoXY(1, row);
  int column = 1;
  WritePiece(kit_, column, nameAttr, std::string(kShownNameLength - name.size(), ' ') + name);
  WritePiece(kit_, column, contentAttr, contents);
  WritePiece(kit_, column, nameAttr, equivalents);
}

void ListScreen::DrawPage() {
  kit_.Screen().SetTextAttr(kit_.Attributes().NormalAttr);
  kit_.Screen().ClrScr();
  const int last = std::min(top_ + kPageStep, Count());
  for (int number = top_; number <= last; ++number) DrawLine(number - top_ + 1, false);
  DrawLine(row_, true);
}

void ListScreen::MoveRow(int to) {
  DrawLine(row_, false);
  row_ = to;
  DrawLine(row_, true);
}

bool ListScreen::Delete() {
  SetWindowKind(kit_, kWholeScreen);
  ShowCursor(kit_);
  const std::string name = table_.Record(static_cast<std::size_t>(Current() - 1)).name.Str();
  const bool yes = AskYesNo(kit_, text_.Slot(text_slot::kDeleteBefore) + name + text_.Slot(text_slot::kDeleteAfter));
  if (yes) {
    table_.RemoveRecord(static_cast<std::uint16_t>(Current() - 1));
    if (row_ > 1) --row_;
    // The one case the row rule leaves open: the page lost its only record. The list
    // goes back to the page before, its cursor on the record before the deleted one, so
    // that Enter always picks a material that exists; a list without records closes.
    if (Count() == 0) return false;
    if (top_ > Count()) {
      top_ = std::max(1, top_ - kPageStep);
      row_ = Count() - top_ + 1;
    }
  }
  SetWindowKind(kit_, kListWindow);
  HideCursor(kit_);
  if (yes) DrawPage();
  return true;
}

Remembered ListScreen::Open() {
  SaveScreen(kit_, 1);
  HideCursor(kit_);
  Remembered before{kit_.Screen().TextAttr(), kit_.LastStatus()};
  SetWindowKind(kit_, kWholeScreen);
  kit_.Screen().SetTextAttr(kit_.Attributes().NormalAttr);
  kit_.Screen().ClrScr();
  WriteAt(kit_, 1, 1, text_.Slot(text_slot::kCompositionHeadings));
  WriteAt(kit_, 1, 2, text_.Slot(text_slot::kCompositionUnits));
  ShowStatus(kit_, std::string(" \x18 \x19") + text_.Slot(text_slot::kListKeys));
  SetWindowKind(kit_, kListWindow);
  DrawPage();
  return before;
}

void ListScreen::Close(const Remembered& before) {
  SetWindowKind(kit_, kWholeScreen);
  ShowStatus(kit_, before.status);
  RestoreScreen(kit_, 1);
  kit_.Screen().SetTextAttr(before.attr);
  ShowCursor(kit_);
}

KeyCode ListScreen::Translated(KeyCode key) {
  if (key == KeyDown && row_ == kPageRows && FurtherPage()) {
    row_ = 1;
    return KeyPgDn;
  }
  if (key == KeyUp && row_ == 1 && top_ > 1) {
    row_ = std::min(kPageRows, Count());
    return KeyPgUp;
  }
  return key;
}

void ListScreen::Move(KeyCode key) {
  switch (key) {
    case KeyUp:
      if (row_ > 1) MoveRow(row_ - 1);
      break;
    case KeyDown:
      if (row_ < kPageRows && Current() < Count()) MoveRow(row_ + 1);
      break;
    case KeyPgUp:
      if (top_ > 1) {
        top_ = std::max(1, top_ - kPageStep);
        DrawPage();
      }
      break;
    case KeyPgDn:
      if (FurtherPage()) {
        top_ += kPageStep;
        if (!FurtherPage()) row_ = std::min(row_, Count() - top_ + 1);
        DrawPage();
      }
      break;
    case KeyHome:
      if (top_ > 1) {
        top_ = 1;
        DrawPage();
      }
      break;
    case KeyEnd:
      if (FurtherPage()) {
        top_ = Count() - kPageStep;
        DrawPage();
      }
      break;
    default: break;
  }
}

bool ListScreen::Run(std::string& pickedName) {
  const Remembered before = Open();
  bool picked = false;
  for (;;) {
    const KeyCode key = Translated(ReadKeyCode(kit_.Pc()));
    if (key == KeyEnter) {
      pickedName = table_.Record(static_cast<std::size_t>(Current() - 1)).name.Str();
      picked = true;
      break;
    }
    if (key == KeyEsc || (key == KeyF2 && !Delete())) break;
    Move(key);
  }
  Close(before);
  return picked;
}

}  // namespace

void MaterialList(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MaterialRole role,
                  MaterialSlot& slot, bool& materialPicked) {
  MaterialTable& table = databases.TableFor(role);
  if (table.Count() == 0) return;
  // The table itself is the list: while the list runs nothing else changes it, and a
  // deletion changes both alike, so a copy would always equal it.
  ListScreen screen(kit, text, table);
  std::string name;
  if (screen.Run(name)) {
    slot.name = name;
    materialPicked = true;
  }
}

}  // namespace dlx
