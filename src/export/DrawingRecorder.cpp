#include "export/DrawingRecorder.hpp"

namespace vortema::exporting {
namespace {

// Room kept after a clear, so that a window's repaints do not allocate again every time.
constexpr std::size_t kKeptCapacity = std::size_t{1} << 16;

}  // namespace

DrawingRecorder::Snapshot DrawingRecorder::Take() const {
  std::lock_guard lock(mutex_);
  return Snapshot{shapes_, complete_};
}

void DrawingRecorder::Add(const DrawnShape& shape) {
  std::lock_guard lock(mutex_);
  if (!complete_) return;
  if (shapes_.size() >= limit_) {
    complete_ = false;
    std::vector<DrawnShape>().swap(shapes_);
    return;
  }
  shapes_.push_back(shape);
}

void DrawingRecorder::OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r,
                               int drawn, platform::Colour pen) {
  // A drawn circle had all three values; a radius of 0 is a box of no size, which draws nothing.
  if (!drawn || !cx || !cy || !r || *r == 0) return;
  Add({DrawnShape::Kind::Circle, pen, *cx, *cy, *r, 0});
}

void DrawingRecorder::OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
                             canvas::PixelCoord y2, platform::Colour pen) {
  if (!x1 || !y1 || !x2 || !y2) return;
  if (*x1 == *x2 && *y1 == *y2) return;  // a line of no length draws nothing
  Add({DrawnShape::Kind::Line, pen, *x1, *y1, *x2, *y2});
}

void DrawingRecorder::OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour colour,
                              int set) {
  if (!set || !x || !y) return;
  Add({DrawnShape::Kind::Pixel, colour, *x, *y, 0, 0});
}

void DrawingRecorder::OnClear(int) {
  std::lock_guard lock(mutex_);
  shapes_.clear();
  if (shapes_.capacity() > kKeptCapacity) std::vector<DrawnShape>().swap(shapes_);
  complete_ = true;
}

}  // namespace vortema::exporting
