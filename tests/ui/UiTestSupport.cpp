/*
 * Helpers that drive the Qt main window in tests. TempSettingsHome points XDG_CONFIG_HOME at a
 * temporary folder while it lives, and WindowRig starts a main window there and records its quit
 * signal. MessageBoxAnswerer polls the top-level widgets on a timer to answer a modal box. The
 * wait helpers poll the figure host's sleep state or sleep counts for up to kRunCeilingMs.
 */
#include "UiTestSupport.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "ui/CommandPanel.hpp"
#include "ui/DataEntryPanel.hpp"

namespace vortema::testing {

// Both the old value and whether it existed are kept, because qgetenv gives an empty array for an
// unset variable as well as for an empty one, and the destructor must tell them apart.
TempSettingsHome::TempSettingsHome()
    : previous_(qgetenv("XDG_CONFIG_HOME")),
      hadPrevious_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
  qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
}

TempSettingsHome::~TempSettingsHome() {
  if (hadPrevious_) {
    qputenv("XDG_CONFIG_HOME", previous_);
  } else {
    qunsetenv("XDG_CONFIG_HOME");
  }
}

QString TempSettingsHome::IniPath() const { return dir_.path() + "/vortema/Vatrone.INI"; }

std::string TempSettingsHome::IniText() const {
  QFile file(IniPath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void TempSettingsHome::WriteIni(const std::string& text) const {
  // The vortema subfolder is created first, otherwise the open would fail; a failed open writes
  // nothing and reports nothing.
  QDir().mkpath(dir_.path() + "/vortema");
  QFile file(IniPath());
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.c_str());
}

QMessageBox* FindMessageBox(const QString& caption) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box && box->isVisible() && box->windowTitle() == caption) return box;
  }
  return nullptr;
}

MessageBoxAnswerer::MessageBoxAnswerer(const QString& caption, QMessageBox::StandardButton button)
    : caption_(caption), button_(button) {
  // A timer firing every 10 ms keeps working inside the box's own modal loop, since timers fire in
  // any running event loop.
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
  timer_.start();
}

void MessageBoxAnswerer::Look() {
  QMessageBox* box = FindMessageBox(caption_);
  if (!box) return;
  // Stopping before the click keeps this answerer from handling the same box, or a later one, a
  // second time.
  timer_.stop();
  text_ = box->text();
  icon_ = box->icon();
  if (auto* yes = box->button(QMessageBox::Yes)) yesText_ = yes->text();
  if (auto* no = box->button(QMessageBox::No)) noText_ = no->text();
  answered_ = true;
  // When the box lacks the requested button, the texts are still recorded and Answered is true,
  // but the box stays open.
  if (QAbstractButton* b = box->button(button_)) b->click();
}

QString MessageBoxAnswerer::ButtonText(QMessageBox::StandardButton which) const {
  // Any button other than Yes gives the No text.
  return which == QMessageBox::Yes ? yesText_ : noText_;
}

WindowRig::WindowRig() { Restart(); }

void WindowRig::Restart() {
  // The old window is destroyed before the new one is built, so only one window uses the settings
  // folder at a time.
  window.reset();
  quitSignalled = false;
  window = std::make_unique<app::MainWindow>();
  // The window is the connection's context, so the connection goes away with that window and a
  // restarted window gets its own.
  QObject::connect(window.get(), &app::MainWindow::QuitConfirmed, window.get(),
                   [this] { quitSignalled = true; });
  window->Start();
}

bool WindowRig::Quit(QMessageBox::StandardButton button) {
  // The answerer is created before close(), so its timer can answer the Uscita box that appears
  // during the close; the result needs both the close and an answer.
  MessageBoxAnswerer answer(QStringLiteral("Uscita"), button);
  const bool closed = window->close();
  return closed && answer.Answered();
}

QMenu* MenuByTitle(app::MainWindow& window, const QString& title) {
  const auto menus = window.findChildren<QMenu*>();
  for (QMenu* menu : menus) {
    if (menu->title() == title) return menu;
  }
  return nullptr;
}

void OpenAndCloseMenu(app::MainWindow& window, const QString& title) {
  QMenu* menu = MenuByTitle(window, title);
  if (!menu) return;
  menu->popup(window.mapToGlobal(QPoint(10, 10)));
  // processEvents delivers the popup's show handling before hide() closes it.
  QApplication::processEvents();
  menu->hide();
}

void Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void RightClick(QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::RightButton, {}, at); }

bool WaitUntilFigureSleeps(app::MainWindow& window, engine::SleepReason reason) {
  return QTest::qWaitFor(
      [&] {
        // The host can be null, for example before any figure has run, and then the wait simply
        // keeps polling.
        const app::QtHost* host = window.FigureHost();
        return host != nullptr && host->Sleeping() == reason;
      },
      kRunCeilingMs);
}

int SleepsBegun(app::MainWindow& window, engine::SleepReason reason) {
  const app::QtHost* host = window.FigureHost();
  return host == nullptr ? 0 : host->SleepsBegun(reason);
}

bool WaitForMoreSleeps(app::MainWindow& window, engine::SleepReason reason, int since, int more) {
  // The count only has to reach the target, not hit it exactly. For example, since 3 and more 2
  // end the wait at 5 or more sleeps.
  return QTest::qWaitFor([&] { return SleepsBegun(window, reason) >= since + more; },
                         kRunCeilingMs);
}

bool PressWhenFigureSleeps(app::MainWindow& window, engine::CommandButton button,
                           engine::SleepReason reason) {
  // If the ceiling passes first, nothing is clicked.
  if (!WaitUntilFigureSleeps(window, reason)) return false;
  Click(window.Commands().Button(button));
  return true;
}

void TypeRow(app::MainWindow& window, int row, const QString& text) {
  QLineEdit* field = window.DataEntry().ValueField(row);
  // Select-all then Delete empties the field, so the typed text replaces the old value instead of
  // being added to it.
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

}  // namespace vortema::testing
