/*
 * Shows the notes on a joint in a full-screen frame and lets the user edit the three preheat
 * conditions in place. Each pass of the loop builds the text anew from the evaluation and the
 * current conditions, draws it and edits one field. An accepted value goes straight into the
 * caller's conditions, so the next pass shows the preheat that follows from it. Printing takes the
 * same text with plain values instead of bracketed fields.
 */
#include "screens/weld/notes_screen.h"

#include <array>
#include <optional>

#include "core/text/number_text.h"
#include "core/text/text_slots.h"
#include "core/weld/notes_texts.h"
#include "screens/kit/cursor.h"
#include "screens/kit/edit_line.h"
#include "screens/kit/key_code.h"
#include "screens/weld/screen_text.h"

namespace dlx {

namespace {

constexpr int kFrameLeft = 1;
constexpr int kFrameTop = 1;
constexpr int kFrameRight = kScreenColumns;
// Leaves row 25 to the status line.
constexpr int kFrameBottom = 24;
constexpr int kTextColumn = 3;
constexpr int kLastColumn = kFrameRight - 1;
constexpr std::size_t kFieldCount = 3;

NotesText TextFor(const LangText& text, const WeldSetup& setup, const WeldResult& result,
                  const PreheatConditions& conditions, FieldStyle style) {
  return NotesTextOf(NotesOf(result, conditions), {setup.baseA.name, setup.baseB.name}, conditions, text, style);
}

void DrawNotes(ScreenKit& kit, const NotesText& notes, const LangText& text) {
  const TextAttributes& attr = kit.Attributes();
  DrawFrame(kit, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, attr.PanelTitleAttr);
  // Written after the frame, because the title lies on its top border.
  WriteCut(kit, attr.PanelTitleAttr, kFrameLeft + 1, kFrameTop, text.Slot(text_slot::kNotesTitle), kLastColumn);
  // Lines go to rows 2 to 23; what does not fit above the bottom border is not drawn.
  for (std::size_t i = 0; i < notes.lines.size() && kFrameTop + 1 + static_cast<int>(i) < kFrameBottom; ++i) {
    WriteCut(kit, attr.PanelAttr, kTextColumn, kFrameTop + 1 + static_cast<int>(i), notes.lines[i], kLastColumn);
  }
}

// Returns a reference so that the caller can store through it. Field 2 takes the default branch.
double& ConditionAt(PreheatConditions& c, std::size_t field) {
  switch (field) {
    case 0: return c.thicknessMm;
    case 1: return c.heatInputKjPerMm;
    default: break;
  }
  return c.hydrogenMlPer100g;
}

// Zero is accepted; negative numbers and text that is no number give nothing.
std::optional<double> AcceptedValue(const std::string& typed) {
  const std::optional<double> value = ParseNumberText(typed);
  if (!value || *value < 0.0) return std::nullopt;
  return value;
}

// Where the field of a condition's line lies on the screen; width 0 when its slot has none.
struct FieldPlace {
  int column = 0;
  int row = 0;
  int width = 0;
};

FieldPlace PlaceOf(const NotesText& notes, const LangText& text, std::size_t field) {
  const FieldSpan span = FieldOf(text.Slot(text_slot::kNotesThicknessField + static_cast<int>(field)));
  // Line index 14, for example, lands on row 16.
  const int row = kFrameTop + 1 + static_cast<int>(notes.fieldLines[field]);
  // The line starts with two blanks before the label.
  const int column = kTextColumn + 2 + static_cast<int>(span.offset);
  // The field may not reach the right border: from column 75 at most 5 columns remain, 75 to 79.
  // Beyond column 79 the width is 0 or less, which the caller treats as no field.
  return {column, row, std::min(static_cast<int>(span.width), kLastColumn - column + 1)};
}

}  // namespace

std::vector<std::string> NotesPrintLines(const LangText& text, const WeldSetup& setup, const WeldResult& result,
                                         const PreheatConditions& conditions) {
  const std::string& title = text.Slot(text_slot::kNotesTitle);
  const std::size_t first = title.find_first_not_of(' ');
  std::vector<std::string> lines = {
      first == std::string::npos ? std::string() : title.substr(first, title.find_last_not_of(' ') - first + 1), ""};
  // The temporary text lives until the loop ends, so its lines can be moved out.
  for (std::string& line : TextFor(text, setup, result, conditions, FieldStyle::kPlain).lines) {
    lines.push_back(std::move(line));
  }
  return lines;
}

void ShowWeldNotes(ScreenKit& kit, const LangText& text, const WeldSetup& setup, const WeldResult& result,
                   PreheatConditions& conditions, const PrintNotesAction& print) {
  TextScreen& screen = kit.Screen();
  // Taken before the first change, since the calls below overwrite these values.
  const std::string rememberedStatus = kit.LastStatus();
  const std::uint8_t rememberedAttr = screen.TextAttr();
  const int windowKind = kit.WindowKind();
  const std::uint16_t cursorShape = kit.Pc().CursorShape();
  SaveScreen(kit, 2);
  SetWindowKind(kit, 1);
  ShowStatus(kit, std::string(kFieldArrows) + text.Slot(text_slot::kNotesKeys));
  ShowCursor(kit);

  std::size_t field = 0;
  for (;;) {
    const NotesText notes = TextFor(text, setup, result, conditions, FieldStyle::kBracketed);
    DrawNotes(kit, notes, text);
    const FieldPlace place = PlaceOf(notes, text, field);
    screen.SetTextAttr(kit.Attributes().FieldAttr);
    const std::string shown = ConditionText(ConditionAt(conditions, field));
    // Without a field on the screen a key is still read, so moving, printing and Esc keep working;
    // the unchanged value is passed on as the text.
    const EditResult edit = place.width > 0 ? EditLine(kit, place.column, place.row, place.width, shown, false, true)
                                            : EditResult{shown, ReadKeyCode(kit.Pc())};
    // Checked before the value, so Esc leaves even when the typed text is unacceptable, and that
    // text is dropped.
    if (edit.key == KeyEsc) break;
    const std::optional<double> value = AcceptedValue(edit.text);
    // The field stays the same, and the next pass shows its last accepted value again.
    if (!value) continue;
    // Stored before the key is acted on, so F10 prints the value just typed.
    ConditionAt(conditions, field) = *value;
    if (edit.key == KeyF10) {
      if (print) print(NotesPrintLines(text, setup, result, conditions));
    } else if (edit.key == KeyUp) {
      // Adding the count less one steps back without going below zero in the unsigned index: 0
      // becomes 2.
      field = (field + kFieldCount - 1) % kFieldCount;
    } else if (edit.key == KeyEnter || edit.key == KeyDown) {
      field = (field + 1) % kFieldCount;
    }
  }

  RestoreScreen(kit, 2);
  SetWindowKind(kit, 1);
  ShowStatus(kit, rememberedStatus);
  // The remembered kind returns only after the status line has been written.
  SetWindowKind(kit, windowKind);
  screen.SetTextAttr(rememberedAttr);
  kit.Pc().SetCursorShape(cursorShape);
}

}  // namespace dlx
