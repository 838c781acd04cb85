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
#include "render/ScriptedHost.hpp"

namespace {

using namespace vortema;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Rows 1..13 (AA, TE, R0, D1, W, J, D2, D3, NT, FR, E, VS, N) of each variant.
struct Demonstration {
  int figureId;
  std::vector<const char*> rows;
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
};

// A canvas with the six figures run once to their end, as the window holds them afterwards.
struct DrawnFigures {
  canvas::Canvas canvas{kWidth, kHeight};
  engine::SharedState state;
  figures::FigureSet figureSet;
  std::filesystem::path dir;

  DrawnFigures() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vortema-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                  : std::filesystem::temp_directory_path();
    render::ScriptedHost host(state, platform::ProfileFile((dir / "Vatrone.INI").string()));
    state.Delay = 0;
    for (const Demonstration& demo : kDemonstrations) {
      host.SetScript([&demo](render::ScriptedHost& h, render::ScriptedHost::Moment m, std::int64_t) {
        if (m != render::ScriptedHost::Moment::EntryWait) return;
        for (std::size_t i = 0; i < demo.rows.size(); ++i) h.Type(static_cast<int>(i + 1), demo.rows[i]);
        h.Press(engine::CommandButton::Play);
      });
      state.FigureId = demo.figureId;
      state.Flags(demo.figureId).FigureOn = 1;
      state.FigureBusy = 1;
      figures::RunFigureById(figureSet, state, canvas, host);
    }
  }
  ~DrawnFigures() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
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

class Recorder final : public canvas::CallObserver {
 public:
  std::vector<Call> calls;
  void OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r, int drawn,
                platform::Colour pen) override {
    if (drawn) calls.push_back({Call::Circle, *cx, *cy, *r, 0, pen});
  }
  void OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
              canvas::PixelCoord y2, platform::Colour pen) override {
    if (x1 && y1 && x2 && y2) calls.push_back({Call::Line, *x1, *y1, *x2, *y2, pen});
  }
  void OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour colour,
               int set) override {
    if (set) calls.push_back({Call::Pixel, *x, *y, 0, 0, colour});
  }
  void OnClear(int) override {}
};

QColor ToQColor(platform::Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

DrawnFigures& Figures() {
  static DrawnFigures drawn;
  return drawn;
}

void BM_PropagationPaintReplay(benchmark::State& state) {
  DrawnFigures& drawn = Figures();
  for (auto _ : state) {
    drawn.Repaint();
    benchmark::ClobberMemory();
  }
  double steps = 0;
  for (const Demonstration& demo : kDemonstrations) {
    steps += static_cast<figures::Propagation*>(drawn.figureSet.Get(demo.figureId))->State().StepCount.load();
  }
  state.counters["steps"] = steps;
}
BENCHMARK(BM_PropagationPaintReplay)->Unit(benchmark::kMillisecond);

// range(0): -1 every call, else only the calls of that Call::Kind (where Qt's time goes).
void BM_PropagationCallsThroughQPainter(benchmark::State& state) {
  const long kind = static_cast<long>(state.range(0));
  const char* labels[] = {"all", "circles", "lines", "pixels"};
  state.SetLabel(labels[kind + 1]);
  DrawnFigures& drawn = Figures();
  Recorder recorder;
  drawn.canvas.AddObserver(&recorder);
  drawn.Repaint();
  drawn.canvas.RemoveObserver(&recorder);

  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    platform::Colour current = 0xFFFFFFFFu;  // no colour: the first call sets the pen
    for (const Call& call : recorder.calls) {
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
  double calls = 0;
  for (const Call& call : recorder.calls) calls += (kind < 0 || call.kind == kind) ? 1 : 0;
  state.counters["calls"] = calls;
}
BENCHMARK(BM_PropagationCallsThroughQPainter)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
