// Shapes cut by the surface's edges, up to sizes of billions of pixels, must set exactly the
// pixels the whole shape has inside the surface. Checked against the per-pixel reference and
// against the same shape drawn whole on a large surface.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "ReferenceRaster.hpp"
#include "platform/RasterMath.hpp"
#include "platform/Surface.hpp"

namespace vortema::platform {
namespace {

using testing::ReferenceEllipse;
using testing::ReferenceLine;

constexpr Colour kPenColour = kRed;
constexpr Colour kBrushColour = kGreen;

DeviceContext Painter(Surface& s, bool hollow = false) {
  DeviceContext dc(s);
  dc.SelectPen(Pen::Solid(kPenColour));
  dc.SelectBrush(hollow ? kHollowBrush : Brush{Brush::Style::Solid, kBrushColour});
  return dc;
}

// Each pixel of a window at (ox, oy) of the plane, drawn translated onto a small surface, must be
// what the reference says of that point of the plane. Returns a description of the first
// mismatch, or nothing.
std::string EllipseMismatch(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                            std::int64_t ox, std::int64_t oy, int width, int height,
                            bool hollow = false) {
  Surface s(width, height);
  DeviceContext dc = Painter(s, hollow);
  dc.Ellipse(l - ox, t - oy, r - ox, b - oy);
  const ReferenceEllipse ref{l, t, r, b};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour expected = ref.Outline(x + ox, y + oy)             ? kPenColour
                              : !hollow && ref.Inside(x + ox, y + oy) ? kBrushColour
                                                                      : kWhite;
      if (s.GetPixel(x, y) != expected) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of box (" +
               std::to_string(l) + ", " + std::to_string(t) + ")-(" + std::to_string(r) + ", " +
               std::to_string(b) + ") seen from (" + std::to_string(ox) + ", " +
               std::to_string(oy) + ")";
      }
    }
  }
  return {};
}

std::string LineMismatch(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                         std::int64_t ox, std::int64_t oy, int width, int height) {
  Surface s(width, height);
  DeviceContext dc = Painter(s);
  dc.MoveTo(x0 - ox, y0 - oy);
  dc.LineTo(x1 - ox, y1 - oy);
  const ReferenceLine ref{x0, y0, x1, y1};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour expected = ref.Covers(x + ox, y + oy) ? kPenColour : kWhite;
      if (s.GetPixel(x, y) != expected) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of line (" +
               std::to_string(x0) + ", " + std::to_string(y0) + ")-(" + std::to_string(x1) + ", " +
               std::to_string(y1) + ") seen from (" + std::to_string(ox) + ", " +
               std::to_string(oy) + ")";
      }
    }
  }
  return {};
}

TEST(RasterMath, Multiply256) {
  using raster::Multiply;
  using raster::UInt128;
  const UInt128 all = ~UInt128{0};
  const auto square = Multiply(all, all);  // 2^256 - 2^129 + 1
  EXPECT_TRUE(square.high == all - 1 && square.low == 1);
  const auto carry = Multiply(UInt128{1} << 64, UInt128{1} << 64);
  EXPECT_TRUE(carry.high == 1 && carry.low == 0);
  const auto small = Multiply(12345, 678910);
  EXPECT_TRUE(small.high == 0 && small.low == UInt128{12345} * 678910);
}

TEST(RasterMath, IntegerSquareRootAtPerfectSquaresAndNeighbours) {
  using raster::ISqrt;
  using raster::UInt128;
  for (const std::uint64_t root :
       {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{67108863}, std::uint64_t{67108864},
        std::uint64_t{4294967295}, std::uint64_t{1} << 61, (std::uint64_t{1} << 62) - 1}) {
    const UInt128 square = UInt128{root} * root;
    EXPECT_EQ(ISqrt(square), root);
    if (root > 0) {
      EXPECT_EQ(ISqrt(square - 1), root - 1);
    }
    EXPECT_EQ(ISqrt(square + 2 * UInt128{root}), root);  // (root + 1)^2 - 1
  }
}

