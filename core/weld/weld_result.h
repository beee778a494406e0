#pragma once
// The record of the last evaluation, read by the diagram screens and by printing.

#include <string>

#include "core/materials/composition.h"
#include "core/weld/weld_setup.h"

namespace dlx {

struct EvaluatedJoint {
  Composition baseA;
  Composition baseB;
  Composition filler;
  double shareB = 0.0;
  double dilution = 0.0;
};

struct WeldResult {
  EvaluatedJoint joint;
  Composition weldComposition;
  JointPoints deLongPoints;
  JointPoints wrcPoints;
  std::string phaseText;  // each text up to 80 characters, exactly as shown and printed
  std::string zoneText;
  std::string deLongFnText;
  std::string deLongPercentText;
  std::string wrcFnText;
};

}  // namespace dlx
