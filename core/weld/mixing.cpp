/*
 * Points and contents go through the same two steps: the base materials mix first, then that
 * mixture is blended into the filler. Because both steps are linear, A ends up with the weight (1
 * - shareB) * dilution, B with shareB * dilution and F with 1 - dilution.
 */
#include "core/weld/mixing.h"

#include "core/materials/real48.h"

namespace dlx {

namespace {

// The difference first, then the product, then the sum.
double Mix(double from, double to, double fraction) { return (to - from) * fraction + from; }

}  // namespace

MixedPoints MixDiagramPoints(const DiagramPoint& A, const DiagramPoint& B, const DiagramPoint& F, double shareB,
                             double dilution) {
  MixedPoints m;
  m.P.x = Mix(A.x, B.x, shareB);
  m.P.y = Mix(A.y, B.y, shareB);
  // P must be complete before this step, as dilution moves from F towards P: 0 leaves W at F.
  m.W.x = Mix(F.x, m.P.x, dilution);
  m.W.y = Mix(F.y, m.P.y, dilution);
  return m;
}

Contents MixContents(const Contents& A, const Contents& B, const Contents& F, double shareB, double dilution) {
  Contents w{};
  for (std::size_t i = 0; i < kElementCount; ++i) w[i] = Mix(F[i], Mix(A[i], B[i], shareB), dilution);
  return w;
}

Composition MixComposition(const Composition& A, const Composition& B, const Composition& F, double shareB,
                           double dilution) {
  // Both mixing steps run in double, so the base mixture is not rounded to Real48 in between; only
  // the final values are.
  return ToComposition(MixContents(ToContents(A), ToContents(B), ToContents(F), shareB, dilution));
}

Composition ToComposition(const Contents& contents) {
  Composition c;
  for (std::size_t i = 0; i < kElementCount; ++i) c.values[i] = Real48::FromDouble(contents[i]);
  return c;
}

JointPoints MakeJointPoints(DiagramKind kind, const Contents& A, const Contents& B, const Contents& F, double shareB,
                            double dilution) {
  JointPoints j;
  j.A = EquivalentPoint(kind, A);
  j.B = EquivalentPoint(kind, B);
  j.F = EquivalentPoint(kind, F);
  const MixedPoints m = MixDiagramPoints(j.A, j.B, j.F, shareB, dilution);
  j.P = m.P;
  j.W = m.W;
  return j;
}

}  // namespace dlx
