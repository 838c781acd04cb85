#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Surface.hpp"

namespace vortema::canvas {

using platform::Colour;
using platform::DeviceContext;

// The one conversion from a computed double to a primitive's integer, used by every primitive:
// truncation toward zero. A value that is not finite, or whose truncation lies outside the
// 32-bit range, has no pixel: the primitive that receives it draws nothing, and DrawCircle and
// PutPixel report it skipped (0), so every loop that ends on their report still ends.
using PixelCoord = std::optional<std::int32_t>;
PixelCoord ToPixel(double value);

// Sees every primitive call, in call order, with the converted values the primitive received
// (an empty PixelCoord where the double had no pixel). Used for traces and vector output.
class CallObserver {
 public:
  virtual ~CallObserver() = default;
  virtual void OnCircle(PixelCoord cx, PixelCoord cy, PixelCoord r, int drawn, Colour pen) = 0;
  virtual void OnLine(PixelCoord x1, PixelCoord y1, PixelCoord x2, PixelCoord y2, Colour pen) = 0;
  virtual void OnPixel(PixelCoord x, PixelCoord y, Colour colour, int set) = 0;
  virtual void OnClear(int repaint) = 0;
};

// The drawing area: its geometry, its pixels and the five drawing primitives.
// Width, height and the repaint handler are fixed before a second thread draws; Origin may be
// moved by one thread while another reads it.
class Canvas {
 public:
  // InitGeometry: the client area is width x height; Origin goes to the centre. Repeats::Draw
  // rasterises every shape, even one the surface remembers (a reference for comparisons).
  Canvas(int width, int height,
         platform::Surface::Repeats repeats = platform::Surface::Repeats::Skip);

  int CanvasWidth() const { return width_; }
  int CanvasHeight() const { return height_; }
  int CanvasCentreX() const { return width_ / 2; }
  int CanvasCentreY() const { return height_ / 2; }
  int OriginX() const { return originX_.load(std::memory_order_relaxed); }
  int OriginY() const { return originY_.load(std::memory_order_relaxed); }
  void SetOrigin(int x, int y);

  platform::Surface& Pixels() { return surface_; }
  const platform::Surface& Pixels() const { return surface_; }

  // Moves to (x1, y1) and draws to (x2, y2) with the selected pen (last pixel not drawn).
  void DrawLine(DeviceContext& dc, double x1, double y1, double x2, double y2);
  // The circle inscribed in the box (cx - r, cy - r)-(cx + r, cy + r), unless the box is judged
  // off the canvas: drawn when its left, top, right or bottom edge (tested in that order) lies
  // within 0..width or 0..height. Returns 1 when drawn, 0 when skipped.
  int DrawCircle(DeviceContext& dc, double cx, double cy, double r);
  // Sets (x, y) when 0 <= x <= width and 0 <= y <= height; returns 1 then, else 0.
  int PutPixel(DeviceContext& dc, double x, double y, Colour colour);
  // Paints the canvas white; with repaint, then runs the repaint handler and returns after it.
  void ClearCanvas(bool repaint);
  // The two axes through Origin in the colour, with a context of its own.
  void DrawAxes(Colour colour);

  // What "repaint at once" means for whoever shows the canvas (a window replays its figures);
  // without a handler a repaint does nothing.
  void SetRepaintHandler(std::function<void()> handler) { repaint_ = std::move(handler); }
  // Observers see every call from the moment they are added until they are removed; a few can
  // watch at once (the window's change counter and an export, say). Adding and removing are
  // safe while another thread draws; an observer must itself be safe to call from both threads.
  // Returns false when every slot is taken.
  bool AddObserver(CallObserver* observer);
  void RemoveObserver(CallObserver* observer);

 private:
  int width_;
  int height_;
  std::atomic<int> originX_;
  std::atomic<int> originY_;
  platform::Surface surface_;
  std::function<void()> repaint_;
  static constexpr std::size_t kObserverSlots = 4;
  std::array<std::atomic<CallObserver*>, kObserverSlots> observers_{};

  template <class Call>
  void Notify(Call&& call) {
    for (auto& slot : observers_) {
      if (CallObserver* o = slot.load(std::memory_order_acquire)) call(*o);
    }
  }
};

}  // namespace vortema::canvas
