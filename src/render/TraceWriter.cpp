#include "render/TraceWriter.hpp"

namespace vortema::render {

void TraceWriter::Coord(canvas::PixelCoord v) {
  if (v) {
    std::fprintf(out_, " %d", static_cast<int>(*v));
  } else {
    std::fputs(" ?", out_);
  }
}

void TraceWriter::OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r,
                           int drawn, platform::Colour pen) {
  std::fputs("circle", out_);
  Coord(cx);
  Coord(cy);
  Coord(r);
  std::fprintf(out_, " %d %06x\n", drawn, static_cast<unsigned>(pen));
}

void TraceWriter::OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
                         canvas::PixelCoord y2, platform::Colour pen) {
  std::fputs("line", out_);
  Coord(x1);
  Coord(y1);
  Coord(x2);
  Coord(y2);
  std::fprintf(out_, " %06x\n", static_cast<unsigned>(pen));
}

void TraceWriter::OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour colour,
                          int set) {
  std::fputs("pixel", out_);
  Coord(x);
  Coord(y);
  std::fprintf(out_, " %06x %d\n", static_cast<unsigned>(colour), set);
}

void TraceWriter::OnClear(int repaint) { std::fprintf(out_, "clear %d\n", repaint); }

}  // namespace vortema::render
