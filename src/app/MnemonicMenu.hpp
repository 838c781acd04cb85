#pragma once
#include <QMenu>

namespace vortema::app {

// A popup menu whose underlined letters lead to the entries that can be chosen. Qt's own menu
// stops at the first entry with the typed letter even when it is greyed, and with two entries
// sharing the letter only moves between them ("Set&up Stampante", always grey, and "&Uscita"
// share the u). Here a letter that belongs to exactly one enabled entry chooses it, as if the
// entry were the only one with that letter; every other key works as in any menu.
class MnemonicMenu : public QMenu {
 public:
  MnemonicMenu(const QString& title, QWidget* parent);

  // The one enabled, visible entry whose mnemonic is `letter`, when greyed entries share it too
  // (otherwise Qt's own handling is already right): nullptr when there is none.
  QAction* EnabledEntryBehindGreyedOnes(QChar letter) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vortema::app
