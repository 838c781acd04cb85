#include "ui/ValuesPanel.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <algorithm>

#include "ui/DialogUnits.hpp"
#include "ui/PanelFonts.hpp"

namespace vortema::ui {

ValuesPanel::ValuesPanel(QWidget* owner, engine::SharedState& state)
    : ToolPanel(owner, QStringLiteral("Visualizza Valori"), QRect(70, 60, 272, 135),
                state.VisValori) {
  list_ = new QListWidget(this);
  // A hair of background around the list keeps the panel's right click reachable.
  list_->setGeometry(DialogRect(1, 1, 270, 133));
  list_->setFont(FixedListFont());
  list_->setSortingEnabled(false);
  // A click picks or drops its line and leaves the others alone.
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // disabled while not needed
  list_->setUniformItemSizes(true);                          // a long run logs thousands of lines
  batch_ = new QTimer(this);
  batch_->setSingleShot(true);
  batch_->setInterval(kBatchMs);
  connect(batch_, &QTimer::timeout, this, &ValuesPanel::ShowPendingLines);
  AddCopying();
}

// The list covers nearly all of the panel, so its own right click offers what a user of any list
// expects, and the way to hide the panel too.
void ValuesPanel::AddCopying() {
  copy_ = new QAction(QStringLiteral("Copia"), this);
  copy_->setShortcut(QKeySequence::Copy);
  copy_->setEnabled(false);
  selectAll_ = new QAction(QStringLiteral("Seleziona tutto"), this);
  selectAll_->setShortcut(QKeySequence::SelectAll);
  hide_ = new QAction(QStringLiteral("Nascondi"), this);
  for (QAction* keyed : {copy_, selectAll_}) {
    keyed->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    list_->addAction(keyed);
  }
  connect(copy_, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(SelectedText()); });
  connect(selectAll_, &QAction::triggered, list_, &QAbstractItemView::selectAll);
  connect(hide_, &QAction::triggered, this, [this] { HidePanel(); });
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { copy_->setEnabled(list_->selectionModel()->hasSelection()); });

  contextMenu_ = new QMenu(this);
  contextMenu_->addAction(copy_);
  contextMenu_->addAction(selectAll_);
  contextMenu_->addSeparator();
  contextMenu_->addAction(hide_);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { contextMenu_->popup(list_->viewport()->mapToGlobal(at)); });
}

QString ValuesPanel::SelectedText() const {
  // In list order, whatever order the user picked them in; a long run has thousands of lines.
  QModelIndexList selected = list_->selectionModel()->selectedIndexes();
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList lines;
  for (const QModelIndex& index : selected) lines << index.data().toString();
  return lines.join(QLatin1Char('\n'));
}

void ValuesPanel::LogValue(const std::string& text) {
  pending_.append(QString::fromStdString(text));
  if (!batch_->isActive()) batch_->start();
}

void ValuesPanel::ShowPendingLines() {
  batch_->stop();
  if (pending_.isEmpty()) return;
  list_->addItems(pending_);
  pending_.clear();
  const QModelIndex last = list_->model()->index(list_->count() - 1, 0);
  // The caret moves without changing what the user has selected.
  list_->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
  list_->scrollTo(last);
}

QListWidget* ValuesPanel::List() {
  ShowPendingLines();
  return list_;
}

void ValuesPanel::Clear() {
  batch_->stop();
  pending_.clear();
  list_->clear();
}

}  // namespace vortema::ui
