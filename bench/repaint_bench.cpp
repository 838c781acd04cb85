// What a repaint of the window costs after figures that ran for a long time: the canvas cleared,
// then every step the figure drew replayed from its accepted values. Each case runs its figure
// once, as the worker would, then repaints a canvas whose surface skips the shapes it remembers
// (Skip, as the program draws) or rasterises every call (Draw).
//
// - propagazione5_limit_4000: a Propagazione 5 whose limit phase goes on unpaced after Stop,
//   on a 4000x4000 canvas: about a million circles, nearly all the same circle again.
// - tetraspirale_stalled: a Tetraspirale whose angular step is denormal, stopped after a million
//   steps: the same four circles every step.
// - tetraspirale_minute_*: Tetraspirale with ordinary values and a small T, stopped where a user
//   stops after a minute at Delay 0 (about 790 steps a second in the window), on 1920x1080. The
//   last is the slowest repaint found in a scan of R0 20..300, A 30..51.8, T 0.001..0.05: its
//   circles grow to twice the canvas within the minute (radius 4065 at the end), so the late
//   ones cross the whole canvas and change from step to step.
//
// vortema_repaint_bench --benchmark_filter=stalled shows Skip and Draw side by side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "canvas/Canvas.hpp"
#include "figures/FigureSet.hpp"
#include "platform/Profile.hpp"
#include "platform/TempFolder.hpp"
#include "render/ScriptedHost.hpp"
#include "render/ScriptedUser.hpp"

namespace {

using namespace vortema;
using Repeats = platform::Surface::Repeats;

struct Case {
  std::string name;
  std::string figure;  // the name vortema-render knows it by
  int width, height;
  std::vector<std::pair<int, std::string>> rows;
  std::int64_t stopAtPacing;  // Stop is pressed at this pacing after a step
};

// The steps a figure makes in a minute at Delay 0 in the window.
constexpr std::int64_t kMinuteAtDelay0 = 60 * 790;

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"propagazione5_limit_4000",
       "propagazione-5",
       4000,
       4000,
       {{1, "0.978375273747"},
        {2, "0"},
        {3, "0x1.fffffffffffffp1023"},
        {4, "0"},
        {5, "4"},
        {6, "17"},
        {7, "0"},
        {8, "1"},
        {9, "0"},
        {10, "0"},
        {11, "19.6894637289"},
        {12, "0"},
        {13, "2147483648"}},
       1},
      {"tetraspirale_stalled",
       "tetraspirale",
       1000,
       800,
       {{1, "754.894"}, {2, "51.8"}, {3, "1e-310"}},
       1'000'000},
      {"tetraspirale_minute_R20_A30_T0.01",
       "tetraspirale",
       1920,
       1080,
       {{1, "20"}, {2, "30"}, {3, "0.01"}},
       kMinuteAtDelay0},
      {"tetraspirale_minute_R100_A45_T0.01",
       "tetraspirale",
       1920,
       1080,
       {{1, "100"}, {2, "45"}, {3, "0.01"}},
       kMinuteAtDelay0},
      {"tetraspirale_minute_R100_A51.8_T0.01",
       "tetraspirale",
       1920,
       1080,
       {{1, "100"}, {2, "51.8"}, {3, "0.01"}},
       kMinuteAtDelay0},
  };
  return cases;
}

// A figure run once to where the user stopped it, with the picture the run left.
struct RanFigure {
  engine::SharedState state;
  figures::FigureSet figureSet;
  std::vector<std::uint32_t> picture;
  double steps = 0;

  explicit RanFigure(const Case& c) {
    platform::TempFolder dir("vortema-bench");
    const figures::FigureEntry* entry = figures::FindFigureByName(c.figure);
    canvas::Canvas canvas(c.width, c.height);
    {
      render::ScriptedHost host(state,
                                platform::ProfileFile((dir.Path() / "Vatrone.INI").string()));
      render::UserPlan plan;
      for (const auto& [row, text] : c.rows) plan.rows[row] = text;
      plan.stopAtPacing = c.stopAtPacing;
      render::ScriptedUser user(plan);
      host.SetScript(user.Script());
      state.Delay = 0;
      state.FigureId = entry->figureId;
      state.Flags(entry->figureId).FigureOn = 1;
      state.FigureBusy = 1;
      figures::RunFigureById(figureSet, state, canvas, host);
      steps = static_cast<double>(host.Count(render::ScriptedHost::Moment::Pacing));
    }
    const platform::Surface& s = canvas.Pixels();
    picture.assign(s.Data(), s.Data() + std::size_t(s.Width()) * std::size_t(s.Height()));
  }
};

RanFigure& Ran(const Case& c) {
  static std::map<std::string, std::unique_ptr<RanFigure>> ran;
  auto& slot = ran[c.name];
  if (!slot) slot = std::make_unique<RanFigure>(c);
  return *slot;
}

class CircleCounter final : public canvas::CallObserver {
 public:
  double circles = 0;
  void OnCircle(canvas::PixelCoord, canvas::PixelCoord, canvas::PixelCoord, int drawn,
                platform::Colour) override {
    circles += drawn;
  }
  void OnLine(canvas::PixelCoord, canvas::PixelCoord, canvas::PixelCoord, canvas::PixelCoord,
              platform::Colour) override {}
  void OnPixel(canvas::PixelCoord, canvas::PixelCoord, platform::Colour, int) override {}
  void OnClear(int) override {}
};

void BM_Repaint(benchmark::State& st, const Case& c, Repeats repeats) {
  RanFigure& ran = Ran(c);
  canvas::Canvas canvas(c.width, c.height, repeats);
  const auto repaint = [&] {
    canvas.ClearCanvas(false);
    figures::ReplayShownFigures(ran.figureSet, ran.state, canvas);
  };
  CircleCounter counter;
  canvas.AddObserver(&counter);
  repaint();
  canvas.RemoveObserver(&counter);
  if (!std::equal(ran.picture.begin(), ran.picture.end(), canvas.Pixels().Data())) {
    st.SkipWithError("the repaint differs from the run");
    return;
  }
  for (auto _ : st) {
    repaint();
    benchmark::ClobberMemory();
  }
  st.counters["steps"] = ran.steps;
  st.counters["circles"] = counter.circles;
}

// What is left on the window thread if a repaint replays into a surface of its own, off that
// thread, and the window then takes the finished pixels: one copy of a maximised canvas.
void BM_CopyFinishedPicture(benchmark::State& st) {
  const platform::Surface finished(1920, 1080);
  std::vector<std::uint32_t> shown(std::size_t{1920} * 1080);
  for (auto _ : st) {
    const std::lock_guard lock(finished.Mutex());
    std::copy(finished.Data(), finished.Data() + shown.size(), shown.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFinishedPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (const Case& c : Cases()) {
    for (const Repeats repeats : {Repeats::Skip, Repeats::Draw}) {
      const std::string label = repeats == Repeats::Skip ? "Skip" : "Draw";
      benchmark::RegisterBenchmark(
          ("Repaint/" + c.name + "/" + label).c_str(),
          [&c, repeats](benchmark::State& st) { BM_Repaint(st, c, repeats); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
