#pragma once
#include <QListWidget>
#include <string>

#include "engine/SharedState.hpp"
#include "ui/ToolPanel.hpp"

namespace vortema::ui {

// "Visualizza Valori": the lines the figures log, in the order they came.
class ValuesPanel : public ToolPanel {
 public:
  ValuesPanel(QWidget* owner, engine::SharedState& state);

  // Adds a last line and puts the list's caret on it, which scrolls it into view.
  void LogValue(const std::string& text);
  // Empties the list (a figure was switched off).
  void Clear();

  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
};

}  // namespace vortema::ui
