/*
 * Accumulates the bounding box of canvas pixels touched by drawing calls. Each On hook turns its
 * call into a box, and Add clips that box to the canvas and merges it into rect_ under the mutex.
 * Take then hands out the union and empties it.
 */
#include "export/ChangedArea.hpp"

#include <algorithm>
#include <cstdlib>

namespace vortema::exporting {

// One lock covers both the read and the reset, so a concurrent Add lands either in this result or
// in the next one.
PixelRect ChangedArea::Take() {
  std::lock_guard lock(mutex_);
  const PixelRect taken = rect_;
  rect_ = PixelRect{};
  return taken;
}

void ChangedArea::Add(long long left, long long top, long long right, long long bottom) {
  // Clamping in long long before narrowing keeps far-off coordinates from overflowing int; e.g. a
  // pixel at x = -5 becomes left 0, right 0, an empty box that is dropped below.
  const PixelRect box{static_cast<int>(std::clamp<long long>(left, 0, width_)),
                      static_cast<int>(std::clamp<long long>(top, 0, height_)),
                      static_cast<int>(std::clamp<long long>(right, 0, width_)),
                      static_cast<int>(std::clamp<long long>(bottom, 0, height_))};
  if (box.Empty()) return;
  std::lock_guard lock(mutex_);
  if (rect_.Empty()) {
    rect_ = box;
  } else {
    rect_ = {std::min(rect_.left, box.left), std::min(rect_.top, box.top),
             std::max(rect_.right, box.right), std::max(rect_.bottom, box.bottom)};
  }
}

void ChangedArea::OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r,
                           int drawn, platform::Colour) {
  if (!drawn || !cx || !cy || !r) return;
  // The ellipse's box, normalised as the surface does for a negative radius.
  const long long radius = std::llabs(static_cast<long long>(*r));
  Add(*cx - radius, *cy - radius, *cx + radius, *cy + radius);
}

void ChangedArea::OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
                         canvas::PixelCoord y2, platform::Colour) {
  if (!x1 || !y1 || !x2 || !y2) return;
  // The +1 makes the exclusive right and bottom edges include the larger end, and widening first
  // avoids overflow at the int maximum.
  Add(std::min(*x1, *x2), std::min(*y1, *y2), std::max<long long>(*x1, *x2) + 1,
      std::max<long long>(*y1, *y2) + 1);
}

void ChangedArea::OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour, int set) {
  if (!set || !x || !y) return;
  Add(*x, *y, static_cast<long long>(*x) + 1, static_cast<long long>(*y) + 1);
}

// The repaint argument is ignored, so any clear marks the whole canvas.
void ChangedArea::OnClear(int) { Add(0, 0, width_, height_); }

}  // namespace vortema::exporting
