#pragma once
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <string>

#include "engine/SharedState.hpp"
#include "figures/common/DataEntryModel.hpp"
#include "settings/Settings.hpp"
#include "ui/StepSpin.hpp"
#include "ui/ToolPanel.hpp"

namespace vortema::ui {

// "Inserimento Valori": the running figure's parameters in rows 1 to 13, the derived display in
// row 14, the drawing direction and the Delay between steps. Every change of a row's text, typed
// or put in by a figure, is parsed at once into its ParamSlots entry.
class DataEntryPanel : public ToolPanel, public settings::RowFields {
 public:
  DataEntryPanel(QWidget* owner, engine::SharedState& state);

  // settings::RowFields, also what a running figure reads and writes. Rows 1..14.
  std::string RowText(int row) override;  // at most 15 characters, as a figure reads it
  void SetRowText(int row, const std::string& text) override;
  void SetRowLabel(int row, const std::string& text);

  const figures::DataEntryModel& Model() const { return model_; }
  QLineEdit* ValueField(int row) const { return values_.at(Index(row)); }
  QLineEdit* LabelField(int row) const { return labels_.at(Index(row)); }
  StepSpin* DelaySpin() const { return delay_; }
  QRadioButton* Clockwise() const { return orario_; }
  QRadioButton* Anticlockwise() const { return antiOrario_; }

 private:
  static std::size_t Index(int row) { return static_cast<std::size_t>(row); }
  void OnRowChanged(int row, const QString& text);
  void ShowDerivedRow();

  engine::SharedState& state_;
  figures::DataEntryModel model_;
  std::array<QLineEdit*, engine::kParamRows + 1> values_{};  // index = row
  std::array<QLineEdit*, engine::kParamRows + 1> labels_{};
  QRadioButton* orario_;
  QRadioButton* antiOrario_;
  StepSpin* delay_;
};

}  // namespace vortema::ui
