#include "weld/result_screen.h"

#include <gtest/gtest.h>

#include <iostream>

#include "weld/screens_test_support.h"

namespace dlx {
namespace {

using namespace testing_support;

Composition Steel(double c, double si, double mn, double cr, double ni, double mo, double nb, double nPpm, double cu) {
  Composition x;
  x.Set(Element::C, c);
  x.Set(Element::Si, si);
  x.Set(Element::Mn, mn);
  x.Set(Element::Cr, cr);
  x.Set(Element::Ni, ni);
  x.Set(Element::Mo, mo);
  x.Set(Element::Nb, nb);
  x.Set(Element::N, nPpm);
  x.Set(Element::Cu, cu);
  return x;
}

class ResultScreenTest : public WeldScreenTest {
 protected:
  ResultScreenTest() {
    setup_.baseA = {"1.4301", Steel(0.04, 0.5, 1.4, 18.2, 8.6, 0, 0, 500, 0.3)};
    setup_.baseB = {"S235JR", Steel(0.17, 0.2, 1.2, 0.1, 0.1, 0, 0, 80, 0.2)};
    setup_.filler = {"1.4332", Steel(0.02, 0.8, 1.5, 23.5, 12.5, 0.1, 0, 700, 0.1)};
    Databases({}, {});
  }
  WeldSetup setup_;
  WeldResult result_;
  ResultScreenActions actions_;
};

TEST_F(ResultScreenTest, Dump) {
  DrawForm();
  std::string seen;
  pc_.SetKeyWaitHook([&](const TextScreen& s) { seen = ScreenText(s) + AttrGrid(s, kLegend); });
  EXPECT_FALSE(ShowWeldResult(kit_, text_, *databases_, 1, setup_, result_, actions_));
  std::cout << seen;
}

}  // namespace
}  // namespace dlx
