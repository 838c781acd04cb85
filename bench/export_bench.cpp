// Pictures out of the program: the animation of a whole run, one animation frame against the
// area it changed, and the SVG picture of a canvas.
//
// BM_TetraspiraleGif is `vortema-render tetraspirale --ini examples/Vatrone.INI --gif FILE` on the
// default 1000x800 canvas, file written (to the system's temporary folder) and all; its counters
// are the file's size and its frames.
//
// BM_GifFrame is one frame whose changed rectangle is range(0) pixels square, on a canvas of
// range(1) x range(1): the ring of a circle whose box is that square, drawn in turn in two
// colours so that every frame changes. A frame should cost time in proportion to the square,
// whatever the canvas.
//
// BM_SvgOfEveryFigure writes the SVG picture of every built figure drawn with its demonstration
// values on a 1920x1080 canvas.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "canvas/Canvas.hpp"
#include "export/DrawingRecorder.hpp"
#include "export/SvgWriter.hpp"
#include "figures/FigureSet.hpp"
#include "figures/FigureTable.hpp"
#include "platform/Profile.hpp"
#include "platform/TempFolder.hpp"
#include "render/GifAnimation.hpp"
#include "render/Render.hpp"
#include "render/RenderOptions.hpp"
#include "render/ScriptedHost.hpp"
#include "render/ScriptedUser.hpp"

namespace {

using namespace vortema;

void BM_TetraspiraleGif(benchmark::State& state) {
  platform::TempFolder dir("vortema-bench");
  render::RenderOptions options;
  options.figure = "tetraspirale";
  options.ini = VORTEMA_SOURCE_DIR "/examples/Vatrone.INI";
  options.gif = (dir.Path() / "tetraspirale.gif").string();
  for (auto _ : state) {
    if (render::RenderFigure(options) != render::kRenderOk) state.SkipWithError("render failed");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(*options.gif));
}
BENCHMARK(BM_TetraspiraleGif)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GifFrame(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const int canvasSide = static_cast<int>(state.range(1));
  canvas::Canvas canvas(canvasSide, canvasSide);
  std::int64_t bytes = 0;
  render::GifAnimation gif(canvas.Pixels(), render::GifOptions{}, [&bytes](std::string_view b) {
    bytes += static_cast<std::int64_t>(b.size());
    return true;
  });
  canvas.AddObserver(&gif.Observer());
  platform::DeviceContext dc(canvas.Pixels());
  dc.SelectBrush(platform::kHollowBrush);
  const double centre = canvasSide / 2.0;
  gif.OnPacing();  // the first frame is the whole canvas; the frames measured come after it
  bool blue = false;
  for (auto _ : state) {
    blue = !blue;
    dc.SelectPen(platform::Pen::Solid(blue ? platform::kBlue : platform::kBlack));
    canvas.DrawCircle(dc, centre, centre, side / 2.0);
    gif.OnPacing();
  }
  gif.Finish();
  canvas.RemoveObserver(&gif.Observer());
  state.counters["changed_px"] = static_cast<double>(side) * side;
  state.counters["px/s"] = benchmark::Counter(static_cast<double>(side) * side,
                                              benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GifFrame)
    ->Args({16, 1000})
    ->Args({64, 1000})
    ->Args({256, 1000})
    ->Args({800, 1000})
    ->Args({64, 4000})
    ->Args({256, 4000})
    ->Unit(benchmark::kMicrosecond);

void BM_SvgOfEveryFigure(benchmark::State& state) {
  canvas::Canvas canvas(1920, 1080);
  exporting::DrawingRecorder recorder;
  canvas.AddObserver(&recorder);
  engine::SharedState shared;
  figures::FigureSet figureSet;
  platform::TempFolder dir("vortema-bench");
  const std::filesystem::path ini = dir.Path() / "Vatrone.INI";
  std::filesystem::copy_file(VORTEMA_SOURCE_DIR "/examples/Vatrone.INI", ini);
  render::ScriptedHost host(shared, platform::ProfileFile(ini.string()));
  shared.Delay = 0;
  for (const figures::FigureEntry& entry : figures::FigureTable()) {
    if (!figureSet.Get(entry.figureId)) continue;
    render::UserPlan plan;
    plan.pacingLimit = 2000;
    render::ScriptedUser user(plan);
    host.SetScript(user.Script());
    shared.FigureId = entry.figureId;
    shared.Flags(entry.figureId).FigureOn = 1;
    shared.FigureBusy = 1;
    figures::RunFigureById(figureSet, shared, canvas, host);
  }
  canvas.RemoveObserver(&recorder);
  const exporting::DrawingRecorder::Snapshot shapes = recorder.Take();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    exporting::WriteSvg(shapes.shapes, 1920, 1080,
                        [&bytes](std::string_view text) { bytes += text.size(); });
  }
  state.counters["shapes"] = static_cast<double>(shapes.shapes.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SvgOfEveryFigure)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
