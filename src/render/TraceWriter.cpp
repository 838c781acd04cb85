/*
 * Turns each primitive call reported to the canvas observer into one text line and passes it whole
 * to the sink. Coordinates go through Coord, and colours are printed as six hex digits.
 */
#include "render/TraceWriter.hpp"

#include <string>

#include "platform/CFormat.hpp"

namespace vortema::render {
namespace {

std::string Coord(canvas::PixelCoord v) {
  // A PixelCoord that tests false has no pixel and prints as " ?". Otherwise its value is cast to
  // int and printed after a space, so the fields join without separators; for example, 5 gives "
  // 5".
  return v ? platform::CFormat(" %d", static_cast<int>(*v)) : std::string(" ?");
}

}  // namespace

void TraceWriter::OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r,
                           int drawn, platform::Colour pen) {
  out_("circle" + Coord(cx) + Coord(cy) + Coord(r) +
       platform::CFormat(" %d %06x\n", drawn, static_cast<unsigned>(pen)));
}

void TraceWriter::OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
                         canvas::PixelCoord y2, platform::Colour pen) {
  out_("line" + Coord(x1) + Coord(y1) + Coord(x2) + Coord(y2) +
       platform::CFormat(" %06x\n", static_cast<unsigned>(pen)));
}

void TraceWriter::OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour colour,
                          int set) {
  out_("pixel" + Coord(x) + Coord(y) +
       platform::CFormat(" %06x %d\n", static_cast<unsigned>(colour), set));
}

void TraceWriter::OnClear(int repaint) { out_(platform::CFormat("clear %d\n", repaint)); }

}  // namespace vortema::render
