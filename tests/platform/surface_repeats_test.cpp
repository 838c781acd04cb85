// A surface that skips the shapes it remembers must hold exactly the pixels of one that draws
// every call. Each case draws the same calls on both and compares every pixel, and states how
// many shapes the remembering surface may leave out.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "PixelPicture.hpp"
#include "platform/Surface.hpp"

namespace vortema::platform {
namespace {

using testing::Joined;
using testing::PictureOf;

constexpr int kSide = 12;

// Two contexts on one surface, as the worker and the window thread hold them: one draws black
// outlines, the other grey ones, both with the hollow brush the figures use.
struct Painters {
  explicit Painters(Surface& s) : surface(s), black(s), grey(s) {
    black.SelectBrush(kHollowBrush);
    grey.SelectPen(Pen::Solid(kGrey));
    grey.SelectBrush(kHollowBrush);
  }
  Surface& surface;
  DeviceContext black;
  DeviceContext grey;
};

// Two circles that cross each other, and a line through both.
void A(DeviceContext& dc) { dc.Ellipse(1, 1, 9, 9); }
void B(DeviceContext& dc) { dc.Ellipse(3, 2, 11, 10); }
void Across(DeviceContext& dc) {
  dc.MoveTo(0, 5);
  dc.LineTo(12, 4);
}
void WithBrush(DeviceContext& dc, Brush brush, const std::function<void(DeviceContext&)>& draw) {
  const Brush before = dc.SelectBrush(brush);
  draw(dc);
  dc.SelectBrush(before);
}
constexpr Brush kBlackBrush{Brush::Style::Solid, kBlack};
constexpr Brush kGreyBrush{Brush::Style::Solid, kGrey};

struct RepeatCase {
  std::string name;
  std::function<void(Painters&)> draw;
  std::uint64_t skipped;  // shapes the remembering surface leaves out
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class SurfaceRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(SurfaceRepeats, LeaveThePixelsOfDrawingEveryCall) {
  const RepeatCase& c = GetParam();
  Surface remembering(kSide, kSide);
  Surface reference(kSide, kSide, Surface::Repeats::Draw);
  Painters onRemembering(remembering);
  Painters onReference(reference);
  c.draw(onRemembering);
  c.draw(onReference);
  const std::map<Colour, char> letters{{kBlack, '#'}, {kGrey, 'o'}};
  EXPECT_EQ(Joined(PictureOf(remembering, letters)), Joined(PictureOf(reference, letters)));
  EXPECT_EQ(remembering.SkippedShapes(), c.skipped);
  EXPECT_EQ(reference.SkippedShapes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SurfaceRepeats,
    ::testing::Values(
        RepeatCase{"SameCircleTwice",
                   [](Painters& p) {
                     A(p.black);
                     A(p.black);
                   },
                   1},
        RepeatCase{"ABAInOneColour",
                   [](Painters& p) {
                     A(p.black);
                     B(p.black);
                     A(p.black);
                   },
                   1},
        // B's grey crosses A's outline: A must be drawn again over it.
        RepeatCase{"ABlackBGreyABlack",
                   [](Painters& p) {
                     A(p.black);
                     B(p.grey);
                     A(p.black);
                   },
                   0},
        RepeatCase{"ClearBetween",
                   [](Painters& p) {
                     A(p.black);
                     p.surface.Fill(kWhite);
                     A(p.black);
                   },
                   0},
        // The canvas clears with a white-filled rectangle in the black pen.
        RepeatCase{"FilledRectangleBetween",
                   [](Painters& p) {
                     A(p.black);
                     WithBrush(p.black, kWhiteBrush,
                               [](DeviceContext& dc) { dc.Rectangle(-1, -1, 13, 13); });
                     A(p.black);
                   },
                   0},
        RepeatCase{"PixelOfAnotherColourOnTheOutlineBetween",
                   [](Painters& p) {
                     A(p.black);
                     p.black.SetPixel(4, 1, kGrey);
                     A(p.black);
                   },
                   0},
        RepeatCase{"PixelOfTheSameColourBetween",
                   [](Painters& p) {
                     A(p.black);
                     p.black.SetPixel(0, 0, kBlack);
                     A(p.black);
                   },
                   1},
        RepeatCase{"LineOfAnotherColourBetween",
                   [](Painters& p) {
                     A(p.black);
                     Across(p.grey);
                     A(p.black);
                   },
                   0},
        RepeatCase{"LineOfTheSameColourBetweenAndAgain",
                   [](Painters& p) {
                     A(p.black);
                     Across(p.black);
                     A(p.black);
                     Across(p.black);
                   },
                   2},
        // The same end point reached from another current position is another line.
        RepeatCase{"LinesKnownByBothEnds",
                   [](Painters& p) {
                     p.black.MoveTo(0, 0);
                     p.black.LineTo(11, 6);
                     p.black.MoveTo(0, 11);
                     p.black.LineTo(11, 6);
                   },
                   0},
        // Outline first, then the same box filled in the pen's colour: the inside changes.
        RepeatCase{"HollowThenFilledInOneColour",
                   [](Painters& p) {
                     A(p.black);
                     WithBrush(p.black, kBlackBrush, A);
                   },
                   0},
        RepeatCase{"HollowThenFilledInAnotherColourThenHollow",
                   [](Painters& p) {
                     A(p.black);
                     WithBrush(p.black, kGreyBrush, A);
                     A(p.black);
                   },
                   0},
        RepeatCase{"FilledInOneColourTwice",
                   [](Painters& p) {
                     WithBrush(p.black, kBlackBrush, A);
                     B(p.black);
                     WithBrush(p.black, kBlackBrush, A);
                   },
                   1},
        // Without a pen only the inside is painted; the outline drawn next is new.
        RepeatCase{"InsideOnlyThenOutline",
                   [](Painters& p) {
                     p.black.SelectPen(Pen{Pen::Style::Null, kBlack});
                     WithBrush(p.black, kBlackBrush, A);
                     p.black.SelectPen(kBlackPen);
                     A(p.black);
                   },
                   0},
        RepeatCase{"EllipseThenRectangleInTheSameBox",
                   [](Painters& p) {
                     A(p.black);
                     p.black.Rectangle(1, 1, 9, 9);
                   },
                   0},
        // A reversed box is the same box; a hollow brush's colour paints nothing.
        RepeatCase{"SameShapeSpelledDifferently",
                   [](Painters& p) {
                     A(p.black);
                     p.black.Ellipse(9, 9, 1, 1);
                     WithBrush(p.black, Brush{Brush::Style::Hollow, kGrey}, A);
                   },
                   2}),
    [](const ::testing::TestParamInfo<RepeatCase>& param) { return param.param.name; });

}  // namespace
}  // namespace vortema::platform
