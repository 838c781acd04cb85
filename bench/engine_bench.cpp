// Replay and whole headless runs of a figure: what a repaint and a render cost.
#include <benchmark/benchmark.h>

#include "canvas/Canvas.hpp"
#include "engine/Drawing.hpp"
#include "figures/tetraspirale/Tetraspirale.hpp"
#include "render/Render.hpp"

namespace {

using namespace vortema;

void BM_TetraspiraleReplay1000Steps(benchmark::State& state) {
  canvas::Canvas canvas(1920, 1080);
  figures::Tetraspirale tetra;
  engine::EntryValues v;
  v.slots[1] = 20;
  v.slots[2] = 30;
  v.slots[3] = 0.5;
  tetra.Accept(v);
  tetra.StepCount = 1000;
  for (auto _ : state) {
    engine::ReplayFigure(tetra, platform::kBlack, canvas);
    // Keeps the compiler from dropping the replay's writes to the canvas as unused.
    benchmark::ClobberMemory();
  }
  // kIsRate divides this total by elapsed time: 1000 steps per iteration, so for example 50
  // iterations in 0.5 s report 100000 steps/s.
  state.counters["steps/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TetraspiraleReplay1000Steps)->Unit(benchmark::kMillisecond);

void BM_RenderDemonstration(benchmark::State& state) {
  render::RenderOptions options;
  options.figure = "tetraspirale";
  options.ini = VORTEMA_SOURCE_DIR "/examples/Vatrone.INI";
  // A nonzero range(0) sends PNG output to /dev/null, so the png=1 run adds encoding and writing
  // time to the png=0 run.
  if (state.range(0)) options.png = "/dev/null";
  for (auto _ : state) {
    // Any nonzero result marks the whole benchmark run as failed.
    if (render::RenderFigure(options) != 0) state.SkipWithError("render failed");
  }
}
BENCHMARK(BM_RenderDemonstration)->Arg(0)->Arg(1)->ArgNames({"png"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
