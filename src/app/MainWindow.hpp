#pragma once
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "app/CanvasView.hpp"
#include "app/FigureRunner.hpp"
#include "app/ImageSaver.hpp"
#include "app/QtHost.hpp"
#include "app/TypedKeys.hpp"
#include "app/UiBridge.hpp"
#include "canvas/Canvas.hpp"
#include "engine/SharedState.hpp"
#include "figures/FigureSet.hpp"
#include "platform/Profile.hpp"
#include "settings/Settings.hpp"

class QAction;
class QMessageBox;

namespace vortema::ui {
class AxesPanel;
class CommandPanel;
class DataEntryPanel;
class ToolPanel;
class ValuesPanel;
}  // namespace vortema::ui

namespace vortema::app {

inline constexpr const char* kWindowCaption = "Vortema (Zelvanto)  - Ver 1.0 -";

// The program's window: the canvas as its client area, the menu, the four tool panels, the
// figure runs on their worker thread, and the confirmed exit that saves "SETTAGGI".
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `settingsName` as for platform::ResolveProfilePath: the bare name is the user's own file.
  explicit MainWindow(std::string_view settingsName = settings::kSettingsFileName);
  ~MainWindow() override;

  // The start-up, once: maximised (at a fixed size), the canvas from the client size, the
  // settings, the panels (hidden), the rows, the axes. False when the window was closed before
  // it was up: the program then ends without asking and without saving.
  bool Start();

  // A menu command by its id (what choosing the entry does; a greyed entry cannot be chosen).
  void Command(int id);
  // Sets every check mark and grey state from the program's state, as when a menu opens.
  void UpdateMenuStates();

  engine::SharedState& State() { return state_; }
  canvas::Canvas& Canvas() { return *canvas_; }
  CanvasView& View() { return *view_; }
  // "Salva immagine...": the canvas saved as a picture.
  ImageSaver& Images() { return images_; }
  ui::DataEntryPanel& DataEntry() { return *dataEntry_; }
  ui::AxesPanel& Axes() { return *axes_; }
  ui::ValuesPanel& Values() { return *values_; }
  ui::CommandPanel& Commands() { return *commands_; }
  QAction* Action(int id) const;
  const platform::ProfileFile& SettingsFile() const { return settingsFile_; }
  // Figure runs whose worker thread has not returned yet.
  int RunningWorkers() const { return runner_.Running(); }
  // The running figure's side of the window (what it sleeps for); null before Start.
  const QtHost* FigureHost() const { return host_.get(); }

 Q_SIGNALS:
  // The user confirmed quitting and the settings are saved: the program ends.
  void QuitConfirmed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowMaximised();
  // The frame lies inside the screen's free area and fills most of it.
  bool CoversFreeArea(const QRect& free) const;
  // Lets the window system show the window and settle its frame.
  void WaitForSettledFrame();
  void LoadSettings(settings::RowFields* rows);
  void SaveSettings();
  void FigureCommand(const figures::FigureEntry& figure);
  void TogglePanel(ui::ToolPanel& panel, const std::atomic<int>& shown);
  void ToggleAxes();
  void OpenAbout();
  void PostCloseRequest();
  // A paint request: the axes and every figure that is on, replayed onto the canvas now.
  void RepaintNow();
  void ShowDataError(const std::string& text, UiBridge::Finish finish);
  bool ConfirmQuit();
  // Ends the figure run, wherever it waits, and waits for its thread.
  void StopFigureRuns();

  engine::SharedState state_;
  platform::ProfileFile settingsFile_;
  ImageSaver images_;  // outlives the canvas it watches
  std::unique_ptr<canvas::Canvas> canvas_;
  figures::FigureSet figures_;
  CanvasView* view_;
  std::map<int, QAction*> actions_;
  ui::ValuesPanel* values_ = nullptr;
  ui::AxesPanel* axes_ = nullptr;
  ui::CommandPanel* commands_ = nullptr;
  ui::DataEntryPanel* dataEntry_ = nullptr;
  QPointer<QMessageBox> dataError_;
  TypedKeys typedKeys_;
  bool started_ = false;
  bool closedWhileStarting_ = false;
  bool confirming_ = false;
  bool quitting_ = false;
  UiBridge bridge_;
  std::unique_ptr<QtHost> host_;
  FigureRunner runner_;
};

}  // namespace vortema::app
