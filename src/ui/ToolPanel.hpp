#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <atomic>

namespace vortema::ui {

// A small tool window owned by the main window that is created once and then only shown and
// hidden: its close box and a right click on its background hide it. Its shown flag follows
// every show and hide, so that the menu's check marks stay true.
class ToolPanel : public QWidget {
 public:
  // `frame` is the client rectangle in dialog units, its position relative to the owner's
  // canvas; `shownFlag` is the shared flag that mirrors the panel's visibility.
  ToolPanel(QWidget* owner, const QString& caption, QRect frame, std::atomic<int>& shownFlag);

  // Shows the panel in its normal state and sets its flag; without activation it does not take
  // the keyboard focus from the window that has it.
  void ShowPanel(bool activate = true);
  // Hides the panel and clears its flag.
  void HidePanel();

  // Puts the panel at its template position relative to the canvas at `canvasTopLeft` (global).
  void PlaceRelativeTo(QPoint canvasTopLeft);

 protected:
  // Called after every ShowPanel and HidePanel.
  virtual void OnShownChanged() {}

  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPoint templatePosition_;
  std::atomic<int>& shown_;
  bool typeMarked_ = false;
};

// True when a right click on `child` counts as one on its panel's background: static texts and
// group frames let clicks through to the panel, controls do not.
bool IsPanelBackground(const QWidget* child);
// A right mouse button pressed on the window's background (not on a button or a field).
bool IsRightClickOnBackground(const QWidget* window, const QMouseEvent* event);

}  // namespace vortema::ui
