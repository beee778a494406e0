/*
 * Tries the materials of one table in the place of one member of a weld and lists the resulting
 * weld metal, so that the user can pick a replacement. ScanMaterials saves the screen, asks for a
 * search text and hands over to RunScan, which computes a line for each matching record and
 * gathers the lines into pages. A full page, or the last one, goes to Select, where a pick writes
 * the name into the setup and sets the caller's flag. ScanMaterials restores the screen on every
 * way out.
 */
#include "screens/weld/material_scan.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/text/columns.h"
#include "core/text/text_slots.h"
#include "core/weld/candidate_joint.h"
#include "core/weld/result_texts.h"
#include "screens/kit/cursor.h"
#include "screens/kit/edit_line.h"
#include "screens/kit/key_code.h"
#include "screens/weld/screen_text.h"

namespace dlx {

namespace {

constexpr std::size_t kPageLines = 22;
constexpr std::size_t kLineLength = 79;
// Two texts of this length fit the line: columns 17 to 45 for the phase text and 49 to 77 for the
// zone text.
constexpr std::size_t kShownTextLength = 29;
constexpr std::size_t kSearchLength = 15;
constexpr KeyCode kNextPageKey = ' ';

// Keeps the name by itself, because a pick must hand back the stored name and not a piece of the
// drawn line.
struct CandidateLine {
  std::string text;
  std::uint8_t attr = 0;
  std::string name;
};

// count is the number of lines in use and also the index of the next free one. Lines from count on
// may still hold text of the page before and must not be drawn.
struct Page {
  std::array<CandidateLine, kPageLines> lines;
  std::size_t count = 0;
};

// The two members that stay, named on the status line.
std::string ContextText(const LangText& text, const WeldSetup& s, MaterialRole role) {
  std::string context;
  const auto join = [&](int before, const std::string& first, int between, const std::string& second) {
    context = text.Slot(before) + first + text.Slot(between) + second;
  };
  switch (role) {
    case MaterialRole::kBaseA:
      join(text_slot::kScanBaseAContextF, s.filler.name, text_slot::kScanBaseAContextB, s.baseB.name);
      break;
    case MaterialRole::kBaseB:
      join(text_slot::kScanBaseBContextF, s.filler.name, text_slot::kScanBaseBContextA, s.baseA.name);
      break;
    case MaterialRole::kFiller:
      join(text_slot::kScanFillerContextA, s.baseA.name, text_slot::kScanFillerContextB, s.baseB.name);
      break;
  }
  return std::string(FirstChars(context, kTextSlotLength));
}

// Inserted as the old string routine does: what follows moves right, the line is cut back.
void InsertCut(std::string& line, std::size_t column, std::string_view part) {
  // Columns count from 1. The line must already reach the column, or insert throws; the caller
  // starts with 79 blanks, so the cut always has enough to keep.
  line.insert(column - 1, part);
  line.resize(kLineLength);
}

// Holds references to the kit, the texts and the setup, so it must not outlive the call that made
// it. A pick changes the caller's setup directly.
struct Scan {
  ScreenKit& kit;
  const LangText& text;
  const TextAttributes& attr;
  WeldSetup& setup;
  MaterialRole role;
  std::string context;
  CandidateJoint candidate;  // the joint with the candidate in the member's place
  Page page;

  void DrawLine(std::size_t index, bool selected) const {
    const CandidateLine& l = page.lines[index];
    std::uint8_t a = l.attr;
    // A line that stands out gets a different selection colour from a normal one, so the
    // difference stays visible under the cursor.
    if (selected) a = l.attr == attr.HighlightAttr ? attr.PanelAttr : attr.PanelTitleAttr;
    kit.Screen().SetTextAttr(a);
    WriteAt(kit, 1, static_cast<int>(index) + 1, l.text);
  }

