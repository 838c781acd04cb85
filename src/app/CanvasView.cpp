#include "app/CanvasView.hpp"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <mutex>

namespace vortema::app {

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the canvas
  setFocusPolicy(Qt::StrongFocus);        // typed letters reach the main window through here
  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &CanvasView::Refresh);
}

void CanvasView::SetCanvas(canvas::Canvas* canvas) {
  canvas_ = canvas;
  shownCount_ = counter_.Count();
  refresh_.start();
  update();
}

void CanvasView::Refresh() {
  ++refreshChecks_;
  const std::uint64_t now = counter_.Count();
  if (now != shownCount_) {
    shownCount_ = now;
    update();
  }
}

void CanvasView::paintEvent(QPaintEvent* event) {
  ++paints_;
  QPainter painter(this);
  const QRect area = event->rect();
  if (canvas_ == nullptr) {
    painter.fillRect(area, Qt::white);
    return;
  }
  const platform::Surface& pixels = canvas_->Pixels();
  // The surface rows are 0xFFRRGGBB, exactly what RGB32 expects: the image only wraps them.
  const QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                     pixels.Width() * 4, QImage::Format_RGB32);
  {
    std::lock_guard lock(pixels.Mutex());  // the worker may be drawing
    painter.drawImage(area.topLeft(), image, area);
  }
  // Beyond the canvas (only if a window manager enlarged the window later) stays white.
  for (const QRect& outside : QRegion(area).subtracted(QRegion(image.rect()))) {
    painter.fillRect(outside, Qt::white);
  }
}

}  // namespace vortema::app
