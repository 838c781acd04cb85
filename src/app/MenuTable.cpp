/*
 * Builds the main window's menu bar from a fixed table. MenuTable describes each popup as a list
 * of entries made by the small helpers below, and BuildMenuBar walks that list once. It turns
 * popups and submenus into MnemonicMenu objects, and command entries into actions that carry their
 * id and call back onCommand. Every popup and submenu calls onOpening just before it shows, so the
 * caller can refresh check marks and grey states there. A proxy style makes the separator placed
 * before a right-justified popup push that popup to the bar's right end.
 */
#include "app/MenuTable.hpp"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

#include "app/MnemonicMenu.hpp"
#include "figures/FigureTable.hpp"

namespace vortema::app {
namespace {

using Kind = MenuEntry::Kind;

MenuEntry Command(int id, const char* text, bool greyed = false, bool checkable = false) {
  return MenuEntry{Kind::Command, id, text, greyed, checkable};
}
// Entries with a shortcut are never greyed or checkable.
MenuEntry CommandWithKey(int id, const char* text, const char* shortcut) {
  return MenuEntry{Kind::Command, id, text, false, false, shortcut};
}
MenuEntry Separator() { return MenuEntry{Kind::Separator}; }
MenuEntry Submenu(const char* text) { return MenuEntry{Kind::SubmenuBegin, 0, text}; }
MenuEntry SubmenuEnd() { return MenuEntry{Kind::SubmenuEnd}; }

// A figure entry takes its text from the figure table, so that the two never disagree.
MenuEntry Figure(int commandId, bool greyed = false) {
  // An id missing from the figure table still yields an entry, only without text; every figure
  // entry is checkable.
  const figures::FigureEntry* figure = figures::FindFigureByCommand(commandId);
  return Command(commandId, figure ? figure->menuText : "", greyed, true);
}

// A menu bar whose entries after a separator sit at its right end (the separator itself is
// not drawn), whatever style the desktop uses.
class RightJustifyingStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Only this hint is changed; every other hint comes from the desktop's own style.
    if (hint == SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

const std::vector<MenuPopup>& MenuTable() {
  using namespace command;
  // Built on the first call and kept. Greyed entries start disabled, and the F1 after the tab in
  // Indice is only part of the text, since no shortcut is set for it. The trailing true marks Help
  // as right-justified.
  static const std::vector<MenuPopup> table{
      {"&File",
       {CommandWithKey(kSalvaImmagine, "&Salva immagine...", "Ctrl+S"), Separator(),
        Command(kStampa, "S&tampa", true), Command(kSetupPagina, "Se&tup Pagina", true),
        Command(kSetupStampante, "Set&up Stampante", true), Separator(),
        Command(kUscita, "&Uscita")}},
      {"&Opzioni", {Command(kVoce, "&Voce", false, true)}},
      {"&Finestre",
       {Command(kAssiCartesiani, "&Assi Cartesiani", false, true), Separator(),
        Command(kMuoveAssi, "&Muove Assi", false, true),
        Command(kInserimentoValori, "&Inserimento Valori", false, true),
        Command(kComandi, "&Comandi", false, true),
        Command(kVisualizzaValori, "Vi&sualizza Valori", false, true)}},
      {"&Grafici",
       {Figure(103), Figure(104), Figure(110), Submenu("&Propagazione"), Figure(107), Figure(111),
        Figure(112), Figure(113), Figure(114), Figure(40002), SubmenuEnd(), Figure(108),
        Figure(40004, true)}},
      {"&Help",
       {Command(kIndice, "&Indice\tF1", true), Command(kTastiera, "&Tastiera", true),
        Command(kHelpComandi, "&Comandi", true), Command(kUsareHelp, "&Usare l' help", true),
        Separator(), Command(kAbout, "&About...")},
       true},
  };
  return table;
}

std::map<int, QAction*> BuildMenuBar(QMenuBar& bar, const std::function<void(int)>& onCommand,
                                     const std::function<void()>& onOpening) {
  std::map<int, QAction*> actions;
  // QWidget::setStyle does not take ownership, so the bar is made the style's parent and deletes
  // it.
  auto* style = new RightJustifyingStyle();
  style->setParent(&bar);
  bar.setStyle(style);
  for (const MenuPopup& popup : MenuTable()) {
    if (popup.rightJustified) bar.addSeparator();
    QMenu* menu = new MnemonicMenu(QString::fromUtf8(popup.title), &bar);
    bar.addMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, menu, onOpening);
    QMenu* current = menu;
    for (const MenuEntry& entry : popup.entries) {
      switch (entry.kind) {
        case Kind::Separator:
          current->addSeparator();
          break;
        case Kind::SubmenuBegin:
          // Submenus hang from the top popup and SubmenuEnd returns there, so they nest only one
          // level deep.
          current = new MnemonicMenu(QString::fromUtf8(entry.text), menu);
          menu->addMenu(current);
          QObject::connect(current, &QMenu::aboutToShow, current, onOpening);
          break;
        case Kind::SubmenuEnd:
          current = menu;
          break;
        case Kind::Command: {
          QAction* action = current->addAction(QString::fromUtf8(entry.text));
          action->setData(entry.id);
          action->setEnabled(!entry.greyed);
          action->setCheckable(entry.checkable);
          if (entry.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
          const int id = entry.id;
          // The id is copied into the lambda. With the action as context object, the connection
          // ends when the action is deleted. An id used twice would leave only the later action in
          // the map.
          QObject::connect(action, &QAction::triggered, action, [onCommand, id] { onCommand(id); });
          actions[id] = action;
          break;
        }
      }
    }
  }
  return actions;
}

}  // namespace vortema::app
