#pragma once
#include <QPushButton>
#include <functional>

#include "canvas/Canvas.hpp"
#include "engine/SharedState.hpp"
#include "ui/StepSpin.hpp"
#include "ui/ToolPanel.hpp"

namespace vortema::ui {

// "Muove Assi": moves Origin by Passo pixels at a time, never onto or past the canvas edge, then
// has the canvas repainted around the new Origin. With the axes hidden it marks the new crossing
// in grey a moment later.
class AxesPanel : public ToolPanel {
 public:
  struct CanvasActions {
    std::function<void()> repaint;  // a paint request: axes and the shown figures, at once
    std::function<void()> refresh;  // shows what was drawn on the canvas
  };
  AxesPanel(QWidget* owner, engine::SharedState& state, canvas::Canvas& canvas,
            CanvasActions actions);

  enum class Direction { Up, Left, Right, Down };
  // What each of the four buttons does.
  void Move(Direction direction);

  QPushButton* Button(Direction direction) const;
  StepSpin* PassoSpin() const { return passo_; }

  static constexpr int kGreyAxesDelayMs = 50;

 private:
  engine::SharedState& state_;
  canvas::Canvas& canvas_;
  CanvasActions actions_;
  QPushButton* up_;
  QPushButton* left_;
  QPushButton* right_;
  QPushButton* down_;
  StepSpin* passo_;
};

}  // namespace vortema::ui
