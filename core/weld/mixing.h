#pragma once
// The two-stage linear mixture: A and B mix at shareB into P, P dilutes into F at dilution.
// Ratios outside 0 to 1 are not refused here; they extrapolate along the same lines.

#include "core/diagrams/diagram_kind.h"
#include "core/weld/equivalents.h"
#include "core/weld/weld_setup.h"

namespace dlx {

struct MixedPoints {
  DiagramPoint P;
  DiagramPoint W;
};

MixedPoints MixDiagramPoints(const DiagramPoint& A, const DiagramPoint& B, const DiagramPoint& F, double shareB,
                             double dilution);

Contents MixContents(const Contents& A, const Contents& B, const Contents& F, double shareB, double dilution);

// Each value stored through Real48, the format every composition is held in.
Composition ToComposition(const Contents& contents);

// The weld-metal composition; every mixed value is stored back through Real48.
Composition MixComposition(const Composition& A, const Composition& B, const Composition& F, double shareB,
                           double dilution);

// A, B and F from the diagram's equivalents of the three contents, P and W mixed from them.
JointPoints MakeJointPoints(DiagramKind kind, const Contents& A, const Contents& B, const Contents& F, double shareB,
                            double dilution);

}  // namespace dlx
