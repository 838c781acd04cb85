// Exact pixels of the surface's primitives on tiny surfaces, every pixel checked.
#include "platform/Surface.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "PixelPicture.hpp"

namespace vortema::platform {
namespace {

using testing::Joined;
using testing::Picture;
using testing::PictureOf;

// The pen and brush have different colours, so Drawn can tell outline pixels ('#') from inside
// pixels ('o'); white shows as '.'.
constexpr Colour kPenColour = kRed;
constexpr Colour kBrushColour = kGreen;

Picture Drawn(const Surface& s) { return PictureOf(s, {{kPenColour, '#'}, {kBrushColour, 'o'}}); }

// A context with the red pen and the green brush.
DeviceContext Painter(Surface& s) {
  // The context is returned by value, so each test gets it ready without repeating the three
  // selections.
  DeviceContext dc(s);
  dc.SelectPen(Pen::Solid(kPenColour));
  dc.SelectBrush(Brush{Brush::Style::Solid, kBrushColour});
  return dc;
}

TEST(Surface, StartsWhiteAndStoresPixelsAsArgb) {
  Surface s(3, 2);
  EXPECT_EQ(s.Width(), 3);
  EXPECT_EQ(s.Height(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.Data()[i], 0xFFFFFFFFu);
  DeviceContext dc(s);
  dc.SetPixel(2, 1, 0x00332211);  // 0x00BBGGRR
  // Index 5 is row 1 times width 3 plus column 2; the 0x00BBGGRR colour is stored as 0xAARRGGBB
  // with alpha set to FF, so red 0x11 comes first.
  EXPECT_EQ(s.Data()[5], 0xFF112233u);
  EXPECT_EQ(s.GetPixel(2, 1), Colour{0x00332211});
  s.Fill(kBlue);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.Data()[i], 0xFF0000FFu);
}

TEST(Surface, OutsideReadsWhiteAndNegativeSizeIsEmpty) {
  Surface s(2, 2);
  s.Fill(kBlack);
  // Reads outside the surface give white even though every pixel inside is black.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    EXPECT_EQ(s.GetPixel(x, y), kWhite) << x << "," << y;
  }
  // A negative width becomes 0, and each call below must do nothing on the empty surface.
  Surface empty(-5, 3);
  EXPECT_EQ(empty.Width(), 0);
  DeviceContext dc(empty);
  dc.MoveTo(-10, -10);
  dc.LineTo(10, 10);
  dc.Ellipse(-5, -5, 5, 5);
  EXPECT_FALSE(dc.SetPixel(0, 0, kBlack));
}

TEST(Surface, SetPixelReportsWhetherThePixelIsOnTheSurface) {
  Surface s(4, 3);
  DeviceContext dc(s);
  EXPECT_TRUE(dc.SetPixel(3, 2, kPenColour));
  EXPECT_TRUE(dc.SetPixel(0, 0, kPenColour));
  for (auto [x, y] : {std::pair{4, 0}, {0, 3}, {-1, 0}, {0, -1}})
    EXPECT_FALSE(dc.SetPixel(x, y, kBlack));
  // Rows run top to bottom, so (0, 0) is the top left and (3, 2) the bottom right.
  EXPECT_EQ(Joined(Drawn(s)), Joined({"#...", "....", "...#"}));
}

TEST(DeviceContext, SelectingReturnsThePreviousObject) {
  Surface s(1, 1);
  DeviceContext dc(s);
  // A fresh context holds a black pen and a solid brush, as the first two returned objects show.
  EXPECT_EQ(dc.SelectPen(Pen::Solid(kRed)).colour, kBlack);
  EXPECT_EQ(dc.SelectPen(kBlackPen).colour, kRed);
  EXPECT_EQ(dc.SelectBrush(kHollowBrush).style, Brush::Style::Solid);
  EXPECT_EQ(dc.SelectBrush(kWhiteBrush).style, Brush::Style::Hollow);
}

// Lines from (4, 4) by (dx, dy): the pixels drawn, as offsets from the start. The minor offset of
// step i is i*d/D rounded half up in the direction of travel, so (4, 1) and (-4, -1) are mirror
// images while (4, 1) drawn backwards is not.
struct LineCase {
  int dx, dy;
  std::set<std::pair<int, int>> offsets;
};

class LineOctants : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineOctants, DrawsExactlyTheDefinedPixelsWithoutTheLast) {
  const LineCase& c = GetParam();
  Surface s(10, 10);
  DeviceContext dc = Painter(s);
  dc.MoveTo(4, 4);
  // For (5, 2), steps i = 0 to 4 give i*2/5 = 0, 0.4, 0.8, 1.2, 1.6, which round to 0, 0, 1, 1, 2
  // as in the first case; the end pixel at step 5 is not drawn.
  dc.LineTo(4 + c.dx, 4 + c.dy);
  // The current position moves to the end point even though that pixel is left out.
  EXPECT_EQ(dc.CurrentX(), 4 + c.dx);
  EXPECT_EQ(dc.CurrentY(), 4 + c.dy);
  Picture expected(10, std::string(10, '.'));
  for (auto [ox, oy] : c.offsets) expected[4 + oy][4 + ox] = '#';
  EXPECT_EQ(Joined(Drawn(s)), Joined(expected));
}

