#pragma once
// The constitution diagrams. It lives with the geometry, the lowest layer that needs it, so
// that the weld computation above can select formulas and tables by the same value.

#include <array>
#include <cstddef>

namespace dlx {

enum class DiagramKind { kClassic, kDeLong, kWrc1992 };

inline constexpr std::array<DiagramKind, 3> kDiagramKinds = {DiagramKind::kClassic, DiagramKind::kDeLong,
                                                             DiagramKind::kWrc1992};
inline constexpr std::size_t kDiagramCount = kDiagramKinds.size();

constexpr std::size_t IndexOf(DiagramKind kind) { return static_cast<std::size_t>(kind); }

// One value for each diagram, indexed by the diagram.
template <typename T>
struct PerDiagram {
  std::array<T, kDiagramCount> items{};

  constexpr T& operator[](DiagramKind kind) { return items[IndexOf(kind)]; }
  constexpr const T& operator[](DiagramKind kind) const { return items[IndexOf(kind)]; }

  friend bool operator==(const PerDiagram&, const PerDiagram&) = default;
};

}  // namespace dlx
