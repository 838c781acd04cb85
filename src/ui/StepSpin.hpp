#pragma once
#include <QSpinBox>

namespace vortema::ui {

// A read-only number field with up and down arrows: each arrow press moves the value by one and
// stops at the bounds; the value is shown right-aligned in two places ("%2d"). The page keys do
// nothing (the field stands for a scroll bar whose only actions are its two arrows), and no text
// can be typed in.
class StepSpin : public QSpinBox {
 public:
  StepSpin(int minimum, int maximum, int value, QWidget* parent);

  void stepBy(int steps) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& pos) const override;
};

}  // namespace vortema::ui
