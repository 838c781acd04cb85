// The SVG picture rasterised again (rsvg-convert, without antialiasing) lies within one pixel of
// the canvas's own pixels, wherever something was drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/DrawingRecorder.hpp"
#include "export/SvgWriter.hpp"
#include "figures/FigureTable.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema::exporting {
namespace {

namespace fs = std::filesystem;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

constexpr std::uint32_t kWhiteArgb = 0xFFFFFFFFu;

Image ImageOf(const canvas::Canvas& canvas) {
  const platform::Surface& s = canvas.Pixels();
  return {s.Width(), s.Height(),
          std::vector<std::uint32_t>(s.Data(), s.Data() + std::size_t(s.Width()) * s.Height())};
}

// The picture as a rasteriser without antialiasing draws it. The hint is added here only: the
// file itself leaves smoothing to whoever shows it.
Image Rasterise(const std::string& svg, const fs::path& folder) {
  std::string crisp = svg;
  crisp.insert(crisp.find("<svg ") + 5, "shape-rendering=\"crispEdges\" ");
  const fs::path in = folder / "picture.svg";
  const fs::path out = folder / "picture.png";
  std::ofstream(in, std::ios::binary) << crisp;
  const std::string command =
      std::string(VORTEMA_RSVG_CONVERT) + " -o '" + out.string() + "' '" + in.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  const QImage image =
      QImage(QString::fromStdString(out.string())).convertToFormat(QImage::Format_RGB32);
  Image result{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    result.argb.insert(result.argb.end(), row, row + image.width());
  }
  return result;
}

// How near a pixel of `in` must be to each drawn pixel of `from`.
enum class Match {
  Ink,     // any colour but white: something is drawn there
  Colour,  // the same colour
};

// Describes the pixels of `from` (not white) that have no matching pixel within one pixel in
// `in`; empty when there are none.
std::string Unmatched(const Image& from, const Image& in, Match match, const char* direction) {
  std::string misses;
  int count = 0;
  for (int y = 0; y < from.height; ++y) {
    for (int x = 0; x < from.width; ++x) {
      const std::uint32_t colour = from.At(x, y);
      if (colour == kWhiteArgb) continue;
      bool near = false;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, in.height - 1) && !near; ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, in.width - 1) && !near; ++nx) {
          const std::uint32_t there = in.At(nx, ny);
          near = match == Match::Ink ? there != kWhiteArgb : there == colour;
        }
      }
      if (!near && ++count <= 10) {
        misses += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
  }
  if (count == 0) return {};
  return std::to_string(count) + " pixels " + direction + ", e.g." + misses;
}

// The exact pixels of exactly these shapes: drawn again by the canvas's own primitives.
Image ExactOf(const std::vector<DrawnShape>& shapes, int width, int height) {
  canvas::Canvas canvas(width, height);
  platform::DeviceContext dc(canvas.Pixels());
  dc.SelectBrush(platform::kHollowBrush);
  for (const DrawnShape& s : shapes) {
    dc.SelectPen(platform::Pen::Solid(s.colour));
    switch (s.kind) {
      case DrawnShape::Kind::Circle:
        canvas.DrawCircle(dc, s.a, s.b, s.c);
        break;
      case DrawnShape::Kind::Line:
        canvas.DrawLine(dc, s.a, s.b, s.c, s.d);
        break;
      case DrawnShape::Kind::Pixel:
        canvas.PutPixel(dc, s.a, s.b, s.colour);
        break;
    }
  }
  return ImageOf(canvas);
}

void ExpectNear(const Image& exact, const Image& raster, Match match, const std::string& what) {
  ASSERT_EQ(raster.width, exact.width) << what << ": rsvg-convert (librsvg2-bin) failed";
  ASSERT_EQ(raster.height, exact.height) << what;
  EXPECT_EQ(Unmatched(exact, raster, match, "drawn but missing from the SVG"), "") << what;
  EXPECT_EQ(Unmatched(raster, exact, match, "in the SVG but not drawn"), "") << what;
}

// The record holds the whole picture: its shapes drawn again give the canvas's pixels exactly.
// The SVG picture of them puts something within one pixel of every drawn pixel and nothing
// farther; and the shapes of each colour alone (where no shape of another colour can cover a
// pixel that the other picture leaves uncovered) lie within one pixel of their own exact
// pixels, in that colour.
void ExpectWithinOnePixel(const canvas::Canvas& canvas, const DrawingRecorder& recorder,
                          const fs::path& folder, const std::string& what) {
  const DrawingRecorder::Snapshot taken = recorder.Take();
  ASSERT_TRUE(taken.complete) << what;
  const int width = canvas.CanvasWidth();
  const int height = canvas.CanvasHeight();
  const Image exact = ImageOf(canvas);
  ASSERT_TRUE(ExactOf(taken.shapes, width, height).argb == exact.argb)
      << what << ": the record does not give the canvas's picture";
  ExpectNear(exact, Rasterise(SvgText(taken.shapes, width, height), folder), Match::Ink, what);

  std::vector<platform::Colour> colours;
  for (const DrawnShape& s : taken.shapes) {
    if (s.colour != platform::kWhite &&
        std::find(colours.begin(), colours.end(), s.colour) == colours.end()) {
      colours.push_back(s.colour);
    }
  }
  for (const platform::Colour colour : colours) {
    std::vector<DrawnShape> layer;
    std::copy_if(taken.shapes.begin(), taken.shapes.end(), std::back_inserter(layer),
                 [colour](const DrawnShape& s) { return s.colour == colour; });
    ExpectNear(ExactOf(layer, width, height), Rasterise(SvgText(layer, width, height), folder),
               Match::Colour, what + ", colour " + std::to_string(colour));
  }
}

