// The values list while a long run logs into it: each line is added as the window thread gets it,
// and the window draws between lines as it does while a figure turns at Delay 0. The list view
// lays out all of its rows again after every insertion; when lines went in one at a time that cost
// about 0.8 ms of the window thread a line with 1,000 lines in the list and 1.7 ms with 40,000
// (2 cores). Gathered into batches they cost about 2 us a line, whatever the length of the list.
//   QT_QPA_PLATFORM=offscreen build/bench/vortema_values_list_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <string>

#include "engine/SharedState.hpp"
#include "ui/ValuesPanel.hpp"

namespace {

// Adds `before` lines, then times adding one more line and letting the window catch up.
void BM_LogOneLineIntoAListOf(benchmark::State& state) {
  vortema::engine::SharedState shared;
  QMainWindow owner;
  owner.resize(800, 600);
  owner.show();
  vortema::ui::ValuesPanel panel(&owner, shared);
  panel.show();
  char line[64];
  const auto before = state.range(0);
  for (std::int64_t i = 0; i < before; ++i) {
    std::snprintf(line, sizeof line, "N: %8lld  R: %12.6f", static_cast<long long>(i),
                  static_cast<double>(i) * 0.5);
    panel.LogValue(line);
  }
  QApplication::processEvents();
  std::int64_t n = before;
  for (auto _ : state) {
    std::snprintf(line, sizeof line, "N: %8lld  R: %12.6f", static_cast<long long>(n),
                  static_cast<double>(n) * 0.5);
    panel.LogValue(line);
    QApplication::processEvents();
    ++n;
  }
}
BENCHMARK(BM_LogOneLineIntoAListOf)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
