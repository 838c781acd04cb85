#pragma once
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenuBar;

namespace vortema::app {

// Command ids of the menu entries that are not figures (the figures' ids are in the figure
// table).
namespace command {
inline constexpr int kStampa = 182;
inline constexpr int kSetupPagina = 181;
inline constexpr int kSetupStampante = 180;
inline constexpr int kUscita = 188;
inline constexpr int kVoce = 173;
inline constexpr int kAssiCartesiani = 102;
inline constexpr int kMuoveAssi = 105;
inline constexpr int kInserimentoValori = 101;
inline constexpr int kComandi = 40001;
inline constexpr int kVisualizzaValori = 106;
inline constexpr int kIndice = 118;
inline constexpr int kTastiera = 187;
inline constexpr int kHelpComandi = 186;
inline constexpr int kUsareHelp = 185;
inline constexpr int kAbout = 194;
// Beyond the program's first menu: saving the canvas as a picture.
inline constexpr int kSalvaImmagine = 40010;
}  // namespace command

// One line of a popup menu.
struct MenuEntry {
  enum class Kind { Command, Separator, SubmenuBegin, SubmenuEnd };
  Kind kind = Kind::Command;
  int id = 0;                      // commands only
  const char* text = nullptr;      // commands and submenus, with their & mnemonic
  bool greyed = false;             // the state the entry starts in
  bool checkable = false;          // shows a check mark when its state is on
  const char* shortcut = nullptr;  // a key sequence in Qt's portable text ("Ctrl+S")
};

struct MenuPopup {
  const char* title;
  std::vector<MenuEntry> entries;
  bool rightJustified = false;  // kept at the right end of the menu bar
};

// The main window's menu, in order.
const std::vector<MenuPopup>& MenuTable();

// Fills `bar` from the table. Each command entry becomes an action whose data is its id and
// whose triggering calls `onCommand(id)`; every popup (submenus too) calls `onOpening` just
// before it opens. Returns the actions by id.
std::map<int, QAction*> BuildMenuBar(QMenuBar& bar, const std::function<void(int)>& onCommand,
                                     const std::function<void()>& onOpening);

}  // namespace vortema::app
