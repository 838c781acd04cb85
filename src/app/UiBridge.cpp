#include "app/UiBridge.hpp"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace vortema::app {

UiBridge::UiBridge(QObject* ui) : ui_(ui) {}

bool UiBridge::OnUiThread() const { return QThread::currentThread() == ui_->thread(); }

void UiBridge::MarkFinished(Shared& shared, Pending& pending) {
  std::lock_guard lock(shared.mutex);
  pending.finished = true;
  shared.wake.notify_all();
}

bool UiBridge::WaitFor(const std::shared_ptr<Pending>& pending) {
  std::unique_lock lock(shared_->mutex);
  ++shared_->waiting;
  shared_->wake.wait(lock, [&] { return pending->finished || shared_->cancelled.load(); });
  --shared_->waiting;
  return pending->finished;
}

bool UiBridge::Call(const std::function<void()>& fn) {
  if (Cancelled()) return false;
  if (OnUiThread()) {
    fn();
    return true;
  }
  auto pending = std::make_shared<Pending>();
  QMetaObject::invokeMethod(
      ui_,
      [shared = shared_, pending, fn] {
        // Cancel runs on this thread too: either it came first and the caller has gone on
        // without us (whatever fn refers to may be gone), or fn runs to its end before it.
        if (shared->cancelled) return;
        fn();
        MarkFinished(*shared, *pending);
      },
      Qt::QueuedConnection);
  return WaitFor(pending);
}

bool UiBridge::CallUntilFinished(const std::function<void(Finish)>& start) {
  if (Cancelled()) return false;
  auto pending = std::make_shared<Pending>();
  Finish finish = [shared = shared_, pending] { MarkFinished(*shared, *pending); };
  if (OnUiThread()) {
    // Nobody can wait here without stopping the thread that has to finish the call.
    start(finish);
    return true;
  }
  QMetaObject::invokeMethod(
      ui_,
      [shared = shared_, start, finish] {
        if (shared->cancelled) return;
        start(finish);
      },
      Qt::QueuedConnection);
  return WaitFor(pending);
}

void UiBridge::Sleep(int ms) {
  std::unique_lock lock(shared_->mutex);
  ++shared_->waiting;
  shared_->wake.wait_for(lock, std::chrono::milliseconds(ms),
                         [&] { return shared_->cancelled.load(); });
  --shared_->waiting;
}

void UiBridge::Cancel() {
  std::lock_guard lock(shared_->mutex);
  shared_->cancelled = true;
  shared_->wake.notify_all();
}

}  // namespace vortema::app
