#pragma once
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdint>

#include "canvas/Canvas.hpp"

namespace vortema::app {

// Counts the drawing calls made on the canvas, from either thread, so that the window knows
// when there is something new to show.
class DrawingCounter final : public canvas::CallObserver {
 public:
  std::uint64_t Count() const { return count_.load(std::memory_order_relaxed); }
  void OnCircle(canvas::PixelCoord, canvas::PixelCoord, canvas::PixelCoord, int,
                platform::Colour) override {
    Bump();
  }
  void OnLine(canvas::PixelCoord, canvas::PixelCoord, canvas::PixelCoord, canvas::PixelCoord,
              platform::Colour) override {
    Bump();
  }
  void OnPixel(canvas::PixelCoord, canvas::PixelCoord, platform::Colour, int) override { Bump(); }
  void OnClear(int) override { Bump(); }

 private:
  void Bump() { count_.fetch_add(1, std::memory_order_relaxed); }
  std::atomic<std::uint64_t> count_{0};
};

// The main window's client area. Painting only copies the canvas pixels to the screen; what is
// on the canvas is drawn by the figures (worker thread) and by the paint requests (replays on
// this thread). While a figure draws, a timer shows its progress a few dozen times a second at
// most, however many primitives it draws.
class CanvasView : public QWidget {
 public:
  static constexpr int kRefreshMs = 30;

  explicit CanvasView(QWidget* parent);

  // Once the canvas exists (its size is this widget's size).
  void SetCanvas(canvas::Canvas* canvas);
  DrawingCounter& Counter() { return counter_; }
  // How many times the canvas was copied to the screen, and how many times the view looked for
  // something new to show.
  std::uint64_t Paints() const { return paints_; }
  std::uint64_t RefreshChecks() const { return refreshChecks_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Refresh();

  canvas::Canvas* canvas_ = nullptr;
  DrawingCounter counter_;
  std::uint64_t shownCount_ = 0;
  std::uint64_t paints_ = 0;
  std::uint64_t refreshChecks_ = 0;
  QTimer refresh_;
};

}  // namespace vortema::app
