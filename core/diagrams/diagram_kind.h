#pragma once
// The three constitution diagrams. It lives with the geometry, the lowest layer that needs
// it, so that the weld computation above can select formulas and tables by the same value.

namespace dlx {

enum class DiagramKind { Classic, DeLong, Wrc1992 };

}  // namespace dlx
