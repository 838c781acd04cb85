// Threads drawing on one surface at once, each with its own context. Each drawing call holds the
// surface's lock, so the pixels and the surface's memory of shapes drawn since the last change of
// colour always describe some order of whole calls. The checks below compare with drawing the
// same calls one after the other where the result does not depend on that order: the union of
// shapes of one colour, and shapes of one colour drawn again over another colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "platform/Surface.hpp"

namespace vortema::platform {
namespace {

constexpr int kSide = 48;

// One drawing call: a hollow outline, a line, or a box filled in the pen's colour.
struct Shape {
  enum class Kind { Ellipse, Rectangle, Line, Box };
  Kind kind;
  int l, t, r, b;
};

void Draw(DeviceContext& dc, const Shape& s) {
  switch (s.kind) {
    case Shape::Kind::Ellipse:
      dc.Ellipse(s.l, s.t, s.r, s.b);
      break;
    case Shape::Kind::Rectangle:
    case Shape::Kind::Box:
      dc.Rectangle(s.l, s.t, s.r, s.b);
      break;
    case Shape::Kind::Line:
      dc.MoveTo(s.l, s.t);
      dc.LineTo(s.r, s.b);
      break;
  }
}

// Draws `shapes` in `colour`: outlines with a hollow brush, boxes filled.
void DrawAll(Surface& surface, Colour colour, const std::vector<Shape>& shapes) {
  DeviceContext dc(surface);
  dc.SelectPen(Pen::Solid(colour));
  for (const Shape& s : shapes) {
    dc.SelectBrush(s.kind == Shape::Kind::Box ? Brush{Brush::Style::Solid, colour} : kHollowBrush);
    Draw(dc, s);
  }
}

// Outlines crossing each other all over the surface; `salt` varies them from thread to thread.
std::vector<Shape> CrossingOutlines(int salt, int count) {
  std::vector<Shape> shapes;
  for (int i = 0; i < count; ++i) {
    const int k = i * 7 + salt * 13;
    const int l = k % 20, t = (k * 3) % 20, r = kSide - (k * 5) % 20, b = kSide - (k * 11) % 20;
    const Shape::Kind kind = i % 3 == 0   ? Shape::Kind::Ellipse
                             : i % 3 == 1 ? Shape::Kind::Rectangle
                                          : Shape::Kind::Line;
    shapes.push_back({kind, l, t, r, b});
  }
  return shapes;
}

bool SamePixels(const Surface& actual, const Surface& expected) {
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (actual.GetPixel(x, y) != expected.GetPixel(x, y)) return false;
    }
  }
  return true;
}

void RunTogether(const std::vector<std::function<void()>>& work) {
  std::vector<std::thread> threads;
  for (const auto& w : work) threads.emplace_back(w);
  for (std::thread& t : threads) t.join();
}

// Four threads draw overlapping outlines of one colour, each repeating its own shapes (which the
// surface remembers and skips) and in between drawing lines of another colour wholly outside
// the surface (which paint nothing but empty the shared memory): every pixel of every shape is
// there, and nothing else.
TEST(SurfaceThreads, OutlinesOfOneColourFromSeveralThreadsLeaveTheirUnion) {
  std::vector<std::vector<Shape>> work;
  for (int salt = 0; salt < 4; ++salt) {
    std::vector<Shape> shapes;
    const std::vector<Shape> outlines = CrossingOutlines(salt, 24);
    for (int repeat = 0; repeat < 200; ++repeat) {
      shapes.insert(shapes.end(), outlines.begin() + repeat % 8, outlines.begin() + repeat % 8 + 6);
    }
    work.push_back(shapes);
  }
  Surface sequential(kSide, kSide, Surface::Repeats::Draw);
  for (const std::vector<Shape>& shapes : work) DrawAll(sequential, kRed, shapes);

  Surface shared(kSide, kSide);
  std::vector<std::function<void()>> threads;
  for (const std::vector<Shape>& shapes : work) {
    threads.push_back([&shared, &shapes] {
      DeviceContext elsewhere(shared);
      elsewhere.SelectPen(Pen::Solid(kBlue));
      for (std::size_t i = 0; i < shapes.size(); i += 16) {
        const auto from = shapes.begin() + static_cast<std::ptrdiff_t>(i);
        const std::vector<Shape> some(from,
                                      from + std::min<std::ptrdiff_t>(16, shapes.end() - from));
        DrawAll(shared, kRed, some);
        elsewhere.MoveTo(-10, -5);
        elsewhere.LineTo(-3, -20);
      }
    });
  }
  RunTogether(threads);
  ASSERT_GT(shared.SkippedShapes(), 0u);  // the memory was at work
  EXPECT_TRUE(SamePixels(shared, sequential)) << "union of red outlines";
}

// One thread draws red outlines over and over while another fills the surface in blue; then both
// draw the red outlines again. However the first two interleave, the end must be red wherever an
// outline passes and blue elsewhere: a red outline that the surface remembers as drawn while blue
// went over it must not be skipped. The blue box is drawn while the red thread is drawing, which
// goes on until the blue one is done, so that the two meet; many short rounds give them many
// chances.
TEST(SurfaceThreads, OutlinesDrawnAgainOverAnotherColourAreNotSkipped) {
  const std::vector<Shape> red = CrossingOutlines(1, 6);  // few enough to stay remembered
  const std::vector<Shape> redBackwards(red.rbegin(), red.rend());
  const std::vector<Shape> blue = {{Shape::Kind::Box, 0, 0, kSide, kSide}};

  Surface expected(kSide, kSide, Surface::Repeats::Draw);
  DrawAll(expected, kBlue, blue);
  DrawAll(expected, kRed, red);

  constexpr int kRounds = 2000;
  Surface shared(kSide, kSide);
  std::barrier step(3);  // the two drawing threads and this one, which checks
  std::atomic<bool> redGoing{false};
  std::atomic<bool> blueDone{false};
  std::thread redThread([&] {
    for (int round = 0; round < kRounds; ++round) {
      step.arrive_and_wait();  // go
      do {
        DrawAll(shared, kRed, red);
        redGoing = true;
      } while (!blueDone.load());
      DrawAll(shared, kRed, red);
      step.arrive_and_wait();  // the blue is done
      DrawAll(shared, kRed, red);
      step.arrive_and_wait();  // the red is done
    }
  });
  std::thread blueThread([&] {
    for (int round = 0; round < kRounds; ++round) {
      step.arrive_and_wait();
      while (!redGoing.load()) std::this_thread::yield();
      DrawAll(shared, kBlue, blue);
      blueDone = true;
      step.arrive_and_wait();
      DrawAll(shared, kRed, redBackwards);
      step.arrive_and_wait();
    }
  });
  int firstWrongRound = -1;  // every round runs, so that no thread waits for a missing one
  for (int round = 0; round < kRounds; ++round) {
    step.arrive_and_wait();
    step.arrive_and_wait();
    redGoing = false;  // before anyone looks again: both threads are past their loops
    blueDone = false;
    step.arrive_and_wait();
    if (firstWrongRound < 0 && !SamePixels(shared, expected)) firstWrongRound = round;
  }
  redThread.join();
  blueThread.join();
  EXPECT_EQ(firstWrongRound, -1) << "red outlines over blue: the round whose end was wrong";
}

}  // namespace
}  // namespace vortema::platform