// For (4, 1), step 2 falls at exactly 0.5 and rounds to 1; for (-4, -1) the same tie rounds to -1,
// the way the line travels.
INSTANTIATE_TEST_SUITE_P(
    EightOctantsAndAxes, LineOctants,
    ::testing::Values(LineCase{5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
                      LineCase{2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
                      LineCase{-2, 5, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}, {-2, 4}}},
                      LineCase{-5, 2, {{0, 0}, {-1, 0}, {-2, 1}, {-3, 1}, {-4, 2}}},
                      LineCase{-5, -2, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}, {-4, -2}}},
                      LineCase{-2, -5, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}, {-2, -4}}},
                      LineCase{2, -5, {{0, 0}, {0, -1}, {1, -2}, {1, -3}, {2, -4}}},
                      LineCase{5, -2, {{0, 0}, {1, 0}, {2, -1}, {3, -1}, {4, -2}}},
                      LineCase{4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},  // half step rounds forward
                      LineCase{-4, -1, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}}},
                      LineCase{3, 3, {{0, 0}, {1, 1}, {2, 2}}},  // diagonal: x major on the tie
                      LineCase{-3, 3, {{0, 0}, {-1, 1}, {-2, 2}}},
                      LineCase{5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
                      LineCase{0, -4, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
                      LineCase{1, 0, {{0, 0}}}, LineCase{0, 0, {}}));  // zero length: nothing

TEST(DeviceContext, LinesContinueFromTheCurrentPositionAndANullPenOnlyMoves) {
  Surface s(6, 4);
  DeviceContext dc = Painter(s);
  dc.MoveTo(0, 0);
  dc.LineTo(3, 0);
  dc.LineTo(3, 3);  // starts on the pixel the first line left out
  dc.SelectPen(Pen{Pen::Style::Null, kPenColour});
  // The null pen draws nothing, but the position still moves; the bottom row stays empty because
  // the line before it left (3, 3) out.
  dc.LineTo(0, 3);
  EXPECT_EQ(dc.CurrentX(), 0);
  EXPECT_EQ(dc.CurrentY(), 3);
  EXPECT_EQ(Joined(Drawn(s)), Joined({"####..", "...#..", "...#..", "......"}));
}

// Circles of radius r around (5, 5): the box (5 - r, 5 - r)-(5 + r, 5 + r).
struct CircleCase {
  int r;
  Picture expected;
};

class SmallCircles : public ::testing::TestWithParam<CircleCase> {};

