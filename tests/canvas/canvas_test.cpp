// The canvas primitives: the double-to-pixel conversion, DrawCircle's visibility rule,
// PutPixel's inclusive edges, clearing, the axes and what the observer is told.
#include "canvas/Canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../platform/PixelPicture.hpp"

namespace vortema::canvas {
namespace {

using platform::kBlue;
using platform::kGreen;
using platform::kRed;
using platform::kWhite;
using testing::Joined;
using testing::Picture;

// These feed the conversions that must reject a value with no pixel.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An absent coordinate prints as "-", so a recorded line shows where ToPixel rejected a value: a
// NaN centre gives "circle - 5 3 ...".
std::string Text(PixelCoord v) { return v ? std::to_string(*v) : "-"; }

// Every call as one line of text, in call order.
class Recorder : public CallObserver {
 public:
  std::vector<std::string> calls;
  void OnCircle(PixelCoord cx, PixelCoord cy, PixelCoord r, int drawn, Colour pen) override {
    calls.push_back("circle " + Text(cx) + " " + Text(cy) + " " + Text(r) + " drawn " +
                    std::to_string(drawn) + " pen " + std::to_string(pen));
  }
  void OnLine(PixelCoord x1, PixelCoord y1, PixelCoord x2, PixelCoord y2, Colour pen) override {
    calls.push_back("line " + Text(x1) + " " + Text(y1) + " " + Text(x2) + " " + Text(y2) +
                    " pen " + std::to_string(pen));
  }
  void OnPixel(PixelCoord x, PixelCoord y, Colour colour, int set) override {
    calls.push_back("pixel " + Text(x) + " " + Text(y) + " colour " + std::to_string(colour) +
                    " set " + std::to_string(set));
  }
  void OnClear(int repaint) override { calls.push_back("clear " + std::to_string(repaint)); }
};

// Only these three colours get letters. The white of a filled canvas compares equal to kBlank's
// dots.
Picture Drawn(const Canvas& c) {
  return testing::PictureOf(c.Pixels(), {{kRed, '#'}, {kBlue, 'b'}, {kGreen, 'g'}});
}
const Picture kBlank(10, std::string(10, '.'));

// A 10 x 10 canvas and a context set up as the figures set theirs: red pen, hollow brush.
struct CanvasFixture : ::testing::Test {
  // Member order matters: dc draws into canvas.Pixels(), so canvas must be declared and built
  // first.
  Canvas canvas{10, 10};
  platform::DeviceContext dc{canvas.Pixels()};
  Recorder recorder;
  CanvasFixture() {
    dc.SelectPen(platform::Pen::Solid(kRed));
    dc.SelectBrush(platform::kHollowBrush);
    // Each test gets a fresh fixture, so recorder.calls holds only that test's calls.
    canvas.AddObserver(&recorder);
  }
};

struct ToPixelCase {
  double value;
  PixelCoord expected;
};

TEST(ToPixel, TruncatesTowardZeroAndRejectsWhatHasNoPixel) {
  // Truncation goes toward zero: -1.9 gives -1 and -0.5 gives 0. 2147483647.99 still fits an int,
  // but 2147483648.0 does not and gives nullopt. The minimum is written as -2147483647 - 1 because
  // the literal 2147483648 is not an int.
  const ToPixelCase cases[] = {
      {0.0, 0},
      {1.9, 1},
      {-1.9, -1},
      {-0.5, 0},
      {5e-324, 0},
      {2147483647.0, 2147483647},
      {2147483647.99, 2147483647},
      {-2147483648.0, -2147483647 - 1},
      {-2147483648.99, -2147483647 - 1},
      {2147483648.0, std::nullopt},
      {-2147483649.0, std::nullopt},
      {1e300, std::nullopt},
      {-1e300, std::nullopt},
      {kInf, std::nullopt},
      {-kInf, std::nullopt},
      {kNaN, std::nullopt},
  };
  // Streaming c.value names the failing input.
  for (const auto& c : cases) EXPECT_EQ(ToPixel(c.value), c.expected) << c.value;
}

TEST(Canvas, GeometryAndSurfaceSize) {
  Canvas c(9, 7);
  EXPECT_EQ(c.CanvasWidth(), 9);
  EXPECT_EQ(c.CanvasHeight(), 7);
  // With odd sizes, the centre of columns 0..8 is 4 and the centre of rows 0..6 is 3; the origin
  // starts there.
  EXPECT_EQ(c.CanvasCentreX(), 4);
  EXPECT_EQ(c.CanvasCentreY(), 3);
  EXPECT_EQ(c.OriginX(), 4);
  EXPECT_EQ(c.OriginY(), 3);
  EXPECT_EQ(c.Pixels().Width(), 9);
  EXPECT_EQ(c.Pixels().Height(), 7);
  // SetOrigin takes values off the surface without clamping them, as the read-back shows.
  c.SetOrigin(-3, 100);
  EXPECT_EQ(c.OriginX(), -3);
  EXPECT_EQ(c.OriginY(), 100);
}

struct CircleCase {
  const char* what;
  double cx, cy, r;
  int drawn;
};

// W = H = 10. Each rule looks at one edge alone, so a circle can count as drawn with nothing of
// it on the canvas, and one covering the whole canvas counts as skipped.
TEST_F(CanvasFixture, DrawCircleVisibilityRule) {
  // Worked edges: -20 + 20 = 0 is still drawn, and -21 + 20 = -1 is skipped. The left edge 30 - 20
  // = 10 = W is drawn, and 31 - 20 = 11 is skipped. A negative radius turns the left edge into 5 -
  // (-3) = 8. The 32-bit extremes give a left edge of 2147483647 - 2147483647 = 0.
  const CircleCase cases[] = {
      {"all four edges on the canvas", 5, 5, 3, 1},
      {"right edge exactly 0, the others outside", -20, 5, 20, 1},
      {"right edge -1, the others outside", -21, 5, 20, 0},
      {"radius beyond every side", 5, 5, 20, 0},
      {"left edge in the columns, wholly above", 25, -100, 20, 1},
      {"bottom edge exactly 0", 5, -20, 20, 1},
      {"bottom edge -1", 5, -21, 20, 0},
      {"left edge exactly W", 30, 5, 20, 1},
      {"left edge W + 1", 31, 5, 20, 0},
      {"negative radius: left edge 8", 5, 5, -3, 1},
      {"zero radius", 5, 5, 0, 1},
      {"left edge 0 at the 32-bit extremes", 2147483647, 2147483647, 2147483647, 1},
      {"right edge -1 with cx + r past 32 bits", -2147483648.0, 5, 2147483647, 0},
      {"NaN centre", kNaN, 5, 3, 0},
      {"infinite radius", 5, 5, kInf, 0},
      {"centre beyond 32 bits", 1e300, 5, 3, 0},
      {"radius beyond 32 bits", 5, 5, -1e10, 0},
  };
  for (const auto& c : cases) {
    // The canvas is refilled before each case, so a skipped circle can be checked as leaving it
    // blank. Drawn circles are not checked, since they may leave pixels.
    canvas.Pixels().Fill(kWhite);
    EXPECT_EQ(canvas.DrawCircle(dc, c.cx, c.cy, c.r), c.drawn) << c.what;
    if (!c.drawn) {
      EXPECT_EQ(Joined(Drawn(canvas)), Joined(kBlank)) << c.what;
    }
  }
  // One OnCircle per call, skipped circles included, so the indices match the cases.
  ASSERT_EQ(recorder.calls.size(), std::size(cases));
  EXPECT_EQ(recorder.calls[1], "circle -20 5 20 drawn 1 pen 255");
  EXPECT_EQ(recorder.calls[2], "circle -21 5 20 drawn 0 pen 255");
  // Case 13 is the NaN centre.
  EXPECT_EQ(recorder.calls[13], "circle - 5 3 drawn 0 pen 255");
}

TEST_F(CanvasFixture, DrawCircleDrawsTheInscribedCircleWithTheSelectedObjects) {
  // 5.9, 5.2 and 3.7 truncate to centre (5, 5) and radius 3. The box from 2 to 8 fills columns and
  // rows 2..7, so the far edge is left out. Radius -1 gives the reversed box 6..4, drawn as
  // columns and rows 4..5.
  EXPECT_EQ(canvas.DrawCircle(dc, 5.9, 5.2, 3.7), 1);  // (5, 5) radius 3
  EXPECT_EQ(canvas.DrawCircle(dc, 5, 5, -1), 1);       // a reversed box: radius 1
  EXPECT_EQ(Joined(Drawn(canvas)),
            Joined({"..........", "..........", "...####...", "..#....#..", "..#.##.#..",
                    "..#.##.#..", "..#....#..", "...####...", "..........", ".........."}));
}

struct PixelCase {
  const char* what;
  double x, y;
  int set;
};

TEST_F(CanvasFixture, PutPixelCountsTheFarEdgesAsOnTheCanvas) {
  // (10, 10) reports 1, yet nothing appears: the picture only shows (0, 0) from -0.5 and (9, 9)
  // from 9.99 and 9.5.
  const PixelCase cases[] = {
      {"(W, H): on the canvas, beyond the surface", 10, 10, 1},
      {"(W + 1, 0)", 11, 0, 0},
      {"(-1, 0)", -1, 0, 0},
      {"(0, -1)", 0, -1, 0},
      {"(0, H + 1)", 0, 11, 0},
      {"NaN", kNaN, 0, 0},
      {"infinite", 0, kInf, 0},
      {"beyond 32 bits", 1e300, 0, 0},
      {"-0.5 truncates to column 0", -0.5, 0, 1},
      {"truncated to (9, 9)", 9.99, 9.5, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(canvas.PutPixel(dc, c.x, c.y, kGreen), c.set) << c.what;
  }
  Picture expected = kBlank;
  expected[0][0] = 'g';
  expected[9][9] = 'g';
  EXPECT_EQ(Joined(Drawn(canvas)), Joined(expected));
  ASSERT_EQ(recorder.calls.size(), std::size(cases));
  // The observer gets the truncated coordinates even for a pixel beyond the surface.
  EXPECT_EQ(recorder.calls[0], "pixel 10 10 colour 40704 set 1");
  EXPECT_EQ(recorder.calls[5], "pixel - 0 colour 40704 set 0");
}

TEST_F(CanvasFixture, DrawLineTruncatesAndSkipsALineWithoutPixels) {
  // The end pixel is not drawn (only columns 1..4 are expected), and the current position moves to
  // the end point.
  canvas.DrawLine(dc, 1.9, 1.9, 5.9, 1.2);  // (1, 1)-(5, 1)
  EXPECT_EQ(dc.CurrentX(), 5);
  // A NaN end leaves both the picture and the current position as they were.
  canvas.DrawLine(dc, 0, 3, kNaN, 3);  // nothing drawn, the position stays
  EXPECT_EQ(dc.CurrentX(), 5);
  EXPECT_EQ(dc.CurrentY(), 1);
  // The 1e300 end has no pixel, so column 8 stays blank; the recorder still gets the call, with
  // "-".
  canvas.DrawLine(dc, 8, -5, 8, 1e300);
  Picture expected = kBlank;
  for (int x = 1; x <= 4; ++x) expected[1][x] = '#';
  EXPECT_EQ(Joined(Drawn(canvas)), Joined(expected));
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"line 1 1 5 1 pen 255", "line 0 3 - 3 pen 255",
                                      "line 8 -5 8 - pen 255"}));
}

