/*
 * Lets a plain letter choose the one enabled entry of a popup when greyed entries share its
 * mnemonic. keyPressEvent asks EnabledEntryBehindGreyedOnes; on a match it makes that entry active
 * and hands QMenu a Return press instead. Any other key goes to QMenu unchanged.
 */
#include "app/MnemonicMenu.hpp"

#include <QKeyEvent>
#include <QKeySequence>

namespace vortema::app {
namespace {

bool HasMnemonic(const QAction* action, QChar letter) {
  if (action->isSeparator()) return false;
  const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
  if (mnemonic.isEmpty()) return false;
  const int key = mnemonic[0].key();
  // Case is ignored, so typing u matches "&Uscita".
  return QChar(key).toUpper() == letter.toUpper();
}

}  // namespace

MnemonicMenu::MnemonicMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

QAction* MnemonicMenu::EnabledEntryBehindGreyedOnes(QChar letter) const {
  QAction* enabled = nullptr;
  int enabledCount = 0;
  int greyedCount = 0;
  for (QAction* action : actions()) {
    if (!action->isVisible() || !HasMnemonic(action, letter)) continue;
    if (action->isEnabled()) {
      enabled = action;
      ++enabledCount;
    } else {
      ++greyedCount;
    }
  }
  // In File, u finds the greyed "Set&up Stampante" and the enabled "&Uscita", so Uscita is
  // returned; two enabled matches give nullptr and leave Qt's own cycling.
  return enabledCount == 1 && greyedCount > 0 ? enabled : nullptr;
}

void MnemonicMenu::keyPressEvent(QKeyEvent* event) {
  const bool plainLetter =
      event->text().size() == 1 && event->text().at(0).isLetterOrNumber() &&
      (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == Qt::NoModifier;
  if (plainLetter) {
    if (QAction* entry = EnabledEntryBehindGreyedOnes(event->text().at(0))) {
      // Chosen exactly as Return chooses the highlighted entry: a submenu opens, a command runs
      // once the menus have closed.
      setActiveAction(entry);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QMenu::keyPressEvent(&enter);
      event->accept();
      return;
    }
  }
  QMenu::keyPressEvent(event);
}

}  // namespace vortema::app
