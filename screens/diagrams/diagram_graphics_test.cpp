/*
 * Checks the colour roles at both ends of each range of highest colour numbers and just outside
 * them.
 */
#include "screens/diagrams/diagram_graphics.h"

#include <gtest/gtest.h>

namespace dlx {
namespace {

TEST(ColourRoles, ByTheHighestColourNumber) {
  struct Case {
    int maxColour;
    int label, point, line, mix;
  };
  // 14 and 2 bound the middle range; 16 and 255 lie above the last one and give zeros like 0.
  const Case cases[] = {{15, 15, 14, 15, 12}, {14, 3, 2, 3, 1}, {3, 3, 2, 3, 1},  {2, 3, 2, 3, 1},
                        {1, 1, 1, 1, 1},      {0, 0, 0, 0, 0},  {16, 0, 0, 0, 0}, {255, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxColour);
    const GraphColours roles = ColourRolesFor(c.maxColour);
    EXPECT_EQ(roles.back, 0);
    EXPECT_EQ(roles.label, c.label);
    EXPECT_EQ(roles.point, c.point);
    EXPECT_EQ(roles.line, c.line);
    EXPECT_EQ(roles.mix, c.mix);
  }
}

}  // namespace
}  // namespace dlx
