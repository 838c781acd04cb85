// The record of drawn shapes, the SVG text made from it, and the changed area.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "canvas/Canvas.hpp"
#include "export/ChangedArea.hpp"
#include "export/DrawingRecorder.hpp"
#include "export/SvgWriter.hpp"

namespace vortema::exporting {
namespace {

using Kind = DrawnShape::Kind;

struct Scene {
  canvas::Canvas canvas;
  platform::DeviceContext dc;
  // The default 40x30 size fixes the axes the tests expect: DrawAxes puts its vertical line at x =
  // 40 / 2 = 20 and its horizontal line at y = 30 / 2 = 15.
  explicit Scene(int width = 40, int height = 30) : canvas(width, height), dc(canvas.Pixels()) {
    // The hollow brush is selected once, before any drawing, so every circle in these tests is
    // drawn with no fill.
    dc.SelectBrush(platform::kHollowBrush);
  }
  void Pen(platform::Colour c) { dc.SelectPen(platform::Pen::Solid(c)); }
};

// A recorder sees only the calls made between AddObserver and RemoveObserver, and a ClearCanvas
// throws away what it held, so the circle drawn before the clear is not expected.
TEST(DrawingRecorder, KeepsWhatWasDrawnSinceTheLastClearInCallOrder) {
  Scene s;
  DrawingRecorder recorder;
  ASSERT_TRUE(s.canvas.AddObserver(&recorder));
  s.canvas.DrawCircle(s.dc, 5, 5, 3);
  s.canvas.ClearCanvas(false);
  s.Pen(platform::kBlue);
  // The centre and radius are kept as integers, so (10.9, 12.2, 4.7) is recorded as (10, 12, 4).
  s.canvas.DrawCircle(s.dc, 10.9, 12.2, 4.7);  // truncated as the primitive truncates
  s.canvas.DrawCircle(s.dc, 10, 12, 0);        // a box of no size draws nothing
  s.canvas.DrawCircle(s.dc, 5000, 5000, 10);   // judged off the canvas: skipped
  s.canvas.DrawLine(s.dc, 1, 2, 30, 4);
  s.canvas.DrawLine(s.dc, 7, 7, 7, 7);                                        // no length
  s.canvas.DrawLine(s.dc, 0, 0, std::numeric_limits<double>::infinity(), 3);  // no pixel
  s.canvas.PutPixel(s.dc, 3, 4, platform::kGreen);
  s.canvas.PutPixel(s.dc, -1, 4, platform::kGreen);  // off the canvas
  // DrawAxes is recorded as two grey lines, (20, 0)-(20, 30) then (0, 15)-(40, 15), in the axes'
  // own colour rather than the selected pen's.
  s.canvas.DrawAxes(platform::kGrey);
  s.canvas.RemoveObserver(&recorder);
  s.canvas.DrawCircle(s.dc, 5, 5, 3);  // no longer watched

  const DrawingRecorder::Snapshot taken = recorder.Take();
  EXPECT_TRUE(taken.complete);
  // The shapes appear in the order of the calls, and the four that drew nothing have no entry.
  const std::vector<DrawnShape> expected{
      {Kind::Circle, platform::kBlue, 10, 12, 4, 0}, {Kind::Line, platform::kBlue, 1, 2, 30, 4},
      {Kind::Pixel, platform::kGreen, 3, 4, 0, 0},   {Kind::Line, platform::kGrey, 20, 0, 20, 30},
      {Kind::Line, platform::kGrey, 0, 15, 40, 15},
  };
  EXPECT_EQ(taken.shapes, expected);
}

TEST(DrawingRecorder, BeyondItsLimitItIsIncompleteUntilTheNextClear) {
  Scene s;
  // The limit is 3 shapes: the fourth one tips the recorder over it.
  DrawingRecorder recorder(3);
  s.canvas.AddObserver(&recorder);
  for (int i = 0; i < 3; ++i) s.canvas.PutPixel(s.dc, i, 0, platform::kBlack);
  // Take leaves the record in place, so a second Take still returns the same three shapes.
  EXPECT_TRUE(recorder.Take().complete);
  EXPECT_EQ(recorder.Take().shapes.size(), 3u);
  s.canvas.PutPixel(s.dc, 3, 0, platform::kBlack);
  const DrawingRecorder::Snapshot over = recorder.Take();
  // Once over the limit, the snapshot is marked incomplete and the record is emptied.
  EXPECT_FALSE(over.complete);
  EXPECT_TRUE(over.shapes.empty());  // freed: a picture missing shapes is never written
  s.canvas.PutPixel(s.dc, 4, 0, platform::kBlack);
  EXPECT_FALSE(recorder.Take().complete);
  // Only a clear brings the recorder back to complete, starting again from an empty record.
  s.canvas.ClearCanvas(false);
  s.canvas.PutPixel(s.dc, 5, 0, platform::kBlack);
  const DrawingRecorder::Snapshot after = recorder.Take();
  EXPECT_TRUE(after.complete);
  EXPECT_EQ(after.shapes, (std::vector<DrawnShape>{{Kind::Pixel, platform::kBlack, 5, 0, 0, 0}}));
}

// The worker and the window thread draw at once while a third thread saves pictures.
TEST(DrawingRecorder, TwoDrawingThreadsAndAReaderLoseNothing) {
  constexpr int kCalls = 20000;
  canvas::Canvas canvas(100, 100);
  DrawingRecorder recorder;
  canvas.AddObserver(&recorder);
  const auto draw = [&canvas](platform::Colour colour) {
    platform::DeviceContext dc(canvas.Pixels());
    // x = i % 100 and y = i / 200 keep all 20000 pixels on the 100x100 canvas, since the largest y
    // is 19999 / 200 = 99.
    for (int i = 0; i < kCalls; ++i) canvas.PutPixel(dc, i % 100, i / 200, colour);
  };
  std::thread worker(draw, platform::kBlue);
  std::thread window(draw, platform::kGreen);
  std::size_t seen = 0;
  // These reads run while both threads are still drawing, so each snapshot is a consistent prefix
  // that must never shrink.
  for (int reads = 0; reads < 50; ++reads) {
    const auto taken = recorder.Take();
    EXPECT_GE(taken.shapes.size(), seen);  // only ever grows: no clear happens
    seen = taken.shapes.size();
  }
  worker.join();
  window.join();
  const auto taken = recorder.Take();
  // Nothing is lost: each call from both threads is recorded, 2 x 20000 = 40000 shapes.
  ASSERT_EQ(taken.shapes.size(), 2u * kCalls);
  // Each thread's shapes are there in its own order.
  for (const platform::Colour colour : {platform::kBlue, platform::kGreen}) {
    // Filtering by colour isolates one thread, and its shapes must follow its own i order: shape
    // number n must sit at (n % 100, n / 200).
    int next = 0;
    for (const DrawnShape& shape : taken.shapes) {
      if (shape.colour != colour) continue;
      ASSERT_EQ(shape.a, next % 100);
      ASSERT_EQ(shape.b, next / 200);
      ++next;
    }
    EXPECT_EQ(next, kCalls);
  }
}

TEST(SvgText, NamesColoursAsRgbAndKeepsThePointUnderAnItalianLocale) {
  // The name returned by setlocale can be overwritten by a later call, so it is copied into a
  // string before the locale changes.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  const bool italian = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
  const std::vector<DrawnShape> shapes{
      {Kind::Circle, platform::kBlue, 20, 15, 3, 0},  // 0x00BBGGRR blue
      {Kind::Circle, platform::kGreen, 20, 15, 3, 0},
      {Kind::Pixel, 0x123456, 1, 2, 0, 0},
  };
  const std::string svg = SvgText(shapes, 40, 30);
  // The locale is restored before the skip or any assertion, so later tests run under the previous
  // locale.
  std::setlocale(LC_ALL, saved.c_str());
  if (!italian) GTEST_SKIP() << "no it_IT.UTF-8 locale on this machine";
  EXPECT_NE(svg.find("viewBox=\"0 0 40 30\""), std::string::npos) << svg;
  // Colours are 0x00BBGGRR, so kBlue becomes #0000ff and 0x123456 becomes #563412; a circle of
  // radius 3 is written with r="2.5".
  EXPECT_NE(svg.find("<g stroke=\"#0000ff\">\n<circle cx=\"20\" cy=\"15\" r=\"2.5\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<g stroke=\"#009f00\">"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<g fill=\"#563412\">\n<rect x=\"1\" y=\"2\" width=\"1\" height=\"1\"/>"),
            std::string::npos)
      << svg;
  // An Italian locale formats decimals with a comma, so any comma would mean the writer followed
  // the locale.
  EXPECT_EQ(svg.find(','), std::string::npos) << svg;
}

// Shapes with nothing on the canvas are left out; coordinates far beyond it never reach the
// file, where a rasteriser would lose them.
TEST(SvgText, LeavesOutWhatIsOffTheCanvasAndCutsWhatReachesFarBeyondIt) {
  // The canvas covers x 0..39 and y 0..29, so a pixel at (40, 30), or at (40, 10) as the line's
  // only pixel, lies just outside it.
  const std::vector<DrawnShape> off{
      {Kind::Circle, 0, -100, 15, 50, 0},  // its ring ends left of the canvas
      {Kind::Circle, 0, 20, 15, 1000, 0},  // the canvas lies inside its ring
      {Kind::Line, 0, -50, -5, 90, -5},    // above the canvas
      {Kind::Pixel, 0, 40, 30, 0, 0},      // the canvas counts it, the surface ends before
      {Kind::Line, 0, 40, 10, 41, 10},     // its one pixel is (40, 10)
  };
  const std::string empty = SvgText(off, 40, 30);
  for (const char* shape : {"<circle", "<line", "<path", "<rect x"}) {
    EXPECT_EQ(empty.find(shape), std::string::npos) << shape << "\n" << empty;
  }

  const std::vector<DrawnShape> far{
      {Kind::Line, 0, 0, 0, 2'000'000'000, 1},
      {Kind::Circle, 0, -2'000'000'000 + 20, 15, 2'000'000'000, 0},  // its edge crosses x = 20
  };
  const std::string cut = SvgText(far, 40, 30);
  EXPECT_NE(cut.find("<line"), std::string::npos) << cut;
  EXPECT_NE(cut.find("<path"), std::string::npos) << cut;
  // Every number after the opening of the unfilled group must lie within 3 of the 40x30 canvas,
  // between -3 and 43, which shows far coordinates were cut down.
  const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  const std::string body = cut.substr(cut.find("<g fill=\"none\""));
  for (auto it = std::sregex_iterator(body.begin(), body.end(), number);
       it != std::sregex_iterator(); ++it) {
    const double value = std::stod(it->str());
    EXPECT_GE(value, -3.0) << it->str();
    EXPECT_LE(value, 43.0) << it->str();
  }
}

TEST(ChangedArea, HoldsEveryPixelACallMayHaveChangedClippedToTheCanvas) {
  struct Case {
    const char* what;
    void (*draw)(Scene&);
    PixelRect expected;
  };
  // A PixelRect excludes its right and bottom edges: the pixel (39, 29) gives {39, 29, 40, 30},
  // and the circle at (10, 12) with radius 3 gives {7, 9, 13, 15}.
  const Case cases[] = {
      {"nothing", [](Scene&) {}, {}},
      {"circle", [](Scene& s) { s.canvas.DrawCircle(s.dc, 10, 12, 3); }, {7, 9, 13, 15}},
      {"negative radius", [](Scene& s) { s.canvas.DrawCircle(s.dc, 10, 12, -3); }, {7, 9, 13, 15}},
      {"skipped circle", [](Scene& s) { s.canvas.DrawCircle(s.dc, 500, 500, 3); }, {}},
      {"circle past the corner",
       [](Scene& s) { s.canvas.DrawCircle(s.dc, 38, 1, 5); },
       {33, 0, 40, 6}},
      {"line, any direction",
       [](Scene& s) { s.canvas.DrawLine(s.dc, 30, 20, 5, 2); },
       {5, 2, 31, 21}},
      {"line from far away",
       [](Scene& s) { s.canvas.DrawLine(s.dc, -1e9, 5, 3, 5); },
       {0, 5, 4, 6}},
      {"pixel", [](Scene& s) { s.canvas.PutPixel(s.dc, 39, 29, 0); }, {39, 29, 40, 30}},
      {"pixel the surface has not", [](Scene& s) { s.canvas.PutPixel(s.dc, 40, 30, 0); }, {}},
      {"two shapes",
       [](Scene& s) {
         s.canvas.PutPixel(s.dc, 2, 3, 0);
         s.canvas.PutPixel(s.dc, 20, 25, 0);
       },
       {2, 3, 21, 26}},
      {"clear", [](Scene& s) { s.canvas.ClearCanvas(false); }, {0, 0, 40, 30}},
  };
  for (const Case& c : cases) {
    Scene s;
    // The area is built with the canvas size, so it can clip: the circle at (38, 1) with radius 5
    // gives {33, -4, 43, 6}, which becomes {33, 0, 40, 6}.
    ChangedArea area(40, 30);
    s.canvas.AddObserver(&area);
    c.draw(s);
    EXPECT_EQ(area.Take(), c.expected) << c.what;
    // Take resets the area, so a second Take right after returns an empty rectangle.
    EXPECT_TRUE(area.Take().Empty()) << c.what << ": a take starts afresh";
    s.canvas.RemoveObserver(&area);
  }
}

}  // namespace
}  // namespace vortema::exporting
