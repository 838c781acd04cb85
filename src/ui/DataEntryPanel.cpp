/*
 * Builds the Inserimento Valori panel. Each row has an editable value field and a read-only label
 * field, and the panel also holds the Orario/AntiOrario radio pair and the Delay spin box, both of
 * which write the shared state. Text in a value field reaches the DataEntryModel through
 * OnRowChanged, and a change to row 1 or 2 then rewrites row 14 from the model. RowText reads from
 * the model, not from the field.
 */
#include "ui/DataEntryPanel.hpp"

#include <QButtonGroup>
#include <QLabel>
#include <QSignalBlocker>

#include "ui/DialogUnits.hpp"
#include "ui/FitsWidthValidator.hpp"

namespace vortema::ui {
namespace {

// The panel's template, in dialog units.
constexpr int kFirstRowY = 2;
// Rows are 12 units apart but only 11 high, leaving a one-unit gap. Row 1 starts at y 2, so row 3
// sits at 2 + 12 * 2 = 26.
constexpr int kRowPitch = 12;
constexpr int kRowHeight = 11;
constexpr int kValueX = 1, kValueWidth = 59;
constexpr int kLabelX = 62, kLabelWidth = 104;

QString FromText(const std::string& text) { return QString::fromStdString(text); }

// Shows a read-only text from its beginning, however long it is.
void ShowFromStart(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setCursorPosition(0);
}

}  // namespace

DataEntryPanel::DataEntryPanel(QWidget* owner, engine::SharedState& state)
    : ToolPanel(owner, QStringLiteral("Inserimento Valori"), QRect(150, 20, 168, 213),
                state.DataEntryShown),
      state_(state),
      model_(state) {
  for (int row = 1; row <= engine::kParamRows; ++row) {
    const int y = kFirstRowY + kRowPitch * (row - 1);
    auto* value = new QLineEdit(this);
    value->setGeometry(DialogRect(kValueX, y, kValueWidth, kRowHeight));
    value->setValidator(new FitsWidthValidator(value));
    // Every change, typed or set by a figure, reaches ParamSlots before anything reads it.
    connect(value, &QLineEdit::textChanged, this,
            [this, row](const QString& text) { OnRowChanged(row, text); });
    auto* label = new QLineEdit(this);
    label->setGeometry(DialogRect(kLabelX, y, kLabelWidth, kRowHeight));
    label->setReadOnly(true);
    label->setFocusPolicy(Qt::NoFocus);
    // Both arrays are indexed by the row number itself, so index 0 is never filled and stays null.
    values_[Index(row)] = value;
    labels_[Index(row)] = label;
  }

  orario_ = new QRadioButton(QStringLiteral(" Orario"), this);
  orario_->setGeometry(DialogRect(4, 173, 60, 11));
  antiOrario_ = new QRadioButton(QStringLiteral(" AntiOrario"), this);
  antiOrario_->setGeometry(DialogRect(4, 188, 60, 11));
  auto* direction = new QButtonGroup(this);
  direction->addButton(orario_);
  direction->addButton(antiOrario_);
  (state_.Orario ? orario_ : antiOrario_)->setChecked(true);
  connect(orario_, &QRadioButton::clicked, this, [this] { state_.Orario = 1; });
  connect(antiOrario_, &QRadioButton::clicked, this, [this] { state_.Orario = 0; });

  delay_ = new StepSpin(settings::kDelayMin, settings::kDelayMax, state_.Delay, this);
  delay_->setGeometry(DialogRect(100, 171, 38, 17));
  connect(delay_, &QSpinBox::valueChanged, this, [this](int value) { state_.Delay = value; });
  auto* waitText = new QLabel(QStringLiteral("Tempo di Attesa"), this);
  waitText->setGeometry(DialogRect(86, 191, 70, 9));
  waitText->setAlignment(Qt::AlignCenter);
  auto* unitText = new QLabel(QStringLiteral("1/10 sec."), this);
  unitText->setGeometry(DialogRect(86, 200, 70, 9));
  unitText->setAlignment(Qt::AlignCenter);
}

std::string DataEntryPanel::RowText(int row) { return model_.RowText(row); }

void DataEntryPanel::SetRowText(int row, const std::string& text) {
  // Rows outside 1..kParamRows are ignored, which also keeps the index into values_ within bounds.
  if (row < 1 || row > engine::kParamRows) return;
  // Every text a figure puts in is parsed and refreshes row 14, also when the field already
  // holds it and so sends no change signal.
  QLineEdit* field = values_[Index(row)];
  {
    // The blocker stops textChanged from firing during setText, so OnRowChanged runs exactly once
    // below, even when the text was already there.
    const QSignalBlocker quiet(field);
    ShowFromStart(field, FromText(text));
  }
  OnRowChanged(row, field->text());
}

void DataEntryPanel::SetRowLabel(int row, const std::string& text) {
  if (row < 1 || row > engine::kParamRows) return;
  model_.SetRowLabel(row, text);
  ShowFromStart(labels_[Index(row)], FromText(text));
}

void DataEntryPanel::OnRowChanged(int row, const QString& text) {
  model_.SetRowText(row, text.toStdString());
  if (row == 1 || row == 2) ShowDerivedRow();
}

void DataEntryPanel::ShowDerivedRow() {
  // Writing row 14 here is not blocked. If its text changes, its textChanged fires and
  // OnRowChanged stores the shown text in the model as row 14.
  ShowFromStart(values_[14], FromText(model_.FullRowText(14)));
  ShowFromStart(labels_[14], FromText(model_.RowLabel(14)));
}

}  // namespace vortema::ui
