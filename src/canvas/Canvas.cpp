// The canvas: geometry, the one double-to-pixel conversion and the five drawing primitives.
#include "canvas/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vortema::canvas {

PixelCoord ToPixel(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double truncated = std::trunc(value);
  // Both bounds are exact doubles, so the comparison itself cannot round a value in.
  if (truncated < -2147483648.0 || truncated > 2147483647.0) return std::nullopt;
  return static_cast<std::int32_t>(truncated);
}

Canvas::Canvas(int width, int height, platform::Surface::Repeats repeats)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      originX_(width_ / 2),
      originY_(height_ / 2),
      surface_(width_, height_, repeats) {}

void Canvas::SetOrigin(int x, int y) {
  originX_.store(x, std::memory_order_relaxed);
  originY_.store(y, std::memory_order_relaxed);
}

void Canvas::DrawLine(DeviceContext& dc, double x1, double y1, double x2, double y2) {
  const PixelCoord px1 = ToPixel(x1), py1 = ToPixel(y1), px2 = ToPixel(x2), py2 = ToPixel(y2);
  // A line with an end that has no pixel is not drawn and leaves the current position alone.
  if (px1 && py1 && px2 && py2) {
    dc.MoveTo(*px1, *py1);
    dc.LineTo(*px2, *py2);
  }
  Notify([&](CallObserver& o) { o.OnLine(px1, py1, px2, py2, dc.SelectedPen().colour); });
}

int Canvas::DrawCircle(DeviceContext& dc, double cx, double cy, double r) {
  const PixelCoord pcx = ToPixel(cx), pcy = ToPixel(cy), pr = ToPixel(r);
  int drawn = 0;
  if (pcx && pcy && pr) {
    // 64 bits: the box edges of 32-bit values reach 2^32 in magnitude.
    const std::int64_t left = std::int64_t{*pcx} - *pr;
    const std::int64_t top = std::int64_t{*pcy} - *pr;
    const std::int64_t right = std::int64_t{*pcx} + *pr;
    const std::int64_t bottom = std::int64_t{*pcy} + *pr;
    const auto inColumns = [this](std::int64_t x) { return 0 <= x && x <= width_; };
    const auto inRows = [this](std::int64_t y) { return 0 <= y && y <= height_; };
    // Each test looks at one edge alone; the figures end their step loops on this answer.
    if (inColumns(left) || inRows(top) || inColumns(right) || inRows(bottom)) {
      dc.Ellipse(left, top, right, bottom);
      drawn = 1;
    }
  }
  Notify([&](CallObserver& o) { o.OnCircle(pcx, pcy, pr, drawn, dc.SelectedPen().colour); });
  return drawn;
}

int Canvas::PutPixel(DeviceContext& dc, double x, double y, Colour colour) {
  const PixelCoord px = ToPixel(x), py = ToPixel(y);
  int set = 0;
  // The canvas counts x = width and y = height as its own, although the surface ends one pixel
  // before: such a pixel reports set and lands nowhere.
  if (px && py && *px >= 0 && *py >= 0 && *px <= width_ && *py <= height_) {
    dc.SetPixel(*px, *py, colour);
    set = 1;
  }
  Notify([&](CallObserver& o) { o.OnPixel(px, py, colour, set); });
  return set;
}

bool Canvas::AddObserver(CallObserver* observer) {
  for (auto& slot : observers_) {
    CallObserver* empty = nullptr;
    if (slot.compare_exchange_strong(empty, observer, std::memory_order_acq_rel)) return true;
  }
  return false;
}

void Canvas::RemoveObserver(CallObserver* observer) {
  for (auto& slot : observers_) {
    CallObserver* expected = observer;
    slot.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
  }
}

void Canvas::ClearCanvas(bool repaint) {
  platform::DeviceContext dc(surface_);
  dc.SelectPen(platform::kBlackPen);
  dc.SelectBrush(platform::kWhiteBrush);
  // The outline lies one pixel outside on every side; the white inside covers the canvas.
  dc.Rectangle(-1, -1, std::int64_t{width_} + 1, std::int64_t{height_} + 1);
  // Reported before the repaint, so that a trace shows the replayed figures after the clear.
  Notify([&](CallObserver& o) { o.OnClear(repaint ? 1 : 0); });
  if (repaint && repaint_) repaint_();
}

void Canvas::DrawAxes(Colour colour) {
  platform::DeviceContext dc(surface_);
  dc.SelectPen(platform::Pen::Solid(colour));
  const int originX = OriginX();
  const int originY = OriginY();
  DrawLine(dc, originX, 0, originX, height_);
  DrawLine(dc, 0, originY, width_, originY);
}

}  // namespace vortema::canvas
