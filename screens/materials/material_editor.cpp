#include "screens/materials/material_editor.h"

#include <algorithm>
#include <string>

#include "core/text/number_text.h"
#include "core/text/text_slots.h"
#include "core/weld/diagram_table.h"
#include "core/weld/equivalents.h"
#include "screens/kit/edit_line.h"

namespace dlx {

namespace {

constexpr int kNameRow = 5, kCrEqRow = 17, kNiEqRow = 18;
constexpr int kNameWidth = 15, kEqWidth = 17;
constexpr std::size_t kEqLineLimit = 18;
constexpr int kValueFields = 9;

// The value fields in screen order, Cu before N, on rows 7 to 15.
constexpr std::array<Element, kValueFields> kFieldElements = {Element::kC,  Element::kSi, Element::kMn,
                                                              Element::kCr, Element::kNi, Element::kMo,
                                                              Element::kNb, Element::kCu, Element::kN};
constexpr int FieldRow(int field) { return 6 + field; }

std::string& FieldText(MaterialColumn& column, int field) {
  return column.texts[static_cast<std::size_t>(kFieldElements[static_cast<std::size_t>(field - 1)])];
}

// The equivalent `of` each diagram, in the order of the diagrams, parted by slashes.
std::string EquivalentsLine(const Contents& c, EquivalentFormula DiagramFacts::*of) {
  std::string line;
  for (const DiagramFacts& facts : kDiagrams.items) {
    if (!line.empty()) line += '/';
    line += FormatFixed((facts.*of)(c), {.decimals = 2});
  }
  return line.size() > kEqLineLimit ? "----" : line;
}

// The field is 17 wide, yet a line of 18 is shown: the column past the field goes back to
// the form's background whenever a shorter line follows, so no stale digit stays there.
void DrawEquivalentsLine(ScreenKit& kit, int x, int row, const std::string& line) {
  WriteAt(kit, x, row, std::string(kEqWidth, ' '));
  if (line.size() <= static_cast<std::size_t>(kEqWidth)) {
    TextScreen& s = kit.Screen();
    const std::uint8_t fieldAttr = s.TextAttr();
    s.SetTextAttr(kit.Attributes().NormalAttr);
    WriteAt(kit, x + kEqWidth, row, " ");
    s.SetTextAttr(fieldAttr);
  }
  WriteAt(kit, x, row, line);
}

void DrawEquivalents(ScreenKit& kit, int x, const Composition& composition) {
  const Contents c = ToContents(composition);
  DrawEquivalentsLine(kit, x, kCrEqRow, EquivalentsLine(c, &DiagramFacts::crEq));
  DrawEquivalentsLine(kit, x, kNiEqRow, EquivalentsLine(c, &DiagramFacts::niEq));
}

void DrawName(ScreenKit& kit, int x, const std::string& name) {
  WriteAt(kit, x, kNameRow, std::string(kNameWidth, ' '));
  // Names here come from the table, so at most 15 characters; the cut keeps a longer joint
  // name out of the neighbouring column all the same.
  WriteAt(kit, x, kNameRow, name.substr(0, kMaterialNameLength));
}

void DrawColumn(ScreenKit& kit, int x, MaterialColumn& column) {
  DrawName(kit, x, column.slot.name);
  DrawEquivalents(kit, x, column.slot.composition);
  for (int field = 1; field <= kValueFields; ++field) {
    WriteAt(kit, x, FieldRow(field), std::string(kValueTextLength, ' '));
    WriteAt(kit, x, FieldRow(field), FieldText(column, field));
  }
}

// What Esc does in the value entry: the field is edited again, as when the user chose to type
// the values; ending a lookup that F1 started, it takes the user back to the form.
enum class EscInValues { kEditsAgain, kCancels };

// False when Esc cancelled the entry.
bool EnterValues(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MaterialRole role,
                 MaterialColumn& column, EscInValues esc = EscInValues::kEditsAgain) {
  const int x = MaterialColumnX(role);
  ShowStatus(kit, text.Slot(text_slot::kMainValueKeys));
  int field = 1;
  for (;;) {
    const KeyCode key =
        EditNumberField(kit, x, FieldRow(field), static_cast<int>(kValueTextLength), FieldText(column, field));
    if (key == KeyEsc && esc == EscInValues::kCancels) return false;
    column.slot.composition = TextToComposition(column.texts);
    column.valuesName = column.slot.name;
    DrawEquivalents(kit, x, column.slot.composition);
    switch (key) {
      case KeyF1: return true;
      case KeyUp: field = field == 1 ? kValueFields : field - 1; break;
      case KeyEnter:
      case KeyDown: field = field == kValueFields ? 1 : field + 1; break;
      case KeyF2: StoreMaterial(kit, text, databases, column.slot.name, column.texts, role); break;
      default: break;  // Esc included: the field is edited again
    }
  }
}

// Looks the column's name up and, when a material is taken, shows it in the column.
bool TakeFromTable(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MaterialRole role,
                   MaterialColumn& column) {
  const std::optional<Composition> found = FindMaterial(kit, text, databases, column.slot.name, role);
  if (!found) return false;
  column.slot.composition = *found;
  column.texts = CompositionToText(*found);
  column.valuesName = column.slot.name;
  DrawColumn(kit, MaterialColumnX(role), column);
  return true;
}

}  // namespace

// The names the form opens with come from the last run; computing with the empty values of a
// named material would show a wrong weld metal under that material's name.
void ShowStoredMaterial(ScreenKit& kit, MaterialDatabases& databases, MaterialRole role, MaterialColumn& column) {
  if (column.slot.name.empty() || column.slot.name.size() > kMaterialNameLength) return;
  MaterialTable& table = databases.TableFor(role);
  MaterialRecord record;
  table.Rewind();
  while (table.NextRecord(record)) {
    if (record.name.View() != column.slot.name) continue;
    column.slot.composition = record.composition;
    column.texts = CompositionToText(record.composition);
    column.valuesName = column.slot.name;
    DrawMaterialColumn(kit, role, column);
    return;
  }
}

void DrawMaterialColumn(ScreenKit& kit, MaterialRole role, MaterialColumn& column) {
  kit.Screen().SetTextAttr(kit.Attributes().FieldAttr);
  DrawColumn(kit, MaterialColumnX(role), column);
}

KeyCode EditNumberField(ScreenKit& kit, int column, int row, int width, std::string& fieldText) {
  // Every caller's number fields are fields of the form, so they are edited in its field colour.
  kit.Screen().SetTextAttr(kit.Attributes().FieldAttr);
  std::string start = fieldText.substr(0, kValueTextLength);
  for (;;) {
    EditResult edited = EditLine(kit, column, row, width, start, true, true);
    if (edited.key == KeyEsc) return KeyEsc;
    edited.text.resize(std::min(edited.text.size(), kValueTextLength));
    if (edited.text.empty() || ReadFieldNumber(edited.text)) {
      fieldText = edited.text;
      return edited.key;
    }
    start.clear();
  }
}

KeyCode EditMaterialColumn(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MaterialRole role,
                           MaterialColumn& column, bool& materialPicked) {
  const int x = MaterialColumnX(role);
  ShowStatus(kit, std::string(kFieldArrows) + text.Slot(text_slot::kMainNameKeys));
  kit.Screen().SetTextAttr(kit.Attributes().FieldAttr);
  KeyCode key = KeyEnter;
  if (materialPicked) {
    materialPicked = false;
    // The field shows the picked name from the start: while its question is asked, and in
    // the value entry should nothing be taken (a record of empty name).
    DrawName(kit, x, column.slot.name);
  } else {
    const EditResult edited =
        EditLine(kit, x, kNameRow, kNameWidth, std::string_view(column.slot.name).substr(0, kNameWidth), true, true);
    key = edited.key;
    if (key != KeyEsc) column.slot.name = edited.text;
  }
  const bool taken = key == KeyEnter && TakeFromTable(kit, text, databases, role, column);
  if (key == KeyF3 || (key == KeyEnter && !taken)) EnterValues(kit, text, databases, role, column);
  return key;
}

bool ResolveMaterialColumn(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, MaterialRole role,
                           MaterialColumn& column) {
  if (IsResolved(column)) return true;
  ShowStatus(kit, std::string(kFieldArrows) + text.Slot(text_slot::kMainNameKeys));
  kit.Screen().SetTextAttr(kit.Attributes().FieldAttr);
  if (TakeFromTable(kit, text, databases, role, column)) return true;
  if (!EnterValues(kit, text, databases, role, column, EscInValues::kCancels)) return false;
  return column.slot.composition != Composition{};
}

}  // namespace dlx
