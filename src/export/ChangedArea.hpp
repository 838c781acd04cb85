#pragma once
#include <mutex>

#include "canvas/Canvas.hpp"

namespace vortema::exporting {

// A rectangle of canvas pixels; right and bottom are exclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
  long long Area() const {
    return Empty() ? 0 : static_cast<long long>(right - left) * (bottom - top);
  }
  bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle of a width x height canvas that holds every pixel the drawing calls
// since the last Take may have changed: a circle's box, the box of a line's two ends, a pixel, or
// the whole canvas for a clear. Whoever copies the canvas piece by piece (an animation's frames)
// then looks at that rectangle only. Thread-safe.
class ChangedArea final : public canvas::CallObserver {
 public:
  ChangedArea(int width, int height) : width_(width), height_(height) {}

  // The rectangle since the last Take (empty when nothing was drawn), and a fresh start.
  PixelRect Take();

  void OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r, int drawn,
                platform::Colour pen) override;
  void OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
              canvas::PixelCoord y2, platform::Colour pen) override;
  void OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour colour,
               int set) override;
  void OnClear(int repaint) override;

 private:
  // Adds the box [left, right) x [top, bottom), clipped to the canvas.
  void Add(long long left, long long top, long long right, long long bottom);

  const int width_;
  const int height_;
  std::mutex mutex_;
  PixelRect rect_;
};

}  // namespace vortema::exporting