// Every kind of shape, in every direction and size, partly off the canvas, enormous, and drawn
// over in another colour or in white.
TEST(SvgRaster, EveryShapeWithinOnePixel) {
  testing::TempDir folder("vortema-svg");
  canvas::Canvas canvas(64, 48);
  DrawingRecorder recorder;
  canvas.AddObserver(&recorder);
  platform::DeviceContext dc(canvas.Pixels());
  dc.SelectBrush(platform::kHollowBrush);
  const auto pen = [&dc](platform::Colour c) { dc.SelectPen(platform::Pen::Solid(c)); };

  pen(platform::kBlack);
  // Lines of every octant and of one, two and three pixels, from the centre and across edges.
  const int ends[][2] = {{60, 24}, {60, 30}, {60, 45}, {50, 47}, {32, 47},  {20, 47},
                         {4, 40},  {1, 24},  {1, 10},  {10, 1},  {32, 0},   {45, 2},
                         {63, 1},  {33, 24}, {34, 25}, {35, 22}, {-40, 30}, {100, -7}};
  for (const auto& end : ends) canvas.DrawLine(dc, 32, 24, end[0], end[1]);
  canvas.DrawLine(dc, -1e9, 3, 2e9, 5);
  canvas.DrawAxes(platform::kBlue);
  canvas.DrawAxes(platform::kWhite);  // the axes switched off erase what lies on them
  pen(platform::kBlue);
  for (int r = 1; r <= 6; ++r) canvas.DrawCircle(dc, 8 + 3 * r * (r - 1) / 2 + 2 * r, 8, r);
  canvas.DrawCircle(dc, 20, 30, 15);
  canvas.DrawCircle(dc, 50, 30, -7);  // a negative radius normalises to the same box
  pen(platform::kGreen);
  canvas.DrawCircle(dc, 60, 44, 12);          // cut by two edges
  canvas.DrawCircle(dc, -2e9 + 40, 20, 2e9);  // its edge crosses x = 40
  canvas.DrawCircle(dc, 30, 1e9 + 40, 1e9);   // its edge crosses y = 40
  pen(platform::kGrey);
  canvas.DrawLine(dc, 0, 20, 64, 20);  // over everything before it
  for (int i = 0; i < 10; ++i) canvas.PutPixel(dc, 5 + 5 * i, 36 + i % 3, platform::kRed);
  canvas.PutPixel(dc, 63, 47, platform::kBlack);
  canvas.RemoveObserver(&recorder);

  ExpectWithinOnePixel(canvas, recorder, folder.Path(), "shapes");
}

// Every figure that exists, drawn with the demonstration values, alone and all overlaid.
TEST(SvgRaster, EveryFigureWithinOnePixel) {
  testing::HeadlessRig all(480, 360);
  DrawingRecorder allRecorder;
  all.canvas.AddObserver(&allRecorder);
  std::filesystem::copy_file(VORTEMA_SOURCE_DIR "/examples/Vatrone.INI",
                             all.dir.Path() / "Vatrone.INI");
  render::UserPlan plan;
  plan.pacingLimit = 2000;  // a figure that turns for ever is stopped
  int figures = 0;
  for (const figures::FigureEntry& entry : figures::FigureTable()) {
    if (!all.figures.Get(entry.figureId)) continue;
    ++figures;
    testing::HeadlessRig alone(480, 360);
    std::filesystem::copy_file(VORTEMA_SOURCE_DIR "/examples/Vatrone.INI",
                               alone.dir.Path() / "Vatrone.INI");
    DrawingRecorder recorder;
    alone.canvas.AddObserver(&recorder);
    alone.Run(entry.figureId, plan);
    alone.canvas.RemoveObserver(&recorder);
    ExpectWithinOnePixel(alone.canvas, recorder, alone.dir.Path(), entry.renderName);
    // A figure that erases by drawing in white (the star) is compared alone only: a line of it
    // one pixel off in the SVG would whiten another pixel of the figures beneath.
    const auto shapes = recorder.Take().shapes;
    const bool erases = std::any_of(shapes.begin(), shapes.end(), [](const DrawnShape& d) {
      return d.colour == platform::kWhite;
    });
    if (!erases) all.Run(entry.figureId, plan);
  }
  ASSERT_GT(figures, 0);
  all.canvas.RemoveObserver(&allRecorder);
  ExpectWithinOnePixel(all.canvas, allRecorder, all.dir.Path(), "all figures");
}

}  // namespace
}  // namespace vortema::exporting
