#pragma once
#include <QDialog>
#include <atomic>

namespace vortema::ui {

// The About box: created at each opening, visible at once, owned by the main window. "OK",
// Escape, its close box or a right click on it end it; it then clears its open flag and goes.
class AboutBox : public QDialog {
 public:
  AboutBox(QWidget* owner, std::atomic<int>& openFlag);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vortema::ui
