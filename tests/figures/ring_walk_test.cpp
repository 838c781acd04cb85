// The ring walk: rings R sqrt(n) with a one-degree spiral between them, doubled and thinned out
// once their spacing falls below the critical one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "figures/common/RingWalk.hpp"

namespace vortema::figures {
namespace {

std::vector<RingWalk::Step> Rings(RingWalk walk, int count) {
  std::vector<RingWalk::Step> rings;
  for (int guard = 0; guard < 1000000 && static_cast<int>(rings.size()) < count; ++guard) {
    const RingWalk::Step s = walk.Advance();
    if (s.ring) rings.push_back(s);
  }
  return rings;
}

TEST(RingWalk, RingsAtRootsOfTheIndexWithTheSpiralBetween) {
  const double R = 100, pitch = 0.5273930867 * R;
  RingWalk walk(R, pitch, 0, 1);
  // The spiral turns one degree a step, growing by pitch a radian, up to the first ring R sqrt 2.
  int points = 0;
  RingWalk::Step s = walk.Advance();
  for (; !s.ring; s = walk.Advance()) {
    ++points;
    EXPECT_NEAR(s.radius, R + points * pitch * kDegToRad, 1e-9);
  }
  EXPECT_EQ(points, 45);  // sqrt 2 R is reached at 45 degrees: the next step is the ring
  EXPECT_DOUBLE_EQ(s.radius, std::sqrt(2.0) * R);
  EXPECT_NEAR(s.DE, 0.414214, 5e-7);
  EXPECT_EQ(s.index, 2);
  EXPECT_FALSE(s.doubled);
  const auto rings = Rings(walk, 3);
  for (std::size_t i = 0; i < rings.size(); ++i) {
    EXPECT_DOUBLE_EQ(rings[i].radius, std::sqrt(3.0 + static_cast<double>(i)) * R);
  }
}

TEST(RingWalk, BelowTheCriticalSpacingRingsAreDoubledAndTheIndexStepGrows) {
  // Spacings over R: sqrt2-1 = 0.414, sqrt3-sqrt2 = 0.318, 2-sqrt3 = 0.268 (below 0.3: doubled,
  // and the index step grows from 1 to 1.5), sqrt5.5-2 = 0.345, sqrt7-sqrt5.5 = 0.301.
  const auto rings = Rings(RingWalk(10, 5, 0.3, 2), 5);
  ASSERT_EQ(rings.size(), 5u);
  const bool doubled[] = {false, false, true, false, false};
  const double index[] = {2, 3, 4, 5.5, 7};
  for (std::size_t i = 0; i < rings.size(); ++i) {
    EXPECT_EQ(rings[i].doubled, doubled[i]) << i;
    EXPECT_DOUBLE_EQ(rings[i].index, index[i]) << i;
    EXPECT_DOUBLE_EQ(rings[i].radius, std::sqrt(index[i]) * 10) << i;
  }
}

TEST(RingWalk, GoingStraightToTheNextRing) {
  RingWalk walk(10, 5, 0, 1);
  const RingWalk::Step s = walk.Advance(true);
  EXPECT_TRUE(s.ring);
  EXPECT_DOUBLE_EQ(s.radius, std::sqrt(2.0) * 10);
  EXPECT_DOUBLE_EQ(walk.SpiralRadius(), std::sqrt(2.0) * 10);
}

}  // namespace
}  // namespace vortema::figures
