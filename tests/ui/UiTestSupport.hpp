#pragma once
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>

#include "app/MainWindow.hpp"
#include "engine/CommandButtons.hpp"

class QMenu;
class QWidget;

namespace vortema::testing {

// A settings folder of its own ($XDG_CONFIG_HOME) for everything started while it lives.
class TempSettingsHome {
 public:
  TempSettingsHome();
  ~TempSettingsHome();
  QString IniPath() const;
  // The settings file's text ("" when it does not exist).
  std::string IniText() const;
  void WriteIni(const std::string& text) const;

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
  bool hadPrevious_;
};

// Answers the next message box whose caption is `caption` by pressing `button`, from a timer,
// so that it also works while the box runs its own event loop. Remembers what the box showed.
class MessageBoxAnswerer : public QObject {
 public:
  MessageBoxAnswerer(const QString& caption, QMessageBox::StandardButton button);

  bool Answered() const { return answered_; }
  QString Text() const { return text_; }
  QMessageBox::Icon Icon() const { return icon_; }
  QString ButtonText(QMessageBox::StandardButton which) const;

 private:
  void Look();

  QString caption_;
  QMessageBox::StandardButton button_;
  QTimer timer_;
  bool answered_ = false;
  QString text_;
  QMessageBox::Icon icon_ = QMessageBox::NoIcon;
  QString yesText_;
  QString noText_;
};

// The visible message box with this caption, if any.
QMessageBox* FindMessageBox(const QString& caption);

// A started main window with its own settings folder.
struct WindowRig {
  WindowRig();
  // Starts (again) in the same settings folder.
  void Restart();
  // Answers the quit question with `button` and closes; true when the window went.
  bool Quit(QMessageBox::StandardButton button);

  TempSettingsHome home;
  std::unique_ptr<app::MainWindow> window;
  bool quitSignalled = false;
};

// Opens a popup menu of the menu bar by its title (as the user would, which recomputes its
// states) and closes it again.
void OpenAndCloseMenu(app::MainWindow& window, const QString& title);
QMenu* MenuByTitle(app::MainWindow& window, const QString& title);

// Clicks a button of the command panel and the like with the left mouse button.
void Click(QWidget* widget);
void RightClick(QWidget* widget, QPoint at);

// Replaces a data-entry row's text by typing it.
void TypeRow(app::MainWindow& window, int row, const QString& text);

// A ceiling for waiting on a figure run: generous, since a loaded machine (or a sanitizer build)
// may be slow; the waits below end as soon as their condition holds.
inline constexpr int kRunCeilingMs = 30000;

// Waits until the running figure sleeps for `reason`: its data entry waiting for a button, a Play
// delay, the single-step wait. A button pressed from then on counts (one pressed before the
// figure waits is forgotten: its wait begins by clearing the flags).
bool WaitUntilFigureSleeps(app::MainWindow& window, engine::SleepReason reason);
// Waits until the figure has begun `more` sleeps for `reason` beyond the `since` it had begun:
// with two more polls of a wait, the figure has looked at its buttons after whatever came before.
bool WaitForMoreSleeps(app::MainWindow& window, engine::SleepReason reason, int since, int more);
int SleepsBegun(app::MainWindow& window, engine::SleepReason reason);
// Presses a command button once the figure sleeps for `reason`, so that the press counts (the
// data entry and the single-step wait begin by clearing flags); false when it never did.
bool PressWhenFigureSleeps(app::MainWindow& window, engine::CommandButton button,
                           engine::SleepReason reason);

}  // namespace vortema::testing
