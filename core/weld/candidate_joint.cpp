/*
 * Evaluates a joint again for each candidate, overwriting one member in its own copy of the setup.
 */
#include "core/weld/candidate_joint.h"

namespace dlx {

CandidateJoint::CandidateJoint(const WeldSetup& setup, MaterialRole role)
    : setup_(setup), contents_(ContentsOf(setup)), role_(role) {}

WeldResult CandidateJoint::With(const Composition& composition) {
  // Both copies must change together, because EvaluateJoint is given the setup and the converted
  // contents.
  SlotFor(setup_, role_).composition = composition;
  Contents& member = role_ == MaterialRole::kBaseA   ? contents_.A
                     : role_ == MaterialRole::kBaseB ? contents_.B
                                                     : contents_.F;
  member = ToContents(composition);
  return EvaluateJoint(setup_, contents_);
}

}  // namespace dlx
