#pragma once
// The ten stored contents of a material: per cent by mass, except N in ppm; Spare is carried
// along but never shown, entered or used in a formula.

#include <array>
#include <cstddef>
#include <string_view>

#include "core/materials/real48.h"

namespace dlx {

enum class Element : std::size_t { kC, kSi, kMn, kCr, kNi, kMo, kNb, kN, kCu, kSpare };

inline constexpr std::size_t kElementCount = 10;

inline constexpr std::array<std::string_view, kElementCount> kElementNames = {"C",  "Si", "Mn", "Cr", "Ni",
                                                                              "Mo", "Nb", "N",  "Cu", "Spare"};

struct Composition {
  std::array<Real48, kElementCount> values{};

  double Get(Element e) const { return values[static_cast<std::size_t>(e)].ToDouble(); }
  // Stores through Real48; an unrepresentable value is the fatal floating point overflow.
  void Set(Element e, double value) { values[static_cast<std::size_t>(e)] = Real48::FromDouble(value); }

  friend bool operator==(const Composition&, const Composition&) = default;
};

}  // namespace dlx
