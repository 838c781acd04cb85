#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace vortema::app {

// How the figure's worker thread reaches the user-interface thread: each call runs a function on
// the user-interface thread and waits for it, like a synchronous window message. Unlike a
// blocking queued connection, every wait also ends when the program quits (Cancel), so a worker
// can never stay blocked on a window that is closing or gone, and the user-interface thread
// never has to wait for the worker to be let go.
class UiBridge {
 public:
  // `ui` lives on the user-interface thread; the calls are delivered to it.
  explicit UiBridge(QObject* ui);
  UiBridge(const UiBridge&) = delete;
  UiBridge& operator=(const UiBridge&) = delete;

  // Runs `fn` on the user-interface thread and returns when it has run (true) or when the program
  // is quitting (false; `fn` then never runs). On the user-interface thread itself `fn` runs at
  // once.
  bool Call(const std::function<void()>& fn);

  // For a call that ends later than it starts (a message box waiting for its OK): `start` runs on
  // the user-interface thread and receives the function that ends the wait. Returns true when
  // that function was called, false when the program quit first.
  using Finish = std::function<void()>;
  bool CallUntilFinished(const std::function<void(Finish)>& start);

  // Sleeps for `ms`, or less when the program quits meanwhile.
  void Sleep(int ms);

  // The program is quitting: every waiting call and sleep returns now and every later one at
  // once. Called on the user-interface thread, so that no call can be halfway through its
  // function on that thread when it happens.
  void Cancel();
  bool Cancelled() const { return shared_->cancelled.load(); }

  // Calls and sleeps of other threads that are waiting at this moment.
  int Waiting() const { return shared_->waiting.load(); }

 private:
  struct Shared {
    std::atomic<bool> cancelled{false};
    std::atomic<int> waiting{0};
    std::mutex mutex;
    std::condition_variable wake;
  };
  struct Pending {
    bool finished = false;  // guarded by Shared::mutex
  };
  static void MarkFinished(Shared& shared, Pending& pending);
  bool WaitFor(const std::shared_ptr<Pending>& pending);
  bool OnUiThread() const;

  QObject* ui_;
  // Shared with the functions posted to the user-interface thread, which may outlive a wait.
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace vortema::app
