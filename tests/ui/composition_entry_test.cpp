#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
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
using testing::OpenAndCloseMenu;
using testing::WindowRig;

namespace {

constexpr int kComposizione = 108;
constexpr int kFigure = 4;
constexpr int kWait = testing::kRunCeilingMs;  // the figure polls its buttons every 200 ms

std::vector<std::uint32_t> Snapshot(canvas::Canvas& c) {
  const platform::Surface& s = c.Pixels();
  std::lock_guard lock(s.Mutex());
  return std::vector<std::uint32_t>(s.Data(), s.Data() + std::size_t(s.Width()) * s.Height());
}

int Lines(app::MainWindow& w) { return w.Values().List()->count(); }
QString Line(app::MainWindow& w, int i) { return w.Values().List()->item(i)->text(); }

void Press(app::MainWindow& w, CommandButton button) {
  testing::Click(w.Commands().Button(button));
}

}  // namespace

// Composizione's second data entry in the window: its panels come up in the middle of the
// drawing, the user types H4 and goes on, or quits.
class CompositionEntryTest : public QObject {
  Q_OBJECT

  // Runs the first mode, at delay 0, to its second data entry.
  static bool ReachSecondEntry(app::MainWindow& w) {
    for (int i = 0; i < 3; ++i) QTest::keyClick(w.DataEntry().DelaySpin(), Qt::Key_Down);
    w.Action(kComposizione)->trigger();
    if (!QTest::qWaitFor([&] { return w.State().EntryActive && w.DataEntry().isVisible(); },
                         kWait) ||
        !testing::WaitUntilFigureSleeps(w, engine::SleepReason::EntryPoll)) {
      return false;
    }
    testing::TypeRow(w, 2, "60");
    testing::TypeRow(w, 3, "20");
    testing::TypeRow(w, 4, "1");
    testing::TypeRow(w, 5, "0.2");
    testing::TypeRow(w, 8, "0");
    testing::TypeRow(w, 11, "0");
    testing::TypeRow(w, 12, "2");
    Press(w, CommandButton::Play);
    // The first spiral turns; then the entry opens again, with the values in view. (A button
    // pressed before the figure starts waiting is forgotten: the wait begins by clearing them.)
    const bool entering = QTest::qWaitFor(
        [&] {
          return Lines(w) == 3 && w.State().EntryActive && w.DataEntry().isVisible() &&
                 w.Values().isVisible();
        },
        kWait);
    return entering && testing::WaitUntilFigureSleeps(w, engine::SleepReason::EntryPoll);
  }

