/*
 * Builds the Muove Assi panel: four direction buttons that each call Move, and a Passo spin box
 * whose changes go straight into the shared state. Move clears the canvas, shifts Origin by Passo
 * pixels while staying strictly inside the canvas, stores the new Origin and asks for a repaint.
 * When the axes are hidden, a single-shot timer later draws the grey crossing and refreshes,
 * unless the axes were shown in the meantime.
 */
#include "ui/AxesPanel.hpp"

#include <QGroupBox>
#include <QTimer>

#include "settings/Settings.hpp"
#include "ui/DialogUnits.hpp"

namespace vortema::ui {

AxesPanel::AxesPanel(QWidget* owner, engine::SharedState& state, canvas::Canvas& canvas,
                     CanvasActions actions)
    : ToolPanel(owner, QStringLiteral("Muove Assi"), QRect(350, 160, 64, 89), state.MuoveAssi),
      state_(state),
      canvas_(canvas),
      actions_(std::move(actions)) {
  auto* frame = new QGroupBox(this);
  frame->setGeometry(DialogRect(3, 1, 58, 58));
  const auto button = [this](const char* text, QRect rect, Direction direction) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setGeometry(rect);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, direction] { Move(direction); });
    return b;
  };
  up_ = button("Su", DialogRect(20, 7, 24, 14), Direction::Up);
  left_ = button("Sin.", DialogRect(7, 23, 24, 14), Direction::Left);
  right_ = button("Des.", DialogRect(33, 23, 24, 14), Direction::Right);
  down_ = button("Giù", DialogRect(20, 40, 24, 14), Direction::Down);

  passo_ = new StepSpin(settings::kPassoMin, settings::kPassoMax, state_.Passo, this);
  passo_->setGeometry(DialogRect(13, 64, 38, 17));
  connect(passo_, &QSpinBox::valueChanged, this, [this](int value) { state_.Passo = value; });
}

// Maps a direction to its button. The trailing nullptr is reached only for a value outside the
// four enumerators.
QPushButton* AxesPanel::Button(Direction direction) const {
  switch (direction) {
    case Direction::Up:
      return up_;
    case Direction::Left:
      return left_;
    case Direction::Right:
      return right_;
    case Direction::Down:
      return down_;
  }
  return nullptr;
}

void AxesPanel::Move(Direction direction) {
  canvas_.ClearCanvas(false);
  const long long passo = state_.Passo;  // wide: no sum below can overflow
  long long x = canvas_.OriginX();
  long long y = canvas_.OriginY();
  // The axes never reach the canvas edge: a move that would put them on it or past it is refused.
  switch (direction) {
    case Direction::Up:
      // Example: with Origin y at 10 and Passo 5, y moves to 5. With Passo 10 the result would be
      // 0, which is on the edge, so y stays at 10.
      if (y - passo > 0) y -= passo;
      break;
    case Direction::Left:
      if (x - passo > 0) x -= passo;
      break;
    case Direction::Right:
      if (x + passo < canvas_.CanvasWidth()) x += passo;
      break;
    case Direction::Down:
      if (y + passo < canvas_.CanvasHeight()) y += passo;
      break;
  }
  // The cast back to int cannot overflow. x and y only change when the result lies strictly
  // between 0 and the canvas size, and that size is itself an int.
  canvas_.SetOrigin(static_cast<int>(x), static_cast<int>(y));
  actions_.repaint();
  if (!state_.Assi) {
    // Where the hidden axes now cross, in grey.
    QTimer::singleShot(kGreyAxesDelayMs, this, [this] {
      if (state_.Assi) return;  // shown meanwhile: the blue ones are already there
      canvas_.DrawAxes(platform::kGrey);
      actions_.refresh();
    });
  }
}

}  // namespace vortema::ui
