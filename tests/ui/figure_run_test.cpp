#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "UiTestSupport.hpp"
#include "app/MenuTable.hpp"
#include "ui/CommandPanel.hpp"
#include "ui/DataEntryPanel.hpp"
#include "ui/StepSpin.hpp"
#include "ui/ValuesPanel.hpp"

using namespace vortema;
using engine::CommandButton;
using engine::SleepReason;
using testing::OpenAndCloseMenu;
using testing::WindowRig;

namespace {

constexpr int kTetraspirale = 103;
constexpr int kBSymm = 104;
constexpr int kWait = testing::kRunCeilingMs;  // the figure polls its buttons every 200 ms

std::vector<std::uint32_t> Snapshot(canvas::Canvas& c) {
  const platform::Surface& s = c.Pixels();
  std::lock_guard lock(s.Mutex());
  return std::vector<std::uint32_t>(s.Data(), s.Data() + std::size_t(s.Width()) * s.Height());
}

int Lines(app::MainWindow& w) { return w.Values().List()->count(); }

void Press(app::MainWindow& w, CommandButton button) {
  testing::Click(w.Commands().Button(button));
}

bool Checked(app::MainWindow& w, int id) { return w.Action(id)->isChecked(); }
bool Enabled(app::MainWindow& w, int id) { return w.Action(id)->isEnabled(); }

}  // namespace

// A figure run in the window, driven through the panels as a user would.
class FigureRunTest : public QObject {
  Q_OBJECT

  // Chooses the figure and waits until it waits for its buttons. (A button pressed before the
  // figure starts waiting is forgotten: the wait begins by clearing the flags.)
  static bool StartTetraspirale(app::MainWindow& w) {
    w.Action(kTetraspirale)->trigger();
    return QTest::qWaitFor([&] { return w.State().EntryActive && w.DataEntry().isVisible(); },
                           kWait) &&
           testing::WaitUntilFigureSleeps(w, SleepReason::EntryPoll);
  }

  static void EnterValidRows(app::MainWindow& w) {
    testing::TypeRow(w, 1, "30");
    testing::TypeRow(w, 2, "30");
    testing::TypeRow(w, 3, "10");
  }

 private Q_SLOTS:
  void AWholeTetraspiraleRunDrivenByTheCommandPanel() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    engine::SharedState& s = w.State();
    w.Action(app::command::kAssiCartesiani)->trigger();
    w.Action(app::command::kVisualizzaValori)->trigger();

    QVERIFY(StartTetraspirale(w));
    QVERIFY(w.Commands().isVisible());
    QCOMPARE(w.DataEntry().ValueField(1)->text(), QStringLiteral("0.0"));
    QCOMPARE(w.DataEntry().LabelField(1)->text(), QStringLiteral("R0 : Raggio Base"));
    QCOMPARE(w.DataEntry().LabelField(11)->text(), QStringLiteral(" - Non Usato -"));
    OpenAndCloseMenu(w, "&Finestre");
    QVERIFY(Enabled(w, app::command::kComandi) && Checked(w, app::command::kComandi));
    QVERIFY(Enabled(w, app::command::kInserimentoValori));
    QVERIFY(Checked(w, app::command::kInserimentoValori));
    OpenAndCloseMenu(w, "&Grafici");
    QVERIFY(Checked(w, kTetraspirale));

    // While it runs, every figure command is ignored.
    w.Action(kBSymm)->trigger();
    w.Action(kTetraspirale)->trigger();
    QCOMPARE(s.Flags(2).FigureOn.load(), 0);
    QCOMPARE(s.Flags(1).FigureOn.load(), 1);
    QCOMPARE(w.RunningWorkers(), 1);