// Random boxes of every magnitude, including ones far wider than 2^31 and non-circular ones that
// need the 256-bit comparison, seen through windows placed on their edges.
TEST(RasterClipping, EllipsesMatchTheReferenceAtEveryScale) {
  std::mt19937_64 random(20240611);
  const std::int64_t scales[] = {
      3, 40, 5000, std::int64_t{1} << 33, std::int64_t{1} << 45, std::int64_t{1} << 59};
  for (const std::int64_t scale : scales) {
    std::uniform_int_distribution<std::int64_t> size(1, scale);
    std::uniform_int_distribution<std::int64_t> place(-scale, scale);
    for (int n = 0; n < 150; ++n) {
      const std::int64_t l = place(random), t = place(random);
      const std::int64_t w = size(random);
      const std::int64_t h = n % 3 == 0 ? w : size(random);  // a third are circles
      // A window around a point of the boundary row or column, or the centre, or a corner.
      std::int64_t ox = l + (n % 4 == 0 ? 0 : n % 4 == 1 ? w / 2 : n % 4 == 2 ? w - 1 : w / 7);
      std::int64_t oy = t + (n % 5 == 0 ? h / 2 : n % 5 == 1 ? 0 : n % 5 == 2 ? h - 1 : h / 9);
      ox -= 8;
      oy -= 6;
      const std::string mismatch = EllipseMismatch(l, t, l + w, t + h, ox, oy, 17, 13, n % 2 == 1);
      ASSERT_TRUE(mismatch.empty()) << mismatch;
    }
  }
}

// Where a huge circle's edge runs nearly horizontal, one row's outline is thousands of pixels
// long; where it runs vertical it is one pixel. Both, and the flank between, at radius 2e9.
TEST(RasterClipping, CircleOfRadiusTwoBillionAlongItsEdge) {
  const std::int64_t r = 2'000'000'000;
  const std::int64_t l = -r, t = -r, right = r, b = r;
  for (const auto& [ox, oy] : {std::pair<std::int64_t, std::int64_t>{-5, -r - 3},
                               {-30000, -r + 2},
                               {r - 7, -4},
                               {1414213562 - 12, -1414213562 - 8},
                               {-1414213562 - 3, 1414213562 - 20}}) {
    for (const bool hollow : {false, true}) {
      const std::string mismatch = EllipseMismatch(l, t, right, b, ox, oy, 40, 30, hollow);
      EXPECT_TRUE(mismatch.empty()) << mismatch;
    }
  }
}

// The top of a circle of radius R = 2e9 whose box starts at row 5: row 5 is one long outline run
// (about 2*sqrt(R) wide), and every row below is inside, because each one's neighbour above
// already covers the whole surface.
TEST(RasterClipping, TopOfAHugeCircleAnalytically) {
  const std::int64_t r = 2'000'000'000;
  Surface s(10, 10);
  DeviceContext dc = Painter(s);
  dc.Ellipse(5 - r, 5, 5 + r, 5 + 2 * r);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(s.GetPixel(x, y), y < 5    ? kWhite
                                  : y == 5 ? kPenColour
                                           : kBrushColour)
          << x << "," << y;

  // Its left flank at the centre row: column 5 is the outline, the rest inside.
  Surface side(10, 10);
  DeviceContext sideDc = Painter(side);
  sideDc.Ellipse(5, 5 - r, 5 + 2 * r, 5 + r);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(side.GetPixel(x, y), x < 5    ? kWhite
                                     : x == 5 ? kPenColour
                                              : kBrushColour)
          << x << "," << y;
}

TEST(RasterClipping, HugeLinesAnalytically) {
  {
    Surface s(10, 10);
    DeviceContext dc = Painter(s);
    dc.MoveTo(0, 0);
    dc.LineTo(2'000'000'000, 1);  // its minor step comes a billion pixels later
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) ASSERT_EQ(s.GetPixel(x, y), y == 0 ? kPenColour : kWhite);
  }
  {
    // Slope 1/2 through the origin: pixel x sits at row floor((x + 1) / 2).
    Surface s(10, 10);
    DeviceContext dc = Painter(s);
    dc.MoveTo(-2'000'000'000, -1'000'000'000);
    dc.LineTo(2'000'000'000, 1'000'000'000);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        ASSERT_EQ(s.GetPixel(x, y), y == (x + 1) / 2 ? kPenColour : kWhite) << x << "," << y;
  }
}

