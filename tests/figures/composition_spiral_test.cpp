// The spiral of eccentric circles behind every spiral of the Composizione figure.
#include <gtest/gtest.h>

#include <cmath>

#include "figures/common/SpiralConstants.hpp"
#include "figures/composition/CircleSpiral.hpp"

namespace vortema {
namespace {

using figures::CircleSpiral;
using figures::kDegToRad;
using figures::SpiralCircle;

double Distance(figures::Point a, figures::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(CircleSpiral, EachCircleReachesRhoAndKRhoFromItsSource) {
  struct Case {
    double r, adeg, k, hx, vy;
  };
  const Case cases[] = {
      {40, 20, 0.6, 1, 1},     {40, 20, 0.6, -1, 1}, {40, 20, 0.6, 1, -1},
      {7.5, 45, 0.13, -1, -1}, {200, 1, 0.98, 1, 1}, {12, 51.8, 0.0005, 1, 1},
  };
  const figures::Point source{300, 200};
  for (const Case& c : cases) {
    const CircleSpiral spiral(source.x, source.y, c.r, c.adeg * kDegToRad, c.k, c.hx, c.vy);
    const double dr = c.r * (1 - std::cos(c.adeg * kDegToRad)) / std::cos(c.adeg * kDegToRad);
    for (double n : {0.0, 1.0, 2.0, 7.0, 40.0}) {
      const SpiralCircle s = spiral.At(n);
      EXPECT_DOUBLE_EQ(s.rho, c.r + n * dr) << c.adeg << " n " << n;
      const double d = Distance(s.centre, source);
      EXPECT_NEAR(d + s.radius, s.rho, 1e-9 * s.rho) << c.adeg << " n " << n;
      EXPECT_NEAR(s.radius - d, c.k * s.rho, 1e-9 * s.rho) << c.adeg << " n " << n;
      // The centre lies in the direction theta, mirrored as hx and vy say.
      if (s.offset > 0 && n > 0) {
        EXPECT_NEAR((s.centre.x - source.x) / s.offset, c.hx * std::cos(s.theta), 1e-12);
        EXPECT_NEAR((source.y - s.centre.y) / s.offset, c.vy * std::sin(s.theta), 1e-12);
      }
    }
  }
}

TEST(CircleSpiral, BaseLiesOnTheHorizontalAndStepOneAtTheConstructionAngle) {
  for (double adeg : {0.5, 10.0, 30.0, 51.8}) {
    const double a = adeg * kDegToRad;
    const CircleSpiral right(100, 50, 30, a, 0.4, 1, 1);
    const SpiralCircle base = right.Base();
    EXPECT_EQ(base.rho, 30.0);
    EXPECT_EQ(base.theta, 0.0);
    EXPECT_EQ(base.radius, (30 + 0.4 * 30) / 2);
    EXPECT_EQ(base.centre.y, 50.0);
    EXPECT_EQ(base.centre.x, 100 + (30 - base.radius));
    EXPECT_EQ(CircleSpiral(100, 50, 30, a, 0.4, -1, 1).Base().centre.x, 100 - (30 - base.radius));
    EXPECT_NEAR(right.Step(1).theta, a, 1e-9 * a) << adeg;
    // The reach grows logarithmically with the angle: the angle of step n is ln(rho / r) / Q.
    const double Q = std::log(1 / std::cos(a)) / a;
    EXPECT_NEAR(right.Step(10).theta, std::log(right.Step(10).rho / 30) / Q, 1e-9) << adeg;
  }
}

TEST(CircleSpiral, DegenerateValuesGiveCirclesWithoutAPlace) {
  // A base radius of 0 has no logarithm; an angle of 0 no growth: the steps' angles are not
  // numbers, and so are their centres (the canvas draws nothing for them).
  for (const CircleSpiral& s :
       {CircleSpiral(0, 0, 0, 0.3, 0.5, 1, 1), CircleSpiral(0, 0, 10, 0.0, 1.0, 1, 1),
        CircleSpiral(0, 0, -10, 0.3, 0.5, 1, 1)}) {
    EXPECT_FALSE(std::isfinite(s.Step(1).centre.x));
    EXPECT_FALSE(std::isfinite(s.Step(1).centre.y));
  }
}

}  // namespace
}  // namespace vortema
