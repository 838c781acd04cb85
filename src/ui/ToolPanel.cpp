/*
 * Keeps a tool window alive for the whole program and only shows or hides it. The close box and a
 * right click on the background both end in HidePanel. ShowPanel and HidePanel write the shared
 * atomic flag before they call OnShownChanged, so a subclass's hook already sees the new state.
 */
#include "ui/ToolPanel.hpp"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

#include "ui/DialogUnits.hpp"
#include "ui/PanelFonts.hpp"
#include "ui/ToolWindowType.hpp"

namespace vortema::ui {

ToolPanel::ToolPanel(QWidget* owner, const QString& caption, QRect frame,
                     std::atomic<int>& shownFlag)
    : QWidget(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      templatePosition_(DialogX(frame.x()), DialogY(frame.y())),
      shown_(shownFlag) {
  setWindowTitle(caption);
  setFont(DialogFont());
  // DialogSize turns the frame's dialog-unit size into pixels once, here; the fixed size keeps the
  // panel from being resized.
  setFixedSize(DialogSize(frame.width(), frame.height()));
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void ToolPanel::ShowPanel(bool activate) {
  // This is set on every call, because one panel can be shown with and without activation in turn.
  setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  if (!typeMarked_) {
    MarkAsToolWindow(*this);  // before the window manager first sees it
    typeMarked_ = true;
  }
  showNormal();
  if (activate) {
    raise();
    activateWindow();
  }
  shown_ = 1;
  OnShownChanged();
}

void ToolPanel::HidePanel() {
  hide();
  shown_ = 0;
  OnShownChanged();
}

void ToolPanel::PlaceRelativeTo(QPoint canvasTopLeft) { move(canvasTopLeft + templatePosition_); }

void ToolPanel::closeEvent(QCloseEvent* event) {
  event->ignore();  // the panel lives as long as the program
  HidePanel();
}

void ToolPanel::mousePressEvent(QMouseEvent* event) {
  if (IsRightClickOnBackground(this, event)) {
    HidePanel();
    return;
  }
  QWidget::mousePressEvent(event);
}

bool IsRightClickOnBackground(const QWidget* window, const QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return false;
  const QWidget* hit = window->childAt(event->position().toPoint());
  // A click that hits no child lands on the panel itself and counts as background.
  return hit == nullptr || IsPanelBackground(hit);
}

bool IsPanelBackground(const QWidget* child) {
  return qobject_cast<const QLabel*>(child) != nullptr ||
         qobject_cast<const QGroupBox*>(child) != nullptr;
}

}  // namespace vortema::ui