TEST(RasterClipping, LinesMatchTheReferenceAtEveryScale) {
  std::mt19937_64 random(7);
  // Up to half the limit, so that the ends stay within it once moved to the window.
  const std::int64_t scales[] = {12, 300, std::int64_t{1} << 32, std::int64_t{1} << 50,
                                 kCoordinateLimit / 2};
  for (const std::int64_t scale : scales) {
    std::uniform_int_distribution<std::int64_t> place(-scale, scale);
    std::uniform_int_distribution<int> fraction(0, 1000);
    std::uniform_int_distribution<int> inWindow(0, 18);
    for (int n = 0; n < 300; ++n) {
      const std::int64_t x0 = place(random), y0 = place(random);
      const std::int64_t x1 = place(random), y1 = place(random);
      // A window holding a point part way along the line (found in 128 bits) anywhere in it, so
      // that lines enter and leave through every edge: a pixel drawn one step too early or late
      // beside a side edge lands in the neighbouring row, where it shows.
      const raster::Int128 f = fraction(random);
      const auto px = static_cast<std::int64_t>(x0 + (raster::Int128{x1} - x0) * f / 1000);
      const auto py = static_cast<std::int64_t>(y0 + (raster::Int128{y1} - y0) * f / 1000);
      const std::string mismatch = LineMismatch(x0, y0, x1, y1, px - inWindow(random) % 19,
                                                py - inWindow(random) % 15, 19, 15);
      ASSERT_TRUE(mismatch.empty()) << mismatch;
    }
  }
}

// A circle of radius 700 drawn whole, and drawn again through 200 x 200 windows laid across its
// edge, its top, its corner regions and its centre.
TEST(RasterClipping, WindowsOnACircleEqualTheWholeCircleCropped) {
  const int size = 1500;
  const int c = 750, r = 700;
  for (const bool hollow : {false, true}) {
    Surface whole(size, size);
    DeviceContext wholeDc = Painter(whole, hollow);
    wholeDc.Ellipse(c - r, c - r, c + r, c + r);
    for (const auto& [ox, oy] : {std::pair{-150, 600},
                                 {650, -100},
                                 {1390, 700},
                                 {600, 1400},
                                 {150, 150},
                                 {1200, 1250},
                                 {650, 650},
                                 {1, 0}}) {
      Surface window(200, 200);
      DeviceContext dc = Painter(window, hollow);
      dc.Ellipse(c - r - ox, c - r - oy, c + r - ox, c + r - oy);
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
          const int wx = x + ox, wy = y + oy;
          const Colour expected = wx < 0 || wy < 0 ? kWhite : whole.GetPixel(wx, wy);
          ASSERT_EQ(window.GetPixel(x, y), expected) << "window at " << ox << "," << oy;
        }
      }
    }
  }
}

TEST(RasterClipping, WindowsOnALongLineEqualTheWholeLineCropped) {
  const int size = 1500;
  Surface whole(size, size);
  DeviceContext wholeDc = Painter(whole);
  const std::pair<int, int> ends[][2] = {
      {{-900, -300}, {2400, 1300}}, {{1400, -2000}, {20, 2900}}, {{1499, 3}, {-1, 1497}}};
  for (const auto& e : ends) {
    wholeDc.MoveTo(e[0].first, e[0].second);
    wholeDc.LineTo(e[1].first, e[1].second);
  }
  for (const auto& [ox, oy] :
       {std::pair{0, 0}, {300, 300}, {600, 150}, {900, 900}, {1300, 1300}, {100, 1000}}) {
    Surface window(200, 200);
    DeviceContext dc = Painter(window);
    for (const auto& e : ends) {
      dc.MoveTo(e[0].first - ox, e[0].second - oy);
      dc.LineTo(e[1].first - ox, e[1].second - oy);
    }
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        ASSERT_EQ(window.GetPixel(x, y), whole.GetPixel(x + ox, y + oy)) << ox << "," << oy;
  }
}

}  // namespace
}  // namespace vortema::platform
