#include "ui/ValuesPanel.hpp"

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
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // disabled while not needed
  list_->setUniformItemSizes(true);                          // a long run logs thousands of lines
}

void ValuesPanel::LogValue(const std::string& text) {
  list_->addItem(QString::fromStdString(text));
  const QModelIndex last = list_->model()->index(list_->count() - 1, 0);
  // The caret moves without changing what the user has selected.
  list_->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
  list_->scrollTo(last);
}

void ValuesPanel::Clear() { list_->clear(); }

}  // namespace vortema::ui