 private Q_SLOTS:
  void TheUserTypesH4AndTheDrawingGoesOn() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    engine::SharedState& s = w.State();
    QVERIFY(ReachSecondEntry(w));
    QVERIFY(Line(w, 0).startsWith(QStringLiteral("AC:  ")));
    QCOMPARE(Line(w, 1), QStringLiteral(" "));
    QCOMPARE(Line(w, 2), QStringLiteral(" Inserire alla voce H4 un valore > di 0 e < di AC"));
    QVERIFY(w.Commands().isVisible());
    QCOMPARE(s.VisValori.load(), 1);
    QCOMPARE(s.DataEntryShown.load(), 1);
    QCOMPARE(s.CommandPanelShown.load(), 1);
    QCOMPARE(s.Flags(kFigure).FigureDrawn.load(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(w.Commands().Button(CommandButton::Play)->isEnabled(), kWait);
    OpenAndCloseMenu(w, "&Finestre");
    QVERIFY(w.Action(app::command::kInserimentoValori)->isEnabled());
    // The first spiral stays on the canvas through a repaint while the entry waits.
    const auto firstSpiral = Snapshot(w.Canvas());
    w.Canvas().ClearCanvas(true);
    QVERIFY(Snapshot(w.Canvas()) == firstSpiral);

    // H4 must lie between 0 and AC: 0 is refused and the entry waits again.
    testing::TypeRow(w, 4, "0");
    {
      testing::MessageBoxAnswerer answer(QStringLiteral("Errore Dati"), QMessageBox::Ok);
      Press(w, CommandButton::Play);
      QTRY_VERIFY_WITH_TIMEOUT(answer.Answered(), kWait);
      QCOMPARE(answer.Text(), QStringLiteral("il valore H4 deve essere compreso tra\n0.0 e AC"));
      QCOMPARE(answer.Icon(), QMessageBox::Warning);
    }
    QTRY_VERIFY_WITH_TIMEOUT(w.Commands().Button(CommandButton::Play)->isEnabled(), kWait);
    QVERIFY(w.DataEntry().isVisible());
    QCOMPARE(s.EntryActive.load(), 1);

    // Avanti takes H4: the panels close, the canvas is cleared, and one step is drawn.
    testing::TypeRow(w, 4, "24");
    QVERIFY(
        testing::PressWhenFigureSleeps(w, CommandButton::Forward, engine::SleepReason::EntryPoll));
    QTRY_COMPARE_WITH_TIMEOUT(s.EntryActive.load(), 0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!w.DataEntry().isVisible() && !w.Values().isVisible(), kWait);
    QVERIFY(w.Commands().isVisible());
    // The figure comes back after the panels close and the canvas is cleared.
    QTRY_COMPARE_WITH_TIMEOUT(s.Flags(kFigure).FigureDrawn.load(), 1, kWait);
    QVERIFY(rig.home.IniText().find("Edit4=24") != std::string::npos);
    QTRY_VERIFY_WITH_TIMEOUT(Snapshot(w.Canvas()) != firstSpiral, kWait);

    // Play runs on to the end of the daughter; a repaint draws the same.
    Press(w, CommandButton::Play);
    QTRY_COMPARE_WITH_TIMEOUT(s.FigureBusy.load(), 0, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(w.RunningWorkers(), 0, kWait);
    QVERIFY(Lines(w) > 6);
    QCOMPARE(Line(w, 3).left(4), QStringLiteral("E3= "));
    const auto drawn = Snapshot(w.Canvas());
    w.Canvas().ClearCanvas(true);
    QVERIFY(Snapshot(w.Canvas()) == drawn);
    QCOMPARE(s.Flags(kFigure).FigureOn.load(), 1);
  }

  void StopAtTheSecondEntrySwitchesTheFigureOff() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    engine::SharedState& s = w.State();
    QVERIFY(ReachSecondEntry(w));
    Press(w, CommandButton::Stop);
    QTRY_COMPARE_WITH_TIMEOUT(s.FigureBusy.load(), 0, kWait);
    QCOMPARE(s.Flags(kFigure).FigureOn.load(), 0);
    QCOMPARE(s.Flags(kFigure).FigureDrawn.load(), 0);
    QCOMPARE(s.EntryActive.load(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!w.DataEntry().isVisible() && !w.Commands().isVisible(), kWait);
    w.Canvas().ClearCanvas(true);  // nothing of it is repainted
    const auto pixels = Snapshot(w.Canvas());
    QVERIFY(std::all_of(pixels.begin(), pixels.end(),
                        [](std::uint32_t p) { return p == 0xFFFFFFFFu; }));
  }

  void QuittingDuringTheSecondEntryEndsAtOnce() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    QVERIFY(ReachSecondEntry(w));
    testing::TypeRow(w, 4, "24");
    QVERIFY(testing::WaitUntilFigureSleeps(w, engine::SleepReason::EntryPoll));  // in the wait
    QCOMPARE(w.RunningWorkers(), 1);
    // A generous ceiling: the quit itself takes milliseconds, a hang would take forever.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(rig.Quit(QMessageBox::Yes));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    QVERIFY(rig.quitSignalled);
    QCOMPARE(w.RunningWorkers(), 0);
    QVERIFY(rig.home.IniText().find("[SETTAGGI]") != std::string::npos);
    rig.window.reset();
  }
};

QTEST_MAIN(CompositionEntryTest)
#include "composition_entry_test.moc"
