/*
 * Runs each figure on its own thread, paired with a shared flag that the thread sets when its body
 * returns. Start joins finished threads without blocking, and JoinAll joins them all.
 */
#include "app/FigureRunner.hpp"

#include <system_error>

namespace vortema::app {

bool FigureRunner::Start(std::function<void()> body) {
  JoinFinished();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread thread([body = std::move(body), finished] {
      body();
      finished->store(true);
    });
    workers_.push_back(Worker{std::move(thread), finished});
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void FigureRunner::JoinFinished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->finished->load()) {
      it->thread.join();  // its body has returned: this does not wait
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void FigureRunner::JoinAll() {
  for (Worker& w : workers_) w.thread.join();
  workers_.clear();
}

int FigureRunner::Running() const {
  int running = 0;
  for (const Worker& w : workers_) running += w.finished->load() ? 0 : 1;
  return running;
}

}  // namespace vortema::app
