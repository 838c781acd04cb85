#pragma once
#include <QListWidget>
#include <QStringList>
#include <string>

class QAction;
class QMenu;
class QTimer;

#include "engine/SharedState.hpp"
#include "ui/ToolPanel.hpp"

namespace vortema::ui {

// "Visualizza Valori": the lines the figures log, in the order they came.
class ValuesPanel : public ToolPanel {
 public:
  ValuesPanel(QWidget* owner, engine::SharedState& state);

  // Adds a last line and puts the list's caret on it, which scrolls it into view. Lines logged in
  // quick succession reach the list together, within kBatchMs: the list view lays out all of its
  // rows again after every insertion, so one line at a time would cost the window thread more
  // with every line of a long run.
  void LogValue(const std::string& text);
  // Empties the list, lines not shown yet included (a figure was switched off).
  void Clear();

  // The list, holding every line logged so far.
  QListWidget* List();

  static constexpr int kBatchMs = 25;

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
  // Moves the lines logged since the last call into the list, caret and scroll on the last.
  void ShowPendingLines();

  QListWidget* list_;
  QStringList pending_;
  QTimer* batch_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* selectAll_ = nullptr;
  QAction* hide_ = nullptr;
};

}  // namespace vortema::ui
