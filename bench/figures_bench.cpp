// A paint replay of the six Propagazione figures, drawn with demonstration values on a maximised
// 1920x1080 canvas, next to the same primitive calls drawn through QPainter into a QImage.
//
// vortema_figures_bench shows PropagationPaintReplay (what a repaint of the window costs: clear,
// recompute every step of every figure from its accepted values, rasterise) and
// PropagationCallsThroughQPainter (the recorded calls of one such repaint, only rasterised, by
// Qt's aliased one-pixel painter: all of them, then the circles, lines and pixels alone).
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "canvas/Canvas.hpp"
#include "engine/CommandButtons.hpp"
#include "figures/FigureSet.hpp"
#include "figures/propagation/Propagation.hpp"
#include "platform/Profile.hpp"
#include "platform/TempFolder.hpp"
#include "render/CallRecorder.hpp"
#include "render/ScriptedHost.hpp"
#include "render/ScriptedUser.hpp"

namespace {

using namespace vortema;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The demonstration values of examples/Vatrone.INI for every figure, with each Propagazione
// variant shown in a manner of its own: rows 1..13 (AA, TE, R0, D1, W, J, D2, D3, NT, FR, E, VS,
// N) typed over the file's. A figure that never ends by itself is stopped at `stopAt`.
struct Demonstration {
  int figureId;
  std::vector<const char*> rows;
  std::int64_t stopAt = 0;
};
const Demonstration kDemonstrations[] = {
    // Equal arcs with radius lines and the widened critical-angle steps.
    {3, {"0.5", "10", "40", "0", "1", "0", "1", "0", "0", "0", "0", "0", "2"}},
    // Equal angles with the common chords.
    {7, {"0.6", "12", "40", "1", "2", "0", "1", "0", "0", "0", "0", "0", "1"}},
    // Equal angles with radius lines and gap circles, elongated 45 degrees.
    {8, {"0.4", "15", "40", "1", "3", "0", "1", "0", "0", "0.3", "45", "0", "1"}},
    // The spiral preview, then equal angles with a chain of twelve chords.
    {9, {"0.5", "20", "30", "1", "0", "12", "1", "1", "0", "0", "0", "0", "1"}},
    // Polar view moving right, gap circles, arc speed 1.
    {10, {"0.3", "5", "30", "0", "0", "0", "2", "0", "4", "0.5", "0", "1", "3"}},
    // Equal arcs, arc speed 1, with the common chords.
    {11, {"0.5", "10", "40", "0", "2", "0", "1", "0", "0", "0", "0", "1", "2"}},
    // The star turns for ever: a full turn.
    {12, {}, 360},
};

const Demonstration* FindDemonstration(int figureId) {
  for (const Demonstration& demo : kDemonstrations) {
    if (demo.figureId == figureId) return &demo;
  }
  return nullptr;
}

// A canvas with every built figure run once to its end, as the window holds them afterwards.
struct DrawnFigures {
  canvas::Canvas canvas{kWidth, kHeight};
  engine::SharedState state;
  figures::FigureSet figureSet;
  platform::TempFolder dir{"vortema-bench"};
  std::vector<int> drawn;  // the figures run