  // The weld metal with `record` in the member's place; nullopt when its classic weld
  // point lies in no phase field.
  std::optional<CandidateLine> Candidate(const MaterialRecord& record) {
    const WeldResult result = candidate.With(record.composition);
    if (result.Outside()) return std::nullopt;
    const ResultTexts texts = ResultTextsOf(result, text);
    CandidateLine line;
    line.attr = StandsOut(result, texts) ? attr.HighlightAttr : attr.NormalAttr;
    line.name = record.name.Str();
    line.text.assign(kLineLength, ' ');
    // The parts go in from left to right. An insertion moves what follows it, so putting the name
    // in last would push the two texts out of their columns.
    InsertCut(line.text, 1, line.name);
    InsertCut(line.text, 17, FirstChars(texts.phaseText, kShownTextLength));
    InsertCut(line.text, 49, FirstChars(texts.zoneText, kShownTextLength));
    return line;
  }

  // Hands over the name only; the composition in the setup stays as it was, and the flag tells the
  // caller that a new name is there.
  void Pick(std::size_t index, bool& materialPicked) {
    SlotFor(setup, role).name = page.lines[index].name;
    materialPicked = true;
  }

  // The selection on the page shown, from its first line; ends with Enter (a pick), Esc or
  // the blank, and answers that key.
  KeyCode Select(bool& materialPicked) {
    // Needs a page with at least one line: the first is drawn at once, and Up from it goes to
    // count - 1.
    std::size_t s = 0;
    DrawLine(s, true);
    for (;;) {
      const KeyCode key = ReadKeyCode(kit.Pc());
      const std::size_t previous = s;
      if (key == KeyEnter) {
        Pick(s, materialPicked);
        return key;
      }
      if (key == kNextPageKey || key == KeyEsc) return key;
      // The selection wraps around: with 5 lines, Down on index 4 goes to 0 and Up on 0 goes to 4.
      // On a page with one line it stays where it is and nothing is redrawn.
      if (key == KeyDown) s = s + 1 == page.count ? 0 : s + 1;
      if (key == KeyUp) s = s == 0 ? page.count - 1 : s - 1;
      if (s != previous) {
        DrawLine(s, true);
        DrawLine(previous, false);
      }
    }
  }
};

std::optional<std::string> AskSearchText(ScreenKit& kit, const LangText& text) {
  const TextAttributes& attr = kit.Attributes();
  // A prompt wider than the translators' 74 characters would put the box off the screen.
  const std::string_view prompt = FirstChars(text.Slot(text_slot::kScanPrompt), 74);
  const int length = static_cast<int>(prompt.size());
  // Centres the prompt. At the full 74 characters x0 is 3, and the frame runs from column 1 to
  // column 79.
  const int x0 = 40 - length / 2;
  DrawFrame(kit, x0 - 2, 8, x0 + length + 2, 10, attr.PanelAttr);
  kit.Screen().SetTextAttr(attr.PanelTitleAttr);
  WriteAt(kit, x0, 9, prompt);
  const int column = std::min(FieldColumnAfterBracket(prompt, x0), kScreenColumns);
  // The field ends at the edge of the screen at the latest: starting at column 70, it is 80 - 70 +
  // 1 = 11 wide instead of 15.
  const int width = std::min(static_cast<int>(kSearchLength), kScreenColumns - column + 1);
  kit.Screen().SetTextAttr(attr.PanelAttr);
  EditResult edit;
  // Other keys also end EditLine, so it is called again with the text typed so far until Enter or
  // Esc comes.
  do {
    edit = EditLine(kit, column, 9, width, edit.text, true, true);
  } while (edit.key != KeyEnter && edit.key != KeyEsc);
  // Esc gives no value at all, while Enter on an empty field gives an empty text, which matches
  // every name and scans the whole table.
  if (edit.key == KeyEsc) return std::nullopt;
  return edit.text;
}

void RunScan(Scan& scan, MaterialDatabases& databases, const std::string& searchText, bool& materialPicked) {
  ScreenKit& kit = scan.kit;
  const TextAttributes& attr = scan.attr;
  TextScreen& screen = kit.Screen();
  screen.SetTextAttr(attr.NormalAttr);
  screen.ClrScr();
  databases.Base().Rewind();
  databases.Filler().Rewind();
  WriteAt(kit, 1, 1, scan.text.Slot(text_slot::ScanHeading(scan.role)));
  WriteAt(kit, 1, 2, scan.text.Slot(text_slot::kScanColumns));
  ShowStatus(kit, scan.text.Slot(text_slot::kScanRunning) + scan.context);
  // The headings and the status line are written before the window changes. The list is cleared
  // between pages without drawing them again, so they have to lie outside this window.
  SetWindowKind(kit, 2);
  screen.ClrScr();

  MaterialTable& table = databases.TableFor(scan.role);
  Page& page = scan.page;
  MaterialRecord record;
  while (table.NextRecord(record)) {
    if (record.name.View().find(searchText) == std::string_view::npos) continue;
    const std::optional<CandidateLine> line = scan.Candidate(record);
    // The first matching record without a result ends the whole scan after one key. Lines already
    // gathered on the unfinished page can no longer be picked.
    if (!line) {
      screen.SetTextAttr(attr.FieldAttr);
      WriteAt(kit, 2, 11, scan.text.Slot(text_slot::kScanOutside));
      ReadKeyCode(kit.Pc());
      return;
    }
    page.lines[page.count] = *line;
    scan.DrawLine(page.count, false);
    // The 22nd line makes the page full and starts the selection; until then the loop goes on
    // reading. As count returns to 0 after the blank, the index used above stays below 22.
    if (++page.count < kPageLines) continue;
    const KeyCode key = scan.Select(materialPicked);
    if (key == KeyEnter) return;
    if (key == KeyEsc) {
      SetWindowKind(kit, 1);
      return;
    }
    page.count = 0;
    screen.SetTextAttr(attr.NormalAttr);
    screen.ClrScr();
  }

  SetWindowKind(kit, 1);
  // Zero means that nothing matched, or that a full page was left with the blank and no further
  // match followed.
  if (page.count == 0) {
    screen.SetTextAttr(attr.NormalAttr);
    WriteAt(kit, 25, 10, scan.text.Slot(text_slot::kScanNoneFound));
    ShowStatus(kit, scan.text.Slot(text_slot::kScanEndKeys) + scan.context);
    ReadKeyCode(kit.Pc());
    return;
  }
  ShowStatus(kit, scan.text.Slot(text_slot::kScanLastKeys) + scan.context);
  // Lines are drawn at rows counted within the list window, so it must be set again after the
  // status line has been written.
  SetWindowKind(kit, 2);
  // The key is not looked at: on the last page Enter, Esc and the blank all end the scan.
  scan.Select(materialPicked);
}

}  // namespace

void ScanMaterials(ScreenKit& kit, const LangText& text, MaterialDatabases& databases, WeldSetup& setup,
                   MaterialRole role, bool& materialPicked) {
  TextScreen& screen = kit.Screen();
  const std::string rememberedStatus = kit.LastStatus();
  const std::uint8_t rememberedAttr = screen.TextAttr();
  SaveScreen(kit, 1);
  HideCursor(kit);

  if (const std::optional<std::string> searchText = AskSearchText(kit, text)) {
    Scan scan{kit, text, kit.Attributes(), setup, role, ContextText(text, setup, role), CandidateJoint(setup, role),
              {}};
    RunScan(scan, databases, *searchText, materialPicked);
  }

  // RunScan can return with the list window still set, for instance after a pick on a full page,
  // so the window is set back here before the screen is restored.
  SetWindowKind(kit, 1);
  ShowStatus(kit, rememberedStatus);
  RestoreScreen(kit, 1);
  screen.SetTextAttr(rememberedAttr);
  ShowCursor(kit);
}

}  // namespace dlx
