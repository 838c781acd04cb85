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

// Both ends are inclusive, so ±kCoordinateLimit itself is still accepted.
bool WithinLimit(std::int64_t v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; }

bool WithinLimit(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
  return WithinLimit(a) && WithinLimit(b) && WithinLimit(c) && WithinLimit(d);
}

// Outline and fill are true only for a solid pen or brush; the colours are passed through even
// when unused, which DrawBox clears from the key.
raster::ShapePaint PaintOf(const Pen& pen, const Brush& brush) {
  return raster::ShapePaint{pen.style == Pen::Style::Solid, ToArgb(pen.colour),
                            brush.style == Brush::Style::Solid, ToArgb(brush.colour)};
}

}  // namespace

// Sizes are clamped before the size_t product, so a negative size gives an empty buffer rather
// than a huge one; every pixel starts white.
Surface::Surface(int width, int height, Repeats repeats)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), ToArgb(kWhite)),
      skipRepeats_(repeats == Repeats::Skip) {}

bool Surface::AlreadyDrawn(const ShapeKey& key) {
  // With Repeats::Draw the short-circuit never reaches the memory, so nothing is remembered and
  // skipped_ stays 0; otherwise Recall both answers and records the shape.
  if (!skipRepeats_ || !memory_.Recall(key)) return false;
  ++skipped_;
  return true;
}

std::uint64_t Surface::SkippedShapes() const {
  const std::lock_guard lock(mutex_);
  return skipped_;
}

Colour Surface::GetPixel(int x, int y) const {
  // The bounds test needs no lock: width_ and height_ never change after construction.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kWhite;
  const std::lock_guard lock(mutex_);
  return FromArgb(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)]);
}

void Surface::Fill(Colour c) {
  const std::lock_guard lock(mutex_);
  // The memory is emptied whatever the colour, since every pixel is overwritten.
  memory_.Forget();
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
  // The position has already moved when a null pen or an out-of-limit coordinate draws nothing.
  if (pen_.style != Pen::Style::Solid || !WithinLimit(fromX, fromY, x, y)) return;
  const std::uint32_t argb = ToArgb(pen_.colour);
  Surface& s = *surface_;
  const std::lock_guard lock(s.mutex_);
  // End points stay in call order: A to B leaves out B's pixel and B to A leaves out A's, so the
  // two are different keys.
  if (s.AlreadyDrawn({fromX, fromY, x, y, ShapeKey::Kind::Line, true, false, argb, 0})) return;
  raster::RasterLine({s.pixels_.data(), s.width_, s.height_}, fromX, fromY, x, y, argb);
}

// Ellipses and rectangles share their box handling: out-of-limit boxes and shapes that paint
// nothing draw nothing, reversed boxes are normalised, and the shape is rasterised under the
// surface's lock unless it is already there.
template <class Rasterise>
void DeviceContext::DrawBox(ShapeKey::Kind kind, std::int64_t left, std::int64_t top,
                            std::int64_t right, std::int64_t bottom, Rasterise rasterise) {
  const raster::ShapePaint paint = PaintOf(pen_, brush_);
  // Returning before the swap and the lock leaves the memory untouched by a shape that paints
  // nothing.
  if (!WithinLimit(left, top, right, bottom) || !(paint.outline || paint.fill)) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // With unused colours zeroed, an outline under a hollow brush matches its earlier draw whatever
  // brush colour was selected.
  ShapeKey key{left, top, right, bottom, kind, paint.outline, paint.fill, 0, 0};
  if (paint.outline) key.outlineArgb = paint.outlineArgb;  // a colour only where it paints
  if (paint.fill) key.fillArgb = paint.fillArgb;
  Surface& s = *surface_;
  const std::lock_guard lock(s.mutex_);
  if (s.AlreadyDrawn(key)) return;
  rasterise(raster::RasterTarget{s.pixels_.data(), s.width_, s.height_}, left, top, right, bottom,
            paint);
}

void DeviceContext::Ellipse(std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom) {
  DrawBox(ShapeKey::Kind::Ellipse, left, top, right, bottom, raster::RasterEllipse);
}

void DeviceContext::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right,
                              std::int64_t bottom) {
  DrawBox(ShapeKey::Kind::Rectangle, left, top, right, bottom, raster::RasterRectangle);
}

bool DeviceContext::SetPixel(std::int64_t x, std::int64_t y, Colour colour) {
  Surface& s = *surface_;
  if (x < 0 || y < 0 || x >= s.width_ || y >= s.height_) return false;
  const std::uint32_t argb = ToArgb(colour);
  const std::lock_guard lock(s.mutex_);
  // A pixel in the memory's colour keeps the memory; any other colour empties it before the write.
  s.memory_.Paint(argb);
  s.pixels_[static_cast<std::size_t>(y * s.width_ + x)] = argb;
  return true;
}

}  // namespace vortema::platform
