#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace vortema::app {

// Owns the worker threads that run figures. The menu starts at most one run at a time (it checks
// FigureBusy), but a worker that has cleared FigureBusy may still be finishing its last call into
// the windows when the next run starts; the user-interface thread never waits for it then, and
// joins it once it has finished or when the program ends.
class FigureRunner {
 public:
  FigureRunner() = default;
  FigureRunner(const FigureRunner&) = delete;
  FigureRunner& operator=(const FigureRunner&) = delete;
  ~FigureRunner() { JoinAll(); }

  // Starts one worker thread at `body`. False when no thread could be started.
  bool Start(std::function<void()> body);

  // Waits for every worker. Only after the workers were told to stop (the program is quitting),
  // otherwise this waits for a figure's user.
  void JoinAll();

  // Workers whose body is still running.
  int Running() const;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void JoinFinished();

  std::vector<Worker> workers_;
};

}  // namespace vortema::app
