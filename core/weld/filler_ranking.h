#pragma once
// The fillers of a database ranked for a joint: which of them gives weld metal in the classic
// diagram, outside every hatched zone, with a ferrite value nearest a target range.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/diagrams/diagram_kind.h"
#include "core/materials/composition.h"
#include "core/text/lang_text.h"
#include "core/weld/result_texts.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"

namespace dlx {

struct FerriteRange {
  double low = 3.0;
  double high = 8.0;
};

// Why a filler is not among the good ones; kGood for those that are.
enum class RankVerdict {
  kGood,
  kOutsideClassic,  // the weld point lies in no phase field of the classic diagram
  kInZone,          // in a hatched zone (ResultTexts::zoneText names it)
  kNoFerriteValue,  // outside the bands of the ranking diagram
};

struct RankedFiller {
  std::size_t index = 0;  // in the list of fillers given
  RankVerdict verdict = RankVerdict::kGood;
  std::optional<double> ferrite;  // FN where the ranking diagram reads FN, else per cent
  double distance = 0.0;          // of the ferrite value from the range, 0 inside it
  WeldResult result;
  ResultTexts texts;
};

// The ferrite value that `kind` gives the weld metal; none outside its bands.
std::optional<double> FerriteValue(const WeldResult& result, DiagramKind kind);

// Every filler in the place of the setup's filler, the good ones first by distance, then the
// others, those with a ferrite value by distance before those without; equal ones keep the
// order given (the database's, sorted by name).
std::vector<RankedFiller> RankFillers(const WeldSetup& setup, std::span<const Composition> fillers,
                                      const LangText& text, DiagramKind kind, FerriteRange target);

}  // namespace dlx
