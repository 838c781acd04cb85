#include <QObject>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/UiBridge.hpp"

using vortema::app::UiBridge;

namespace {

// Generous: a loaded machine (or a sanitizer build) may take long to schedule a thread, but
// nothing here waits for a time of its own.
constexpr int kCeilingMs = 20000;

// Waits, without delivering any event to this thread, until `condition` holds or the ceiling.
template <typename Condition>
bool SpinUntil(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCeilingMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QThread::yieldCurrentThread();
  }
  return true;
}

}  // namespace

// The worker's calls into the user-interface thread: they run there, the worker waits for them,
// and quitting lets every wait go at once, even when the user-interface thread is not listening.
class UiBridgeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void CallsRunOnTheUiThreadAndTheWorkerWaitsForThem() {
    QObject ui;
    UiBridge bridge(&ui);
    std::atomic<bool> ranOnUi{false};
    std::atomic<bool> workerWaitedThroughout{false};
    std::atomic<bool> returned{false};
    std::atomic<bool> result{false};
    std::thread worker([&] {
      result = bridge.Call([&] {
        ranOnUi = QThread::currentThread() == ui.thread();
        // The worker is still inside its call while this runs.
        workerWaitedThroughout = !returned;
      });
      returned = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(returned, kCeilingMs);
    worker.join();
    QVERIFY(result);
    QVERIFY(ranOnUi);
    QVERIFY(workerWaitedThroughout);
    QCOMPARE(bridge.Waiting(), 0);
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
    QVERIFY(SpinUntil([&] { return bridge.Waiting() == 1; }));
    QVERIFY(!returned);
    bridge.Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(returned, kCeilingMs);
    worker.join();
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
    std::atomic<bool> returned{false};
    // Far longer than any ceiling below: it can only end early by being let go.
    std::thread worker([&] {
      bridge.Sleep(24 * 3600 * 1000);
      returned = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(bridge.Waiting() == 1, kCeilingMs);
    bridge.Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(returned, kCeilingMs);
    worker.join();
    // A sleep that nobody interrupts lasts at least its time.
    UiBridge other(&ui);
    const auto start = std::chrono::steady_clock::now();
    other.Sleep(60);
    QVERIFY(std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(60));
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
    QTRY_VERIFY_WITH_TIMEOUT(static_cast<bool>(stored), kCeilingMs);
    // The box is open and the user-interface thread goes on: the worker still waits.
    QCoreApplication::processEvents();
    QCOMPARE(bridge.Waiting(), 1);
    QVERIFY(!returned);
    stored();
    QTRY_VERIFY_WITH_TIMEOUT(returned, kCeilingMs);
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
    QTRY_VERIFY_WITH_TIMEOUT(static_cast<bool>(stored), kCeilingMs);
    bridge.Cancel();
    worker.join();
    QVERIFY(!result);
    stored();  // the box closing afterwards is harmless
  }
};

QTEST_MAIN(UiBridgeTest)
#include "ui_bridge_test.moc"
