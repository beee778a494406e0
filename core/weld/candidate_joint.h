#pragma once
// A joint with one member replaced by candidate after candidate: the material scan's and the
// filler ranking's evaluation. The other members are converted once.

#include "core/materials/composition.h"
#include "core/materials/material_table.h"
#include "core/text/lang_text.h"
#include "core/weld/evaluate_joint.h"
#include "core/weld/result_texts.h"
#include "core/weld/weld_setup.h"

namespace dlx {

class CandidateJoint {
 public:
  CandidateJoint(const WeldSetup& setup, MaterialRole role);

  // The evaluation with `composition` in the member's place.
  WeldResult With(const Composition& composition);

 private:
  WeldSetup setup_;
  JointContents contents_;
  MaterialRole role_;
};

// The weld metal that the scan makes stand out: in the classic diagram, in no hatched zone
// that has a name, or in the central hexagon.
inline bool StandsOut(const WeldResult& result, const ResultTexts& texts) { return !result.Outside() && texts.noZone; }

}  // namespace dlx
