// The surface's rasteriser against QPainter drawing the same aliased one-pixel shapes into a
// QImage, and against a floor that only writes the pixels our shape sets (their offsets listed
// beforehand, so it pays for the stores and nothing else).
//
// Each shape runs three ways: vortema_raster_bench --benchmark_filter=circle_r100 shows
// Ours/..., QPainter/... and Baseline/... side by side. Ours rasterises every call (the surface's
// memory of repeated shapes is off); two more runs show that memory at work: OursRepeated draws
// the same shape every call, which the surface then skips, and OursMissed draws one of
// ShapeMemory::kSize + 1 copies side by side in turn, so every call searches a full memory in
// vain before it rasterises.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Surface.hpp"

namespace {

using vortema::platform::DeviceContext;
using vortema::platform::kHollowBrush;
using vortema::platform::kRed;
using vortema::platform::Pen;
using vortema::platform::ShapeMemory;
using vortema::platform::Surface;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Shape {
  std::string name;
  bool circle;
  std::int64_t a, b, c, d;  // circle: centre x, centre y, radius; line: x0, y0, x1, y1
};

// The shape moved dx pixels to the right.
void DrawOurs(DeviceContext& dc, const Shape& s, std::int64_t dx = 0) {
  if (s.circle) {
    dc.Ellipse(s.a - s.c + dx, s.b - s.c, s.a + s.c + dx, s.b + s.c);
  } else {
    dc.MoveTo(s.a + dx, s.b);
    dc.LineTo(s.c + dx, s.d);
  }
}

void DrawQt(QPainter& painter, const Shape& s) {
  if (s.circle) {
    painter.drawEllipse(QRect(static_cast<int>(s.a - s.c), static_cast<int>(s.b - s.c),
                              static_cast<int>(2 * s.c), static_cast<int>(2 * s.c)));
  } else {
    painter.drawLine(static_cast<int>(s.a), static_cast<int>(s.b), static_cast<int>(s.c),
                     static_cast<int>(s.d));
  }
}

// The figures' set-up: a one-pixel pen and the hollow brush.
DeviceContext FigureContext(Surface& surface) {
  DeviceContext dc(surface);
  dc.SelectPen(Pen::Solid(kRed));
  dc.SelectBrush(kHollowBrush);
  return dc;
}

// The offsets of the pixels our rasteriser sets for the shape.
std::vector<std::int64_t> PixelsOf(const Shape& s) {
  Surface surface(kWidth, kHeight);
  DeviceContext dc = FigureContext(surface);
  DrawOurs(dc, s);
  std::vector<std::int64_t> offsets;
  for (std::int64_t i = 0; i < std::int64_t{kWidth} * kHeight; ++i) {
    if (surface.Data()[i] != 0xFFFFFFFFu) offsets.push_back(i);
  }
  return offsets;
}

void Ours(benchmark::State& state, const Shape& s) {
  Surface surface(kWidth, kHeight, Surface::Repeats::Draw);
  DeviceContext dc = FigureContext(surface);
  for (auto _ : state) {
    DrawOurs(dc, s);
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(PixelsOf(s).size());
}

void OursRepeated(benchmark::State& state, const Shape& s) {
  Surface surface(kWidth, kHeight);
  DeviceContext dc = FigureContext(surface);
  for (auto _ : state) {
    DrawOurs(dc, s);
    benchmark::ClobberMemory();
  }
  state.counters["skipped"] =
      static_cast<double>(surface.SkippedShapes()) / static_cast<double>(state.iterations());
}

void OursMissed(benchmark::State& state, const Shape& s) {
  Surface surface(kWidth, kHeight);
  DeviceContext dc = FigureContext(surface);
  std::int64_t copy = 0;
  for (auto _ : state) {
    DrawOurs(dc, s, copy);
    copy = copy == static_cast<std::int64_t>(ShapeMemory::kSize) ? 0 : copy + 1;
    benchmark::ClobberMemory();
  }
  state.counters["skipped"] =
      static_cast<double>(surface.SkippedShapes()) / static_cast<double>(state.iterations());
}

void WithQPainter(benchmark::State& state, const Shape& s) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(QColor(255, 0, 0), 1);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  for (auto _ : state) {
    DrawQt(painter, s);
    benchmark::ClobberMemory();
  }
}

void Baseline(benchmark::State& state, const Shape& s) {
  const std::vector<std::int64_t> offsets = PixelsOf(s);
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(kWidth) * kHeight, 0xFFFFFFFFu);
  std::uint32_t* const pixels = buffer.data();
  for (auto _ : state) {
    for (const std::int64_t offset : offsets) pixels[offset] = 0xFFFF0000u;
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(offsets.size());
}

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"circle_r10", true, 960, 540, 10, 0},
      {"circle_r100", true, 960, 540, 100, 0},
      {"circle_r1000", true, 960, 540, 1000, 0},  // crosses all four edges
      // Its top arc crosses the canvas; the rest lies a billion pixels below.
      {"circle_r1e9_crossing", true, 960, 1'000'000'300, 1'000'000'000, 0},
      {"line1000_horizontal", false, 400, 500, 1400, 500},
      {"line1000_vertical", false, 900, 1040, 900, 40},
      {"line1000_diagonal", false, 400, 40, 1400, 1040},
      {"line1000_shallow", false, 1400, 300, 400, 700},
      {"line1000_steep", false, 700, 1040, 1000, 40},
  };
  return shapes;
}

}  // namespace

int main(int argc, char** argv) {
  for (const Shape& s : Shapes()) {
    benchmark::RegisterBenchmark(("Ours/" + s.name).c_str(),
                                 [&s](benchmark::State& st) { Ours(st, s); });
    benchmark::RegisterBenchmark(("OursRepeated/" + s.name).c_str(),
                                 [&s](benchmark::State& st) { OursRepeated(st, s); });
    benchmark::RegisterBenchmark(("OursMissed/" + s.name).c_str(),
                                 [&s](benchmark::State& st) { OursMissed(st, s); });
    benchmark::RegisterBenchmark(("QPainter/" + s.name).c_str(),
                                 [&s](benchmark::State& st) { WithQPainter(st, s); });
    benchmark::RegisterBenchmark(("Baseline/" + s.name).c_str(),
                                 [&s](benchmark::State& st) { Baseline(st, s); });
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
