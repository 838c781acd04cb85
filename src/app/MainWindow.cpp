#include "app/MainWindow.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "app/MenuTable.hpp"
#include "ui/AboutBox.hpp"
#include "ui/AxesPanel.hpp"
#include "ui/CommandPanel.hpp"
#include "ui/DataEntryPanel.hpp"
#include "ui/ToolWindowType.hpp"
#include "ui/ValuesPanel.hpp"

namespace vortema::app {
namespace {

// The window manager maximises (or places) a window after it is shown; its frame counts as final
// once it has stayed the same this long (or after the longer limit, on a desktop that never
// answers).
constexpr int kSizeSettledMs = 150;
constexpr int kSizeSettleLimitMs = 2000;

}  // namespace

MainWindow::MainWindow(std::string_view settingsName)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      settingsFile_(settingsName),
      images_(*this, settingsFile_),
      view_(new CanvasView(this)),
      bridge_(this) {
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  setCentralWidget(view_);  // white: it shows the canvas, which starts white
  actions_ = BuildMenuBar(
      *menuBar(), [this](int id) { Command(id); }, [this] { UpdateMenuStates(); });
}

MainWindow::~MainWindow() {
  // A window closed without confirmation (the session ends) still lets its worker go first.
  StopFigureRuns();
}

QAction* MainWindow::Action(int id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

bool MainWindow::Start() {
  if (started_) return true;
  if (closedWhileStarting_) return false;
  ShowMaximised();
  // Closed while the window system settled the window: there is nothing to confirm yet, and no
  // window left to quit from, so the program ends.
  if (closedWhileStarting_) return false;

  // InitGeometry: the canvas is the client area as it is now, for the rest of the run.
  canvas_ = std::make_unique<canvas::Canvas>(view_->width(), view_->height());
  canvas_->AddObserver(&view_->Counter());
  canvas_->AddObserver(&images_.Recorder());
  images_.FollowEntry(Action(command::kSalvaImmagine), state_.EntryActive);
  canvas_->SetRepaintHandler([this] {
    // From the worker this waits until the replay has run on the user-interface thread (or the
    // program quits).
    if (QThread::currentThread() == thread()) {
      RepaintNow();
    } else {
      bridge_.Call([this] { RepaintNow(); });
    }
  });
  view_->SetCanvas(canvas_.get());

  // The first load happens before the panels exist, so that they start with Delay, Passo and
  // the direction; the second fills the data-entry rows.
  LoadSettings(nullptr);
  values_ = new ui::ValuesPanel(this, state_);
  axes_ = new ui::AxesPanel(
      this, state_, *canvas_,
      ui::AxesPanel::CanvasActions{[this] { RepaintNow(); }, [this] { view_->update(); }});
  commands_ = new ui::CommandPanel(this, state_);
  state_.FigureBusy = 0;
  dataEntry_ = new ui::DataEntryPanel(this, state_);
  const QPoint canvasTopLeft = view_->mapToGlobal(QPoint(0, 0));
  for (ui::ToolPanel* panel :
       {static_cast<ui::ToolPanel*>(values_), static_cast<ui::ToolPanel*>(axes_),
        static_cast<ui::ToolPanel*>(commands_), static_cast<ui::ToolPanel*>(dataEntry_)}) {
    panel->PlaceRelativeTo(canvasTopLeft);
  }
  host_ = std::make_unique<QtHost>(
      bridge_,
      QtHost::Windows{dataEntry_, commands_, values_,
                      [this](const std::string& text, UiBridge::Finish finish) {
                        ShowDataError(text, std::move(finish));
                      }},
      settingsFile_);
  LoadSettings(dataEntry_);

  if (state_.Assi) canvas_->DrawAxes(platform::kBlue);
  view_->update();
  view_->setFocus();
  started_ = true;
  return true;
}

void MainWindow::ShowMaximised() {
  showMaximized();
  WaitForSettledFrame();
  // The size is fixed from here on: no sizing border, no maximise or restore, so the canvas keeps
  // its size while the program runs. A window manager does not keep a window it may not resize
  // maximised (openbox restores it to where it was before, mostly off the screen): the window
  // then covers the screen's free area by itself, its frame inside it.
  setFixedSize(size());
  WaitForSettledFrame();
  const QScreen* s = screen();
  if (s == nullptr) return;
  const QRect free = s->availableGeometry();
  for (int attempt = 0; attempt < 3 && !CoversFreeArea(free); ++attempt) {
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QSize decoration(frame.width() - client.width(), frame.height() - client.height());
    setFixedSize(free.size() - decoration);
    move(free.topLeft());  // the frame's top left corner
    WaitForSettledFrame();
  }
}

bool MainWindow::CoversFreeArea(const QRect& free) const {
  const QRect frame = frameGeometry();
  return free.contains(frame) && frame.width() >= free.width() * 9 / 10 &&
         frame.height() >= free.height() * 9 / 10;
}

void MainWindow::WaitForSettledFrame() {
  QElapsedTimer total;
  total.start();
  QElapsedTimer quiet;
  quiet.start();
  QRect last = frameGeometry();
  while (total.elapsed() < kSizeSettleLimitMs) {
    // The requests sent so far reach the window system now, not at the next idle moment.
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (frameGeometry() != last) {
      last = frameGeometry();
      quiet.restart();
    }
    const bool exposed = windowHandle() != nullptr && windowHandle()->isExposed();
    if (closedWhileStarting_ || (exposed && quiet.elapsed() >= kSizeSettledMs)) break;
    QThread::msleep(5);
  }
}

void MainWindow::LoadSettings(settings::RowFields* rows) {
  settings::GeneralSettings general;
  settings::SettingsLoad(settingsFile_, general, canvas_->CanvasWidth(), canvas_->CanvasHeight(),
                         rows);
  state_.Voce = general.Voce;
  state_.Delay = general.Delay;
  state_.Passo = general.Passo;
  state_.Orario = general.Orario;
  state_.Assi = general.Assi;
  canvas_->SetOrigin(general.OriginX, general.OriginY);
  state_.StellaVatronica = general.StellaVatronica;
}

void MainWindow::SaveSettings() {
  settings::GeneralSettings general;
  general.Voce = state_.Voce;
  general.Delay = state_.Delay;
  general.Passo = state_.Passo;
  general.Orario = state_.Orario;
  general.Assi = state_.Assi;
  general.OriginX = canvas_->OriginX();
  general.OriginY = canvas_->OriginY();
  general.StellaVatronica = state_.StellaVatronica;
  general.VisValori = state_.VisValori;
  general.MuoveAssi = state_.MuoveAssi;
  settings::SettingsSave(settingsFile_, general, canvas_->CanvasWidth(), canvas_->CanvasHeight(),
                         *dataEntry_);
}

void MainWindow::Command(int id) {
  if (!started_ || quitting_) return;
  if (const figures::FigureEntry* figure = figures::FindFigureByCommand(id)) {
    FigureCommand(*figure);
    return;
  }
  switch (id) {
    case command::kAssiCartesiani:
      ToggleAxes();
      break;
    case command::kMuoveAssi:
      TogglePanel(*axes_, state_.MuoveAssi);
      break;
    case command::kVisualizzaValori:
      TogglePanel(*values_, state_.VisValori);
      break;
    case command::kComandi:
      TogglePanel(*commands_, state_.CommandPanelShown);
      break;
    case command::kInserimentoValori:
      if (state_.FigureBusy) TogglePanel(*dataEntry_, state_.DataEntryShown);
      break;
    case command::kVoce:
      state_.Voce = state_.Voce ? 0 : 1;
      break;
    case command::kUscita:
      PostCloseRequest();
      break;
    case command::kAbout:
      OpenAbout();
      break;
    case command::kSalvaImmagine:
      // Not while a data entry waits; during a drawing it saves what is on the canvas now.
      if (state_.EntryActive == 0) images_.Save(*canvas_);
      break;
    default:
      break;  // the printing and help entries stay greyed and do nothing
  }
}

void MainWindow::UpdateMenuStates() {
  const auto check = [this](int id, bool on) {
    if (QAction* a = Action(id)) a->setChecked(on);
  };
  const auto enable = [this](int id, bool on) {
    if (QAction* a = Action(id)) a->setEnabled(on);
  };
  check(command::kVoce, state_.Voce);
  check(command::kAssiCartesiani, state_.Assi);
  enable(command::kComandi, state_.FigureBusy);
  enable(command::kInserimentoValori, state_.EntryActive);
  enable(command::kSalvaImmagine, state_.EntryActive == 0);
  check(command::kInserimentoValori, state_.DataEntryShown);
  check(command::kComandi, state_.CommandPanelShown);
  check(command::kMuoveAssi, state_.MuoveAssi);
  check(command::kVisualizzaValori, state_.VisValori);
  for (const figures::FigureEntry& figure : figures::FigureTable()) {
    check(figure.commandId, state_.Flags(figure.figureId).FigureOn);
    if (figure.needsStarSwitch) enable(figure.commandId, state_.StellaVatronica != 0);
  }
}

void MainWindow::FigureCommand(const figures::FigureEntry& figure) {
  if (state_.FigureBusy) return;  // one run at a time
  engine::FigureFlags& flags = state_.Flags(figure.figureId);
  if (flags.FigureOn) {
    flags.FigureOn = 0;
    flags.FigureDrawn = 0;
    canvas_->ClearCanvas(true);  // the axes and the other figures come back at once
    values_->Clear();
    return;
  }
  state_.FigureId = figure.figureId;
  flags.FigureOn = 1;
  // Busy before the thread exists, so that no second command can start a second run.
  state_.FigureBusy = 1;
  const bool started =
      runner_.Start([this] { figures::RunFigureById(figures_, state_, *canvas_, *host_); });
  if (!started) {
    state_.FigureBusy = 0;
    flags.FigureOn = 0;
  }
}

void MainWindow::TogglePanel(ui::ToolPanel& panel, const std::atomic<int>& shown) {
  if (shown) {
    panel.HidePanel();
  } else {
    panel.ShowPanel();
  }
}

void MainWindow::ToggleAxes() {
  state_.Assi = state_.Assi ? 0 : 1;
  // White erases them, and with them whatever lay on their lines.
  canvas_->DrawAxes(state_.Assi ? platform::kBlue : platform::kWhite);
  view_->update();
}

void MainWindow::OpenAbout() {
  if (state_.AboutOpen) return;
  auto* about = new ui::AboutBox(this, state_.AboutOpen);
  // A small box with a close box only, like the panels: minimising it would take the program.
  ui::MarkAsToolWindow(*about);
  about->show();
}

void MainWindow::PostCloseRequest() {
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::RepaintNow() {
  figures::ReplayShownFigures(figures_, state_, *canvas_);
  view_->update();
}

void MainWindow::ShowDataError(const std::string& text, UiBridge::Finish finish) {
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Errore Dati"),
                              QString::fromStdString(text), QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  connect(box, &QDialog::finished, this, [finish = std::move(finish)] { finish(); });
  dataError_ = box;
  box->open();  // the user-interface thread goes on; the figure waits for the OK
}

bool MainWindow::ConfirmQuit() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Uscita"),
                  QStringLiteral(" Uscire da Vortema"), QMessageBox::Yes | QMessageBox::No, this);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

void MainWindow::StopFigureRuns() {
  if (host_) {
    std::array<std::string, engine::kParamRows + 1> rows{};
    for (int row = 1; row <= engine::kParamRows; ++row) {
      rows[static_cast<std::size_t>(row)] = dataEntry_->RowText(row);
    }
    host_->Cancel(rows);
  } else {
    bridge_.Cancel();
  }
  if (dataError_) dataError_->done(QMessageBox::Ok);
  runner_.JoinAll();  // every wait of the worker has ended: this returns promptly
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!started_) {
    closedWhileStarting_ = true;  // Start gives up and the program ends
    event->accept();
    return;
  }
  if (quitting_) {
    event->accept();
    return;
  }
  // One confirmation at a time; a second request while it is open is dropped.
  if (confirming_) {
    event->ignore();
    return;
  }
  confirming_ = true;
  const bool yes = ConfirmQuit();
  confirming_ = false;
  if (!yes) {
    event->ignore();
    return;
  }
  quitting_ = true;
  // The figure is let go first, so that nothing writes the settings file while "SETTAGGI" is
  // saved (a run saves its rows when it is confirmed).
  StopFigureRuns();
  SaveSettings();
  event->accept();
  Q_EMIT QuitConfirmed();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    // Letters count whatever the shift state, like the keys' own codes.
    if (typedKeys_.Type('A' + (key - Qt::Key_A))) PostCloseRequest();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace vortema::app