TEST_P(SmallCircles, OutlineWithPenInsideWithBrush) {
  const CircleCase& c = GetParam();
  Surface s(10, 10);
  DeviceContext dc = Painter(s);
  // Right and bottom are exclusive: radius 1 gives the box (4, 4)-(6, 6), which covers only
  // columns and rows 4 and 5, a 2-by-2 block that is all outline.
  dc.Ellipse(5 - c.r, 5 - c.r, 5 + c.r, 5 + c.r);
  EXPECT_EQ(Joined(Drawn(s)), Joined(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Radii, SmallCircles,
    ::testing::Values(
        CircleCase{1,
                   {"..........", "..........", "..........", "..........", "....##....",
                    "....##....", "..........", "..........", "..........", ".........."}},
        CircleCase{2,
                   {"..........", "..........", "..........", "....##....", "...#oo#...",
                    "...#oo#...", "....##....", "..........", "..........", ".........."}},
        CircleCase{3,
                   {"..........", "..........", "...####...", "..#oooo#..", "..#oooo#..",
                    "..#oooo#..", "..#oooo#..", "...####...", "..........", ".........."}},
        CircleCase{4,
                   {"..........", "...####...", "..#oooo#..", ".#oooooo#.", ".#oooooo#.",
                    ".#oooooo#.", ".#oooooo#.", "..#oooo#..", "...####...", ".........."}}));

// The box (1, 2)-(9, 7): eight wide, five high.
const Picture kFilledEllipse = {"..........", "..........", "...####...", ".##oooo##.",
                                ".#oooooo#.", ".##oooo##.", "...####...", "..........",
                                "..........", ".........."};

// The picture is taken by value and the changed copy is returned, so the shared constant is left
// alone.
Picture Replaced(Picture p, char from, char to) {
  for (auto& row : p)
    for (auto& c : row)
      if (c == from) c = to;
  return p;
}

TEST(DeviceContext, EllipseBrushPenAndBoxOrientation) {
  {
    Surface s(10, 10);
    DeviceContext dc = Painter(s);
    dc.Ellipse(1, 2, 9, 7);
    EXPECT_EQ(Joined(Drawn(s)), Joined(kFilledEllipse));
  }
  {
    Surface s(10, 10);
    DeviceContext dc = Painter(s);
    dc.Ellipse(9, 7, 1, 2);  // reversed box, same ellipse
    EXPECT_EQ(Joined(Drawn(s)), Joined(kFilledEllipse));
  }
  {
    Surface s(10, 10);
    // Blue underneath shows what the hollow brush leaves: every pixel off the outline stays blue,
    // inside and outside alike.
    s.Fill(kBlue);
    DeviceContext dc = Painter(s);
    dc.SelectBrush(kHollowBrush);
    dc.Ellipse(1, 2, 9, 7);  // the inside keeps what was there
    EXPECT_EQ(Joined(PictureOf(s, {{kPenColour, '#'}, {kBlue, 'o'}})),
              Joined(Replaced(kFilledEllipse, '.', 'o')));
  }
  {
    Surface s(10, 10);
    DeviceContext dc = Painter(s);
    dc.SelectPen(Pen{Pen::Style::Null, kPenColour});
    dc.Ellipse(1, 2, 9, 7);  // the outline pixels belong to the pen alone
    // The brush fills only the inside pixels, so without a pen the outline ring stays white.
    EXPECT_EQ(Joined(Drawn(s)), Joined(Replaced(kFilledEllipse, '#', '.')));
  }
}

TEST(DeviceContext, EmptyBoxesDrawNothing) {
  Surface s(10, 10);
  DeviceContext dc = Painter(s);
  // Each box has zero width or zero height; the last one is also reversed.
  dc.Ellipse(3, 3, 3, 8);
  dc.Ellipse(3, 3, 8, 3);
  dc.Rectangle(3, 3, 3, 8);
  dc.Rectangle(8, 3, 2, 3);
  EXPECT_EQ(Joined(Drawn(s)), Joined(Picture(10, std::string(10, '.'))));
}

TEST(DeviceContext, ThinEllipsesAreAllOutline) {
  Surface s(10, 4);
  DeviceContext dc = Painter(s);
  dc.Ellipse(1, 1, 9, 2);  // one row high
  dc.Ellipse(0, 0, 1, 4);  // one column wide
  // The one-row box covers row 1 from column 1 to 8, and the one-column box covers column 0 from
  // row 0 to 3; neither leaves room inside, so no green appears.
  EXPECT_EQ(Joined(Drawn(s)), Joined({"#.........", "#########.", "#.........", "#........."}));
}

TEST(DeviceContext, RectangleOutlineAndInside) {
  Surface s(8, 7);
  DeviceContext dc = Painter(s);
  dc.Rectangle(6, 5, 1, 1);  // reversed: (1, 1)-(6, 5)
  dc.Rectangle(7, 0, 8, 7);  // one column: all outline
  // (1, 1)-(6, 5) covers columns 1 to 5 and rows 1 to 4, which leaves a 3-by-2 inside.
  EXPECT_EQ(Joined(Drawn(s)), Joined({".......#", ".#####.#", ".#ooo#.#", ".#ooo#.#", ".#####.#",
                                      ".......#", ".......#"}));
}

TEST(DeviceContext, RectangleBeyondTheEdgesFillsWithoutOutline) {
  Surface s(5, 4);
  DeviceContext dc = Painter(s);
  // The outline would fall on columns -1 and 5 and rows -1 and 4, all off the 5-by-4 surface,
  // while the inside covers exactly columns 0 to 4 and rows 0 to 3.
  dc.Rectangle(-1, -1, 6, 5);
  EXPECT_EQ(Joined(Drawn(s)), Joined({"ooooo", "ooooo", "ooooo", "ooooo"}));
}

TEST(DeviceContext, CoordinatesBeyondTheLimitDrawNothingButStillMove) {
  Surface s(4, 4);
  DeviceContext dc = Painter(s);
  // far is one past the limit; every call that uses it draws nothing, yet LineTo still moves the
  // current position there.
  const std::int64_t far = kCoordinateLimit + 1;
  dc.MoveTo(0, 0);
  dc.LineTo(far, 0);
  EXPECT_EQ(dc.CurrentX(), far);
  dc.Ellipse(-far, -far, far, far);
  // One coordinate past the limit is enough for a rectangle to draw nothing, even though its other
  // corner is on the surface.
  dc.Rectangle(-far, 0, 2, 2);
  EXPECT_EQ(Joined(Drawn(s)), Joined(Picture(4, std::string(4, '.'))));
  dc.MoveTo(0, 0);
  dc.LineTo(kCoordinateLimit, 0);  // the limit itself is fine
  // The line to the limit covers the whole top row of the 4-wide surface.
  EXPECT_EQ(Joined(Drawn(s)), Joined({"####", "....", "....", "...."}));
}

}  // namespace
}  // namespace vortema::platform