TEST_F(CanvasFixture, ClearCanvasWithoutRepaint) {
  int repaints = 0;
  // ClearCanvas(false) fills white and never calls the handler.
  canvas.SetRepaintHandler([&] { ++repaints; });
  canvas.Pixels().Fill(kBlue);
  canvas.ClearCanvas(false);
  EXPECT_EQ(Joined(Drawn(canvas)), Joined(kBlank));
  EXPECT_EQ(repaints, 0);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"clear 0"});
}

TEST_F(CanvasFixture, ClearCanvasWithRepaintRunsTheHandlerBeforeReturning) {
  canvas.Pixels().Fill(kBlue);
  // The handler runs inside ClearCanvas, so its pixel is there on return, and its PutPixel is
  // recorded after "clear 1".
  canvas.SetRepaintHandler([&] {
    // What a window does: replay its figures onto the cleared canvas.
    platform::DeviceContext replay(canvas.Pixels());
    canvas.PutPixel(replay, 3, 4, kGreen);
  });
  canvas.ClearCanvas(true);
  Picture expected = kBlank;
  expected[4][3] = 'g';
  EXPECT_EQ(Joined(Drawn(canvas)), Joined(expected));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"clear 1", "pixel 3 4 colour 40704 set 1"}));
}

TEST_F(CanvasFixture, ClearCanvasWithRepaintAndNoHandlerOnlyClears) {
  canvas.Pixels().Fill(kBlue);
  // With no handler set, a repaint request only clears.
  canvas.ClearCanvas(true);
  EXPECT_EQ(Joined(Drawn(canvas)), Joined(kBlank));
}

