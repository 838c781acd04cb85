// The surface and its device contexts: state handling, the coordinate limit and the lock; the
// pixels of each shape come from the Raster* files.
#include "platform/Surface.hpp"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <utility>

#include "platform/RasterShapes.hpp"

namespace vortema::platform {

namespace {

bool WithinLimit(std::int64_t v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; }

bool WithinLimit(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
  return WithinLimit(a) && WithinLimit(b) && WithinLimit(c) && WithinLimit(d);
}

raster::ShapePaint PaintOf(const Pen& pen, const Brush& brush) {
  return raster::ShapePaint{pen.style == Pen::Style::Solid, ToArgb(pen.colour),
                            brush.style == Brush::Style::Solid, ToArgb(brush.colour)};
}

}  // namespace

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              ToArgb(kWhite)) {}

Colour Surface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kWhite;
  const std::lock_guard lock(mutex_);
  return FromArgb(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)]);
}

void Surface::Fill(Colour c) {
  const std::lock_guard lock(mutex_);
  std::fill(pixels_.begin(), pixels_.end(), ToArgb(c));
}

Pen DeviceContext::SelectPen(Pen pen) { return std::exchange(pen_, pen); }

Brush DeviceContext::SelectBrush(Brush brush) { return std::exchange(brush_, brush); }

void DeviceContext::MoveTo(std::int64_t x, std::int64_t y) {
  posX_ = x;
  posY_ = y;
}

void DeviceContext::LineTo(std::int64_t x, std::int64_t y) {
  const std::int64_t fromX = std::exchange(posX_, x);
  const std::int64_t fromY = std::exchange(posY_, y);
  if (pen_.style != Pen::Style::Solid || !WithinLimit(fromX, fromY, x, y)) return;
  Surface& s = *surface_;
  const std::lock_guard lock(s.mutex_);
  raster::RasterLine({s.pixels_.data(), s.width_, s.height_}, fromX, fromY, x, y,
                     ToArgb(pen_.colour));
}

// Ellipses and rectangles share their box handling: out-of-limit boxes draw nothing, reversed
// boxes are normalised, and the shape is rasterised under the surface's lock.
template <class Rasterise>
void DeviceContext::DrawBox(std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom, Rasterise rasterise) {
  if (!WithinLimit(left, top, right, bottom)) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Surface& s = *surface_;
  const std::lock_guard lock(s.mutex_);
  rasterise(raster::RasterTarget{s.pixels_.data(), s.width_, s.height_}, left, top, right, bottom,
            PaintOf(pen_, brush_));
}

void DeviceContext::Ellipse(std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom) {
  DrawBox(left, top, right, bottom, raster::RasterEllipse);
}

void DeviceContext::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right,
                              std::int64_t bottom) {
  DrawBox(left, top, right, bottom, raster::RasterRectangle);
}

bool DeviceContext::SetPixel(std::int64_t x, std::int64_t y, Colour colour) {
  Surface& s = *surface_;
  if (x < 0 || y < 0 || x >= s.width_ || y >= s.height_) return false;
  const std::lock_guard lock(s.mutex_);
  s.pixels_[static_cast<std::size_t>(y * s.width_ + x)] = ToArgb(colour);
  return true;
}

}  // namespace vortema::platform