  DrawnFigures() {
    const std::filesystem::path ini = dir.Path() / "Vatrone.INI";
    std::filesystem::copy_file(VORTEMA_SOURCE_DIR "/examples/Vatrone.INI", ini);
    render::ScriptedHost host(state, platform::ProfileFile(ini.string()));
    state.Delay = 0;
    state.StellaVatronica = 1;
    for (const figures::FigureEntry& entry : figures::FigureTable()) {
      if (!figureSet.Get(entry.figureId)) continue;
      render::UserPlan plan;
      plan.pacingLimit = 100000;
      if (const Demonstration* demo = FindDemonstration(entry.figureId)) {
        for (std::size_t i = 0; i < demo->rows.size(); ++i)
          plan.rows[static_cast<int>(i + 1)] = demo->rows[i];
        plan.stopAtPacing = demo->stopAt;
      }
      render::ScriptedUser user(plan);
      host.SetScript(user.Script());
      state.FigureId = entry.figureId;
      state.Flags(entry.figureId).FigureOn = 1;
      state.FigureBusy = 1;
      figures::RunFigureById(figureSet, state, canvas, host);
      drawn.push_back(entry.figureId);
    }
  }
  // What a paint request does: a white canvas, then every figure that is on.
  void Repaint() {
    canvas.ClearCanvas(false);
    figures::ReplayShownFigures(figureSet, state, canvas);
  }
};

// The primitive calls that put pixels on the canvas, as the canvas received them.
struct Call {
  enum Kind { Circle, Line, Pixel } kind;
  int a, b, c, d;
  platform::Colour colour;
};

// The calls of a recording that put pixels on the canvas.
std::vector<Call> DrawingCalls(const render::CallRecorder& recorder) {
  std::vector<Call> calls;
  for (const render::RecordedCall& c : recorder.calls) {
    const auto has = [&](std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) {
        if (c.v[i] == render::RecordedCall::kNoPixel) return false;
      }
      return true;
    };
    const auto at = [&](std::size_t i) { return static_cast<int>(c.v[i]); };
    if (c.kind == "circle" && c.result)
      calls.push_back({Call::Circle, at(0), at(1), at(2), 0, c.colour});
    if (c.kind == "line" && has(4))
      calls.push_back({Call::Line, at(0), at(1), at(2), at(3), c.colour});
    if (c.kind == "pixel" && c.result) calls.push_back({Call::Pixel, at(0), at(1), 0, 0, c.colour});
  }
  return calls;
}

QColor ToQColor(platform::Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

DrawnFigures& Figures() {
  static DrawnFigures drawn;
  return drawn;
}

// A repaint of every built figure at its demonstration values: the whole of it should fit in one
// display frame (16.7 ms).
void BM_PaintReplayOfEveryFigure(benchmark::State& state) {
  DrawnFigures& drawn = Figures();
  for (auto _ : state) {
    drawn.Repaint();
    benchmark::ClobberMemory();
  }
  state.counters["figures"] = static_cast<double>(drawn.drawn.size());
}
BENCHMARK(BM_PaintReplayOfEveryFigure)->Unit(benchmark::kMillisecond);

// range(0): -1 every call, else only the calls of that Call::Kind (where Qt's time goes).
void BM_RepaintCallsThroughQPainter(benchmark::State& state) {
  const long kind = static_cast<long>(state.range(0));
  const char* labels[] = {"all", "circles", "lines", "pixels"};
  state.SetLabel(labels[kind + 1]);
  DrawnFigures& drawn = Figures();
  render::CallRecorder recorder;
  drawn.canvas.AddObserver(&recorder);
  drawn.Repaint();
  drawn.canvas.RemoveObserver(&recorder);
  const std::vector<Call> calls = DrawingCalls(recorder);

  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    platform::Colour current = 0xFFFFFFFFu;  // no colour: the first call sets the pen
    for (const Call& call : calls) {
      if (kind >= 0 && call.kind != kind) continue;
      if (call.colour != current) {
        current = call.colour;
        QPen pen(ToQColor(current));
        pen.setWidth(0);
        painter.setPen(pen);
      }
      switch (call.kind) {
        case Call::Circle:
          painter.drawEllipse(QRect(call.a - call.c, call.b - call.c, 2 * call.c, 2 * call.c));
          break;
        case Call::Line:
          painter.drawLine(call.a, call.b, call.c, call.d);
          break;
        case Call::Pixel:
          painter.drawPoint(call.a, call.b);
          break;
      }
    }
    painter.end();
    benchmark::ClobberMemory();
  }
  double counted = 0;
  for (const Call& call : calls) counted += (kind < 0 || call.kind == kind) ? 1 : 0;
  state.counters["calls"] = counted;
}
BENCHMARK(BM_RepaintCallsThroughQPainter)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