TEST_F(CanvasFixture, DrawAxesThroughTheOriginWithItsOwnPen) {
  // With the origin at (5, 5), the axes are column 5 and row 5.
  canvas.DrawAxes(kBlue);
  Picture expected = kBlank;
  for (int i = 0; i < 10; ++i) expected[i][5] = expected[5][i] = 'b';
  EXPECT_EQ(Joined(Drawn(canvas)), Joined(expected));
  EXPECT_EQ(dc.SelectedPen().colour, kRed);  // the caller's context is untouched

  // Moved origin; erasing in white takes figure pixels on the old axes with it.
  canvas.PutPixel(dc, 5, 8, kRed);
  canvas.SetOrigin(2, 7);
  canvas.DrawAxes(kGreen);
  canvas.SetOrigin(5, 5);
  canvas.DrawAxes(kWhite);
  expected = kBlank;
  for (int i = 0; i < 10; ++i) expected[i][2] = expected[7][i] = 'g';
  // The white axes also erase the green crossings at (5, 7) and (2, 5).
  expected[7][5] = '.';
  for (int i = 0; i < 10; ++i) expected[5][i] = '.';
  EXPECT_EQ(Joined(Drawn(canvas)), Joined(expected));

  recorder.calls.clear();
  // DrawAxes still issues two full-length lines, at x = -3 and y = 40, and they leave no pixels.
  canvas.SetOrigin(-3, 40);  // both axes off the surface: nothing drawn
  canvas.DrawAxes(kBlue);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"line -3 0 -3 10 pen 16711680",
                                                      "line 0 40 10 40 pen 16711680"}));
}

}  // namespace
}  // namespace vortema::canvas
