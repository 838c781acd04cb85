#include "ui/FitsWidthValidator.hpp"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vortema::ui {

FitsWidthValidator::FitsWidthValidator(QLineEdit* field) : QValidator(field), field_(field) {}

int FitsWidthValidator::TextRoom(const QLineEdit& field) {
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.rect = field.rect();
  option.lineWidth = field.hasFrame()
                         ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
  const QRect contents =
      field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
  const QMargins margins = field.textMargins();
  constexpr int kInnerMargin = 2;  // the line edit keeps this much on either side of the text
  return contents.width() - margins.left() - margins.right() - 2 * kInnerMargin;
}

QValidator::State FitsWidthValidator::validate(QString& text, int&) const {
  // A refused keystroke is undone. A text the program put in that is already too wide is not
  // undone by the field, so the user can still shorten it.
  const int width = QFontMetrics(field_->font()).horizontalAdvance(text);
  return width <= TextRoom(*field_) ? Acceptable : Invalid;
}

}  // namespace vortema::ui
