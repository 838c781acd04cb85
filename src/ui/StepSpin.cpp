#include "ui/StepSpin.hpp"

#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

#include "platform/CFormat.hpp"
#include "platform/NumberText.hpp"
#include "ui/PanelFonts.hpp"

namespace vortema::ui {

StepSpin::StepSpin(int minimum, int maximum, int value, QWidget* parent) : QSpinBox(parent) {
  setFont(SwissFont());
  setRange(minimum, maximum);
  setWrapping(false);
  setValue(value);
  // The field only shows the value: the arrows (and the arrow keys) change it.
  lineEdit()->setReadOnly(true);
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setAccelerated(false);
}

void StepSpin::stepBy(int steps) {
  // One unit per press, whatever the keyboard or wheel asked for.
  QSpinBox::stepBy(steps > 0 ? 1 : (steps < 0 ? -1 : 0));
}

void StepSpin::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    event->accept();
    return;
  }
  QSpinBox::keyPressEvent(event);
}

QString StepSpin::textFromValue(int value) const {
  return QString::fromStdString(platform::CFormat("%2d", value));
}

int StepSpin::valueFromText(const QString& text) const {
  const double parsed = platform::ParseLeadingDouble(text.toStdString());
  if (!(parsed >= minimum())) return minimum();
  if (parsed > maximum()) return maximum();
  return static_cast<int>(parsed);
}

QValidator::State StepSpin::validate(QString&, int&) const {
  return QValidator::Acceptable;  // the text is always the program's own
}

}  // namespace vortema::ui
