#include "screens/weld/result_panels.h"

#include <string>

#include "core/text/columns.h"
#include "core/text/text_slots.h"
#include "core/weld/diagram_table.h"
#include "screens/weld/screen_text.h"

namespace dlx {

namespace {

constexpr int kPanelTopRow = 6;
constexpr int kRightPanelColumn = 41;
// The inner right edges of the panels: nothing written into a panel crosses its frame.
constexpr int kLeftInnerEdge = 39;
constexpr int kRightInnerEdge = 78;
constexpr int kBottomInnerEdge = 78;

constexpr int kSplitRow1Length = 31;  // a text up to this long keeps to its first row
constexpr std::size_t kSplitCut = 32;
constexpr std::size_t kTableNameWidth = 15;

constexpr std::uint8_t kTeeLeft = 195, kLine = 196, kTeeRight = 180;

struct Panel {
  ScreenKit& kit;
  const TextAttributes& attr;

  void Title(int column, int line, std::string_view s, int lastColumn) const {
    WriteCut(kit, attr.PanelTitleAttr, column, line, s, lastColumn);
  }
  void Label(int column, int line, std::string_view s, int lastColumn) const {
    WriteCut(kit, attr.PanelAttr, column, line, s, lastColumn);
  }
  // A label and the value that follows it directly.
  void LabelValue(int column, int line, std::string_view label, std::string_view value, int lastColumn) const {
    Label(column, line, label, lastColumn);
    Title(column + static_cast<int>(label.size()), line, value, lastColumn);
  }
  // A text on one row, or on two when longer than 31 characters: 32 on the first.
  void SplitValue(int column, int line, std::string_view value, int lastColumn) const {
    if (static_cast<int>(value.size()) <= kSplitRow1Length) {
      Title(column, line, value, lastColumn);
      return;
    }
    Title(column, line, value.substr(0, kSplitCut), lastColumn);
    Title(column, line + 1, value.substr(kSplitCut), lastColumn);
  }
};

std::string Divider() {
  std::string d(1, static_cast<char>(kTeeLeft));
  d.append(37, static_cast<char>(kLine));
  d.push_back(static_cast<char>(kTeeRight));
  return d;
}

// The label slot of each line a diagram shows, and whether its text goes on the rows under
// the label (split over two) rather than after it.
struct ShownLine {
  int labelSlot;
  bool under;
};
ShownLine ShownLineOf(ShownValue value) {
  switch (value) {
    case ShownValue::kPhaseField: return {text_slot::kPanelPhase, true};
    case ShownValue::kZones: return {text_slot::kPanelZones, true};
    case ShownValue::kFn: return {text_slot::kPanelFn, false};
    case ShownValue::kPercent: break;
  }
  return {text_slot::kPanelFerritePercent, false};
}

// The block of a diagram: its title (under a divider when it does not open its panel), then
// a line for each value it shows, those under their label taking three rows, the others two.
void DrawDiagramBlock(const Panel& p, const LangText& text, const DiagramFacts& facts, const ResultTexts& t) {
  const PanelPlace at = facts.panel;
  const int lastColumn = at.column < kRightPanelColumn ? kLeftInnerEdge : kRightInnerEdge;
  if (at.row > kPanelTopRow) p.Title(at.column - 1, at.row, Divider(), lastColumn + 1);
  p.Title(at.column, at.row, text.Slot(facts.titleSlot), lastColumn);
  int row = at.row + 1;
  for (const ShownValue value : facts.shown) {
    const ShownLine line = ShownLineOf(value);
    const std::string& shown = t.Text(facts.kind, value);
    if (line.under) {
      p.Label(at.column + 1, row, text.Slot(line.labelSlot), lastColumn);
      p.SplitValue(at.column + 1, row + 1, shown, lastColumn);
      row += 3;
    } else {
      p.LabelValue(at.column + 1, row, text.Slot(line.labelSlot), shown, lastColumn);
      row += 2;
    }
  }
}

void PittingRow(const Panel& p, int line, std::string_view name, const PittingIndices& indices) {
  // Joint names can be longer than a material's (a name kept from DILUMIX.DFT); the
  // table keeps to a material name's 15 characters so that the indices stay in view.
  p.Label(43, line, RightAligned(FirstChars(name, kTableNameWidth), kTableNameWidth), kRightInnerEdge);
  p.Title(43 + static_cast<int>(kTableNameWidth), line, PittingPair(indices), kRightInnerEdge);
}

// Under the diagrams of the right panel.
void DrawPittingBlock(const Panel& p, const LangText& text, const WeldSetup& s, const WeldResult& r) {
  p.Title(41, 10, Divider(), kRightInnerEdge + 1);
  p.Title(42, 10, text.Slot(text_slot::kPanelPitting), kRightInnerEdge);
  p.Label(43, 11, text.Slot(text_slot::kPanelPittingHeading), kRightInnerEdge);
  PittingRow(p, 12, s.baseA.name, r.Pitting(Member::kA));
  PittingRow(p, 13, s.baseB.name, r.Pitting(Member::kB));
  PittingRow(p, 14, s.filler.name, r.Pitting(Member::kF));
  PittingRow(p, 15, text.Slot(text_slot::kWeldMetal), r.Pitting(Member::kWeld));
}

void DrawBottomPanel(const Panel& p, const LangText& text, const WeldResult& r) {
  p.Title(3, 17, text.Slot(text_slot::kPanelWeldMetal), kBottomInnerEdge);
  p.Label(4, 19, CompositionHeadings(text), kBottomInnerEdge);
  p.Title(4, 20, CompositionContents(r.weldComposition), kBottomInnerEdge);
  // The equivalents of each diagram at the end of the row and under it.
  for (const DiagramKind kind : kDiagramKinds) {
    p.Title(58, 20 + static_cast<int>(IndexOf(kind)), EquivalentPair(r.Equivalents(kind, Member::kWeld)),
            kBottomInnerEdge);
  }
}

void DrawLayerTitle(const Panel& p, const LangText& text, int layer) {
  const std::string title = " " + text.Slot(text_slot::kLayer) + std::to_string(layer + 1) + " ";
  p.Title(39 - static_cast<int>(title.size() / 2), 5, title, kScreenColumns);
}

}  // namespace

void DrawResultPanels(ScreenKit& kit, const LangText& text, int layer, const WeldSetup& setup, const WeldResult& result,
                      const ResultTexts& texts) {
  const TextAttributes& a = kit.Attributes();
  DrawFrame(kit, 2, 6, 40, 16, a.PanelTitleAttr);
  DrawFrame(kit, 41, 6, 79, 16, a.PanelTitleAttr);
  DrawFrame(kit, 2, 17, 79, 23, a.PanelTitleAttr);
  const Panel p{kit, a};
  for (const DiagramFacts& facts : kDiagrams.items) DrawDiagramBlock(p, text, facts, texts);
  DrawPittingBlock(p, text, setup, result);
  DrawBottomPanel(p, text, result);
  if (layer > 0) DrawLayerTitle(p, text, layer);
}

}  // namespace dlx
