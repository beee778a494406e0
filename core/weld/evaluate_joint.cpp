#include "core/weld/evaluate_joint.h"

#include "core/weld/classification_text.h"
#include "core/weld/mixing.h"
#include "core/text/number_text.h"

namespace dlx {

namespace {

constexpr int kNoZoneSlot = 226;  // also the text for a point in the central hexagon
constexpr int kPercentSignSlot = 243;
constexpr int kNoValueSlot = 244;
constexpr int kDeLongOpenBand = 9;

JointPoints PointsIn(DiagramKind kind, const JointContents& m, const WeldSetup& s) {
  return MakeJointPoints(kind, m.A, m.B, m.F, s.shareB, s.dilution);
}

std::string ZoneDescription(const JointEvaluation& e, const LangText& text) {
  if (e.inHexagon) return text.Slot(kNoZoneSlot);
  std::string zones = ZoneText(e.zones, text);
  return zones.empty() ? text.Slot(kNoZoneSlot) : zones;
}

void SetDeLongTexts(const DeLongFerriteResult& d, const LangText& text, WeldResult& result) {
  if (d.band == 0) {
    result.deLongFnText = text.Slot(kNoValueSlot);
    result.deLongPercentText = text.Slot(kNoValueSlot);
    return;
  }
  result.deLongFnText = FormatFixed(d.fn, {.decimals = 1});
  std::string percent = d.band == kDeLongOpenBand ? std::string("> 13.8") : FormatFixed(d.percent, {.decimals = 1});
  AppendCut(percent, text.Slot(kPercentSignSlot));
  result.deLongPercentText = percent;
}

}  // namespace

JointContents ContentsOf(const WeldSetup& setup) {
  return {ToContents(setup.baseA.composition), ToContents(setup.baseB.composition),
          ToContents(setup.filler.composition)};
}

JointEvaluation EvaluateJoint(const WeldSetup& setup, const LangText& text, WeldResult& result) {
  return EvaluateJoint(setup, ContentsOf(setup), text, result);
}

JointEvaluation EvaluateJoint(const WeldSetup& setup, const JointContents& m, const LangText& text,
                              WeldResult& result) {
  result.phaseText.clear();
  result.zoneText.clear();
  result.joint = {setup.baseA.composition, setup.baseB.composition, setup.filler.composition, setup.shareB,
                  setup.dilution};

  JointEvaluation e;
  e.classicPoints = PointsIn(DiagramKind::Classic, m, setup);
  const DiagramPoint& w = e.classicPoints.W;
  e.phaseField = ClassicPhaseField(w.x, w.y);
  if (e.Outside()) return e;

  e.classicFerrite = ClassicFerritePercent(w.x, w.y);
  e.inHexagon = InClassicHexagon(w.x, w.y);
  e.zones = ClassicZones(w.x, w.y);
  const std::string phaseText = PhaseText(e.phaseField, e.classicFerrite, text);
  const std::string zoneText = ZoneDescription(e, text);

  result.weldComposition = ToComposition(MixContents(m.A, m.B, m.F, setup.shareB, setup.dilution));

  result.deLongPoints = PointsIn(DiagramKind::DeLong, m, setup);
  e.deLong = DeLongFerrite(result.deLongPoints.W.x, result.deLongPoints.W.y);
  SetDeLongTexts(e.deLong, text, result);

  result.wrcPoints = PointsIn(DiagramKind::Wrc1992, m, setup);
  e.wrc = Wrc1992FerriteNumber(result.wrcPoints.W.x, result.wrcPoints.W.y);
  result.wrcFnText = e.wrc.band == 0 ? text.Slot(kNoValueSlot) : FormatFixed(e.wrc.fn, {.decimals = 1});

  result.phaseText = phaseText;
  result.zoneText = zoneText;
  return e;
}

}  // namespace dlx
