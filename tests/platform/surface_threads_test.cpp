// Two threads, each with its own context, drawing on one surface at once must leave the same
// pixels as the same calls made one after the other, every shape drawn (the shared surface skips
// the shapes it remembers, whatever the other thread drew in between).
#include <gtest/gtest.h>

#include <thread>

#include "platform/Surface.hpp"

namespace vortema::platform {
namespace {

// Spokes and rings in the left half, in red.
void DrawLeft(Surface& s) {
  DeviceContext dc(s);
  dc.SelectPen(Pen::Solid(kRed));
  dc.SelectBrush(kHollowBrush);
  for (int i = 0; i < 3000; ++i) {
    dc.MoveTo(50, 100);
    dc.LineTo(i % 100, (i * 7) % 200);
    dc.Ellipse(50 - i % 45, 100 - i % 45, 50 + i % 45, 100 + i % 45);
  }
}

// Filled boxes and pixels in the right half, in blue and green.
void DrawRight(Surface& s) {
  DeviceContext dc(s);
  dc.SelectPen(Pen::Solid(kBlue));
  dc.SelectBrush(Brush{Brush::Style::Solid, kGreen});
  for (int i = 0; i < 3000; ++i) {
    dc.Rectangle(100 + i % 50, i % 150, 200 - i % 37, 200 - i % 41);
    dc.SetPixel(100 + (i * 13) % 100, (i * 17) % 200, kBlack);
  }
}

TEST(SurfaceThreads, ConcurrentDrawingEqualsSequentialDrawing) {
  Surface sequential(200, 200, Surface::Repeats::Draw);
  DrawLeft(sequential);
  DrawRight(sequential);

  Surface shared(200, 200);
  std::thread left([&] { DrawLeft(shared); });
  std::thread right([&] { DrawRight(shared); });
  left.join();
  right.join();

  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      ASSERT_EQ(shared.GetPixel(x, y), sequential.GetPixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace vortema::platform
