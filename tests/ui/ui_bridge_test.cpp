#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

#include "app/UiBridge.hpp"

using vortema::app::UiBridge;

// The worker's calls into the user-interface thread: they run there, the worker waits for them,
// and quitting lets every wait go at once, even when the user-interface thread is not listening.
class UiBridgeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void CallsRunOnTheUiThreadAndTheWorkerWaitsForThem() {
    QObject ui;
    UiBridge bridge(&ui);
    std::atomic<bool> ranOnUi{false};
    std::atomic<bool> returned{false};
    std::atomic<bool> result{false};
    std::thread worker([&] {
      result = bridge.Call([&] {
        QThread::msleep(50);  // the worker must not go on before this has finished
        ranOnUi = QThread::currentThread() == ui.thread();
      });
      returned = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(returned, 5000);
    worker.join();
    QVERIFY(result);
    QVERIFY(ranOnUi);
  }

  void QuittingReleasesAWorkerWhoseCallCannotRun() {
    QObject ui;
    UiBridge bridge(&ui);
    std::atomic<bool> ran{false};
    std::atomic<bool> returned{false};
    std::atomic<bool> result{true};
    std::thread worker([&] {
      result = bridge.Call([&] { ran = true; });
      returned = true;
    });
    // The user-interface thread is busy elsewhere (a modal loop, the shutdown): it delivers
    // nothing while the worker waits.
    QThread::msleep(100);
    QVERIFY(!returned);
    QElapsedTimer clock;
    clock.start();
    bridge.Cancel();
    worker.join();
    QVERIFY(clock.elapsed() < 500);
    QVERIFY(!result);
    // The posted call arrives later and must not run: what it refers to is gone.
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    // And once quitting, calls return at once on either thread without running.
    bool later = false;
    QVERIFY(!bridge.Call([&] { later = true; }));
    bool fromWorker = true;
    std::thread([&] { fromWorker = bridge.Call([&] { later = true; }); }).join();
    QVERIFY(!fromWorker);
    QVERIFY(!later);
  }

  void SleepEndsEarlyWhenQuitting() {
    QObject ui;
    UiBridge bridge(&ui);
    QElapsedTimer clock;
    clock.start();
    std::thread worker([&] { bridge.Sleep(10'000); });
    QThread::msleep(50);
    bridge.Cancel();
    worker.join();
    QVERIFY(clock.elapsed() < 1000);
    // A sleep that nobody interrupts lasts its time.
    UiBridge other(&ui);
    clock.restart();
    other.Sleep(60);
    QVERIFY(clock.elapsed() >= 55);
  }

  void ACallThatFinishesLaterKeepsTheWorkerWaitingUntilItDoes() {
    QObject ui;
    UiBridge bridge(&ui);
    std::atomic<bool> returned{false};
    std::atomic<bool> result{false};
    UiBridge::Finish stored;
    std::thread worker([&] {
      result = bridge.CallUntilFinished([&](UiBridge::Finish finish) { stored = finish; });
      returned = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(static_cast<bool>(stored), 5000);
    QTest::qWait(100);  // the box is open: the worker still waits
    QVERIFY(!returned);
    stored();
    worker.join();
    QVERIFY(result);
  }

  void QuittingReleasesAWorkerWaitingForABox() {
    QObject ui;
    UiBridge bridge(&ui);
    std::atomic<bool> result{true};
    UiBridge::Finish stored;
    std::thread worker([&] {
      result = bridge.CallUntilFinished([&](UiBridge::Finish finish) { stored = finish; });
    });
    QTRY_VERIFY_WITH_TIMEOUT(static_cast<bool>(stored), 5000);
    bridge.Cancel();
    worker.join();
    QVERIFY(!result);
    stored();  // the box closing afterwards is harmless
  }
};

QTEST_MAIN(UiBridgeTest)
#include "ui_bridge_test.moc"
