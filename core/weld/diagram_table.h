#pragma once
// Each constitution diagram in one row: the pair of equivalents its points are made of, what
// it reads at the weld point, and the names and text slots its results are shown under. The
// front ends loop over this table; the drawing of each diagram is the row of the diagram
// screens' table (screens/diagrams/diagram_drawings.h), its window that of the geometry
// below, which the plot frame is laid out by (core/diagrams/diagram_windows.h).

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "core/diagrams/delong_tables.h"
#include "core/diagrams/diagram_geometry.h"
#include "core/diagrams/diagram_kind.h"
#include "core/diagrams/wrc_tables.h"
#include "core/text/text_slots.h"
#include "core/weld/classification.h"
#include "core/weld/equivalents.h"

namespace dlx {

// A line of the result screen and the report about the weld metal in a diagram.
enum class ShownValue { kPhaseField, kZones, kFn, kPercent };

// Where a diagram's block of lines starts on the result screen: its title.
struct PanelPlace {
  int column = 0;
  int row = 0;
};

using EquivalentFormula = double (*)(const Contents&);

// The iso-FN lines that bound a ferrite-number diagram's readings: where a weld point inside
// the window with no reading stands. DeLong's austenite lies above its boundary line too,
// below which austenite and martensite meet.
struct FnBounds {
  DiagramSegment zeroFn;
  DiagramSegment highestFn;
  const DiagramSegment* austeniteAbove = nullptr;
};
inline constexpr FnBounds kDeLongFnBounds = {DeLongLinePoints[1], DeLongLinePoints.back(), &DeLongLinePoints[0]};
inline constexpr FnBounds kWrcFnBounds = {WrcLinePoints[3], WrcLinePoints.back(), nullptr};

struct DiagramFacts {
  DiagramKind kind = DiagramKind::kClassic;
  // dlx_calc's names: of its points and equivalents (CSV columns and JSON keys start with
  // it), of its ferrite reading, and in --diagram and the picture files.
  std::string_view key;
  std::string_view readingKey;
  std::string_view name;
  std::string_view rankedValue;  // what a ranking by this diagram ranks by, in words
  EquivalentFormula crEq = nullptr;
  EquivalentFormula niEq = nullptr;
  FerriteReading (*read)(double x, double y) = nullptr;
  bool readsFn = false;  // else the reading is a ferrite per cent
  bool readsPercent = false;
  int percentBands = 0;                // the bands with a per cent; beyond them the scale has ended
  std::string_view beyondPercentText;  // the per cent shown there
  std::span<const ShownValue> shown;
  const FnBounds* fnBounds = nullptr;  // none where the phase field is read everywhere inside
  int titleSlot = 0;                   // the result screen's block and the report's row of equivalents
  int reportHeadingSlot = 0;           // the report's block
  PanelPlace panel;
};

inline constexpr std::array<ShownValue, 2> kStructureShown = {ShownValue::kPhaseField, ShownValue::kZones};
inline constexpr std::array<ShownValue, 2> kFnAndPercentShown = {ShownValue::kFn, ShownValue::kPercent};
inline constexpr std::array<ShownValue, 1> kFnShown = {ShownValue::kFn};

// clang-format off
inline constexpr PerDiagram<DiagramFacts> kDiagrams = {{{
    {.kind = DiagramKind::kClassic, .key = "classic", .readingKey = "classicFerrite", .name = "classic",
     .rankedValue = "classic ferrite %",
     .crEq = ClassicCrEq, .niEq = ClassicNiEq, .read = ClassicFerritePercent,
     .readsFn = false, .readsPercent = true, .percentBands = 6, .beyondPercentText = "",
     .shown = kStructureShown, .fnBounds = nullptr, .titleSlot = text_slot::kPanelClassic,
     .reportHeadingSlot = text_slot::kReportClassic, .panel = {3, 6}},
    {.kind = DiagramKind::kDeLong, .key = "deLong", .readingKey = "deLong", .name = "delong",
     .rankedValue = "DeLong FN",
     .crEq = DeLongCrEq, .niEq = DeLongNiEq, .read = DeLongFerrite,
     .readsFn = true, .readsPercent = true, .percentBands = 8, .beyondPercentText = "> 13.8",
     .shown = kFnAndPercentShown, .fnBounds = &kDeLongFnBounds, .titleSlot = text_slot::kPanelDeLong,
     .reportHeadingSlot = text_slot::kReportDeLong, .panel = {42, 6}},
    {.kind = DiagramKind::kWrc1992, .key = "wrc", .readingKey = "wrc", .name = "wrc",
     .rankedValue = "WRC-1992 FN",
     .crEq = Wrc1992CrEq, .niEq = Wrc1992NiEq, .read = Wrc1992FerriteNumber,
     .readsFn = true, .readsPercent = false, .percentBands = 0, .beyondPercentText = "",
     .shown = kFnShown, .fnBounds = &kWrcFnBounds, .titleSlot = text_slot::kPanelWrc,
     .reportHeadingSlot = text_slot::kReportWrc, .panel = {3, 13}},
}}};
// clang-format on
static_assert(
    [] {
      for (const DiagramKind kind : kDiagramKinds) {
        if (kDiagrams[kind].kind != kind) return false;
      }
      return true;
    }(),
    "the rows in the order of DiagramKind");

constexpr const DiagramFacts& FactsOf(DiagramKind kind) { return kDiagrams[kind]; }

constexpr bool Shows(const DiagramFacts& facts, ShownValue value) {
  return std::find(facts.shown.begin(), facts.shown.end(), value) != facts.shown.end();
}

// A diagram shows only values it reads, and has a per cent scale where it reads a per cent.
static_assert(
    [] {
      for (const DiagramFacts& f : kDiagrams.items) {
        if (Shows(f, ShownValue::kFn) && !f.readsFn) return false;
        if (Shows(f, ShownValue::kPercent) && !f.readsPercent) return false;
        if (f.readsPercent != (f.percentBands > 0)) return false;
      }
      return true;
    }(),
    "every value shown is read");

// The order the result screen shows the diagrams in: its left panel from the top, then its
// right; dlx_calc's lines follow it.
inline constexpr std::array<DiagramKind, kDiagramCount> kScreenOrder = [] {
  std::array<DiagramKind, kDiagramCount> order = kDiagramKinds;
  std::sort(order.begin(), order.end(), [](DiagramKind a, DiagramKind b) {
    const PanelPlace& p = FactsOf(a).panel;
    const PanelPlace& q = FactsOf(b).panel;
    return p.column != q.column ? p.column < q.column : p.row < q.row;
  });
  return order;
}();

}  // namespace dlx