    // Indietro does not end the data entry; Avanti confirms it and draws one step.
    EnterValidRows(w);
    const int polls = testing::SleepsBegun(w, SleepReason::EntryPoll);
    Press(w, CommandButton::Back);
    // Two more polls: the entry has looked at its buttons since Indietro, and goes on waiting.
    QVERIFY(testing::WaitForMoreSleeps(w, SleepReason::EntryPoll, polls, 2));
    QVERIFY(s.EntryActive);
    Press(w, CommandButton::Forward);
    QTRY_COMPARE_WITH_TIMEOUT(Lines(w), 2, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!w.DataEntry().isVisible(), kWait);
    QCOMPARE(s.EntryActive.load(), 0);
    QCOMPARE(s.Flags(1).FigureDrawn.load(), 1);
    const auto oneStep = Snapshot(w.Canvas());
    QVERIFY(rig.home.IniText().find("[Spirale4]") != std::string::npos);
    QVERIFY(rig.home.IniText().find("Edit1=30") != std::string::npos);
    OpenAndCloseMenu(w, "&Finestre");
    QVERIFY(!Enabled(w, app::command::kInserimentoValori));
    QVERIFY(Enabled(w, app::command::kComandi));

    QVERIFY(testing::PressWhenFigureSleeps(w, CommandButton::Forward, SleepReason::StepPoll));
    QTRY_COMPARE_WITH_TIMEOUT(Lines(w), 3, kWait);
    const auto twoSteps = Snapshot(w.Canvas());
    QVERIFY(twoSteps != oneStep);

    // Indietro takes the last step off the canvas; Avanti restores it and draws the next.
    Press(w, CommandButton::Back);
    QTRY_VERIFY_WITH_TIMEOUT(Snapshot(w.Canvas()) == oneStep, kWait);
    QVERIFY(testing::PressWhenFigureSleeps(w, CommandButton::Forward, SleepReason::StepPoll));
    QTRY_COMPARE_WITH_TIMEOUT(Lines(w), 4, kWait);
    QCOMPARE(Lines(w), 4);

