/*
 * Each filler is evaluated in the setup's filler place, then given a ferrite value, a distance
 * from the target and a verdict. That order matters, because the distance needs the ferrite value
 * and the verdict reads both the texts and the ferrite value. Sorting comes last and moves whole
 * entries, so index is the way back to the caller's list.
 */
#include "core/weld/filler_ranking.h"

#include <algorithm>
#include <limits>

#include "core/weld/candidate_joint.h"
#include "core/weld/diagram_table.h"

namespace dlx {
namespace {

double DistanceFrom(double value, FerriteRange range) {
  if (value < range.low) return range.low - value;
  if (value > range.high) return value - range.high;
  return 0.0;
}

// The first reason that applies wins: a filler in a zone that also lacks a ferrite value is
// reported as in the zone.
RankVerdict VerdictOf(const RankedFiller& f) {
  if (f.result.Outside()) return RankVerdict::kOutsideClassic;
  if (!StandsOut(f.result, f.texts)) return RankVerdict::kInZone;
  if (!f.ferrite) return RankVerdict::kNoFerriteValue;
  return RankVerdict::kGood;
}

// Good before the rest, then by distance, a missing ferrite value last.
bool RanksBefore(const RankedFiller& a, const RankedFiller& b) {
  const auto key = [](const RankedFiller& f) {
    // A missing value leaves distance at 0, which would rank it nearest of its group; infinity
    // puts it last instead.
    const double far = std::numeric_limits<double>::infinity();
    return std::pair(f.verdict != RankVerdict::kGood, f.ferrite ? f.distance : far);
  };
  return key(a) < key(b);
}

}  // namespace

std::optional<double> FerriteValue(const WeldResult& result, DiagramKind kind) {
  const FerriteReading& reading = result.Ferrite(kind);
  if (reading.band == 0) return std::nullopt;
  return FactsOf(kind).readsFn ? reading.fn : reading.percent;
}

std::vector<RankedFiller> RankFillers(const WeldSetup& setup, std::span<const Composition> fillers,
                                      const LangText& text, DiagramKind kind, FerriteRange target) {
  CandidateJoint joint(setup, MaterialRole::kFiller);
  std::vector<RankedFiller> ranked(fillers.size());
  for (std::size_t i = 0; i < fillers.size(); ++i) {
    RankedFiller& f = ranked[i];
    f.index = i;
    f.result = joint.With(fillers[i]);
    f.texts = ResultTextsOf(f.result, text);
    if (!f.result.Outside()) f.ferrite = FerriteValue(f.result, kind);
    if (f.ferrite) f.distance = DistanceFrom(*f.ferrite, target);
    f.verdict = VerdictOf(f);
  }
  std::stable_sort(ranked.begin(), ranked.end(), RanksBefore);
  return ranked;
}

}  // namespace dlx
