#pragma once
#include <QListWidget>
#include <string>

class QAction;
class QMenu;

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

  // The selected lines in list order, one to a line: what "Copia" (Ctrl+C) puts on the clipboard.
  QString SelectedText() const;
  // The list's context menu (a right click on the list): "Copia", "Seleziona tutto" (Ctrl+A) and
  // "Nascondi", which hides the panel as a right click on its background does.
  QMenu* ContextMenu() const { return contextMenu_; }
  QAction* CopyAction() const { return copy_; }
  QAction* SelectAllAction() const { return selectAll_; }
  QAction* HideAction() const { return hide_; }

 private:
  void AddCopying();

  QListWidget* list_;
  QMenu* contextMenu_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* selectAll_ = nullptr;
  QAction* hide_ = nullptr;
};

}  // namespace vortema::ui
