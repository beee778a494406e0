#pragma once
// Whether a decoded hard copy shows exactly the screen's printed area: the dots of rows 0 to
// ymax and columns 0 to MaxX, and nothing elsewhere on the paper.

#include <string>

#include "print/fake_screen.h"
#include "print/prn_decode.h"

namespace dlx::testing_support {

// Empty when they agree; otherwise the number of wrong dots and the first of them.
inline std::string DotsDifferingFromScreen(const DotPicture& picture, const FakeScreen& screen, int ymax) {
  int wrong = 0;
  std::string first;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const bool expected = x <= screen.GetMaxX() && y <= ymax && screen.IsDot(x, y);
      if (picture.Dot(x, y) == expected) continue;
      // Appended: a literal + std::string trips GCC 12's false -Wrestrict at -O3 (bug 105329).
      if (wrong++ == 0) {
        first = std::string("(").append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
      }
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " dots differ, the first at " + first;
}

}  // namespace dlx::testing_support
