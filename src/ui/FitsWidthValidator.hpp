#pragma once
#include <QLineEdit>
#include <QValidator>

namespace vortema::ui {

// Keeps what the user types within the visible width of a field: the data-entry fields do not
// scroll sideways, so a row can only take as much text as fits. Text put in by the program is
// not checked.
class FitsWidthValidator : public QValidator {
 public:
  explicit FitsWidthValidator(QLineEdit* field);
  State validate(QString& text, int& pos) const override;

  // The width in pixels that the field's text may take.
  static int TextRoom(const QLineEdit& field);

 private:
  QLineEdit* field_;
};

}  // namespace vortema::ui