    // Play at delay 0 runs to the end; Play greys itself meanwhile.
    for (int i = 0; i < 3; ++i) QTest::keyClick(w.DataEntry().DelaySpin(), Qt::Key_Down);
    QCOMPARE(s.Delay.load(), 0);
    Press(w, CommandButton::Play);
    QVERIFY(!w.Commands().Button(CommandButton::Play)->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(s.FigureBusy.load(), 0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Commands().isVisible(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(w.RunningWorkers(), 0, kWait);
    QVERIFY(Lines(w) > 10);
    OpenAndCloseMenu(w, "&Finestre");
    QVERIFY(!Enabled(w, app::command::kComandi));
    QVERIFY(Checked(w, kTetraspirale));

    // The values: the header, then one line per step, with a decimal point on this desktop too.
    QCOMPARE(w.Values().List()->item(0)->text(), QStringLiteral(" Tetraspirale"));
    const QRegularExpression stepLine(R"(^TT: +\d+\.\d{6}  A1: +\d+\.\d{6}$)");
    for (int i = 1; i < Lines(w); ++i) {
      const QString line = w.Values().List()->item(i)->text();
      QVERIFY2(stepLine.match(line).hasMatch(), qPrintable(line));
    }
    QCOMPARE(w.Values().List()->item(1)->text(), QStringLiteral("TT:  10.000000  A1:  31.473452"));

    // A paint request redraws exactly what the run drew.
    const auto drawn = Snapshot(w.Canvas());
    w.Canvas().ClearCanvas(true);
    QVERIFY(Snapshot(w.Canvas()) == drawn);
    QTRY_VERIFY_WITH_TIMEOUT(
        w.View().grab().toImage().pixelColor(w.Canvas().OriginX(), 2) == QColor(Qt::blue), kWait);

    // Choosing it again switches it off: cleared, the axes back, the values emptied.
    w.Action(kTetraspirale)->trigger();
    QCOMPARE(s.Flags(1).FigureOn.load(), 0);
    QCOMPARE(s.Flags(1).FigureDrawn.load(), 0);
    canvas::Canvas axesOnly(w.Canvas().CanvasWidth(), w.Canvas().CanvasHeight());
    axesOnly.SetOrigin(w.Canvas().OriginX(), w.Canvas().OriginY());
    axesOnly.DrawAxes(platform::kBlue);
    QVERIFY(Snapshot(w.Canvas()) == Snapshot(axesOnly));
    QCOMPARE(Lines(w), 0);
    OpenAndCloseMenu(w, "&Grafici");
    QVERIFY(!Checked(w, kTetraspirale));
  }

  void StopWhilePlayingKeepsTheFigureOn() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    engine::SharedState& s = w.State();
    for (int i = 0; i < 2; ++i) QTest::keyClick(w.DataEntry().DelaySpin(), Qt::Key_Up);  // 0.3 s
    QVERIFY(StartTetraspirale(w));
    EnterValidRows(w);
    Press(w, CommandButton::Play);
    QTRY_VERIFY_WITH_TIMEOUT(Lines(w) >= 3, kWait);
    Press(w, CommandButton::Stop);
    QVERIFY(w.Commands().Button(CommandButton::Play)->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(s.FigureBusy.load(), 0, kWait);
    // Every line is logged before its call returns: once the worker is gone, nothing can follow.
    QTRY_COMPARE_WITH_TIMEOUT(w.RunningWorkers(), 0, kWait);
    const int lines = Lines(w);
    QCoreApplication::processEvents();
    QCOMPARE(Lines(w), lines);
    QCOMPARE(s.Flags(1).FigureOn.load(), 1);
    QCOMPARE(s.Flags(1).FigureDrawn.load(), 1);
    const auto drawn = Snapshot(w.Canvas());
    w.Canvas().ClearCanvas(true);
    QVERIFY(Snapshot(w.Canvas()) == drawn);
  }

  void ARejectedValueIsReportedAndTheEntryGoesOn() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    engine::SharedState& s = w.State();
    QVERIFY(StartTetraspirale(w));
    struct Case {
      const char* row2;
      const char* row3;
      const char* message;
    };
    const Case cases[] = {{"0.0", "10", "il valore A deve essere compreso tra\n0.0 e 51.827292"},
                          {"51.9", "10", "il valore A deve essere compreso tra\n0.0 e 51.827292"},
                          {"30", "abc", "il valore T deve essere maggiore di 0.0"}};
    for (const Case& c : cases) {
      testing::TypeRow(w, 2, c.row2);
      testing::TypeRow(w, 3, c.row3);
      testing::MessageBoxAnswerer answer(QStringLiteral("Errore Dati"), QMessageBox::Ok);
      // After a refusal the entry waits again, and a press counts once it does.
      QVERIFY(testing::PressWhenFigureSleeps(w, CommandButton::Play, SleepReason::EntryPoll));
      QTRY_VERIFY_WITH_TIMEOUT(answer.Answered(), kWait);
      QCOMPARE(answer.Text(), QString::fromLatin1(c.message));
      QCOMPARE(answer.Icon(), QMessageBox::Warning);
      // The panel stays open with the user's text, and Play is available again.
      QTRY_VERIFY_WITH_TIMEOUT(w.Commands().Button(CommandButton::Play)->isEnabled(), kWait);
      QVERIFY(w.DataEntry().isVisible());
      QCOMPARE(w.DataEntry().ValueField(3)->text(), QString::fromLatin1(c.row3));
      QCOMPARE(s.EntryActive.load(), 1);
      QCOMPARE(Lines(w), 0);
    }
    testing::TypeRow(w, 3, "10");
    QVERIFY(testing::PressWhenFigureSleeps(w, CommandButton::Play, SleepReason::EntryPoll));
    QTRY_COMPARE_WITH_TIMEOUT(s.EntryActive.load(), 0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(Lines(w) >= 2, kWait);
    QVERIFY(rig.Quit(QMessageBox::Yes));
  }

  void StopDuringTheEntrySwitchesTheFigureOff() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    engine::SharedState& s = w.State();
    QVERIFY(StartTetraspirale(w));
    testing::TypeRow(w, 1, "77");
    Press(w, CommandButton::Stop);
    QTRY_COMPARE_WITH_TIMEOUT(s.FigureBusy.load(), 0, kWait);
    QCOMPARE(s.Flags(1).FigureOn.load(), 0);
    QCOMPARE(s.Flags(1).FigureDrawn.load(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!w.DataEntry().isVisible() && !w.Commands().isVisible(), kWait);
    QVERIFY(rig.home.IniText().find("Edit1=77") != std::string::npos);
    const auto pixels = Snapshot(w.Canvas());  // nothing was drawn
    QVERIFY(std::all_of(pixels.begin(), pixels.end(),
                        [](std::uint32_t p) { return p == 0xFFFFFFFFu; }));
  }

  void QuittingInTheMiddleOfARun_data() {
    QTest::addColumn<int>("wait");
    QTest::newRow("data entry") << 0;
    QTest::newRow("play delay") << 1;
    QTest::newRow("single-step wait") << 2;
    QTest::newRow("Errore Dati box open") << 3;
  }

  void QuittingInTheMiddleOfARun() {
    QFETCH(int, wait);
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    engine::SharedState& s = w.State();
    QVERIFY(StartTetraspirale(w));
    testing::TypeRow(w, 4, "42");
    switch (wait) {
      case 0:
        break;
      case 1:
        for (int i = 0; i < 99; ++i) QTest::keyClick(w.DataEntry().DelaySpin(), Qt::Key_Up);
        EnterValidRows(w);
        Press(w, CommandButton::Play);
        QTRY_COMPARE_WITH_TIMEOUT(Lines(w), 2, kWait);  // now in a 9.9 s pause
        break;
      case 2:
        EnterValidRows(w);
        Press(w, CommandButton::Forward);
        QTRY_COMPARE_WITH_TIMEOUT(Lines(w), 2, kWait);
        break;
      case 3:
        Press(w, CommandButton::Play);
        QTRY_VERIFY_WITH_TIMEOUT(testing::FindMessageBox("Errore Dati") != nullptr, kWait);
        break;
    }
    // Inside the wait: the figure sleeps in it (or its box is open).
    switch (wait) {
      case 0:
        QVERIFY(testing::WaitUntilFigureSleeps(w, SleepReason::EntryPoll));
        break;
      case 1:
        QVERIFY(testing::WaitUntilFigureSleeps(w, SleepReason::PlayDelay));
        break;
      case 2:
        QVERIFY(testing::WaitUntilFigureSleeps(w, SleepReason::StepPoll));
        break;
      default:
        break;
    }
    QCOMPARE(w.RunningWorkers(), 1);
    QCOMPARE(s.FigureBusy.load(), 1);

    // No: the run goes on and nothing is saved.
    QVERIFY(!rig.Quit(QMessageBox::No));
    QCOMPARE(w.RunningWorkers(), 1);
    QCOMPARE(s.FigureBusy.load(), 1);
    QVERIFY(rig.home.IniText().find("[SETTAGGI]") == std::string::npos);

    // Yes ends every wait at once. The ceiling is generous, yet below the 9.9 s pause of the
    // play-delay case, which a quit that waited for the figure would sit out.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(rig.Quit(QMessageBox::Yes));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    QVERIFY(rig.quitSignalled);
    QCOMPARE(w.RunningWorkers(), 0);  // joined: nothing left blocked
    QCoreApplication::processEvents();
    QVERIFY(testing::FindMessageBox("Errore Dati") == nullptr);
    const std::string ini = rig.home.IniText();
    QVERIFY(ini.find("[SETTAGGI]") != std::string::npos);
    QVERIFY(ini.find("Edit4=42") != std::string::npos);
    rig.window.reset();  // and the window goes without waiting for anything
  }
};

QTEST_MAIN(FigureRunTest)
#include "figure_run_test.moc"
