#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "export/DrawingRecorder.hpp"

namespace vortema::exporting {

// Writes the shapes, in order, as an SVG picture of a width x height canvas: the canvas's pixel
// coordinates, the canvas size as the view box, a white background, and each shape in its
// colour with a stroke one pixel wide, placed so that a rasteriser without antialiasing puts it
// within one pixel of the canvas's own pixels (see the pixel rules in platform/Surface.hpp):
//
// - a pixel (x, y) is the square [x, x + 1] x [y, y + 1];
// - a line's pixels have their centres on the segment from the centre of its first pixel to the
//   centre of its last drawn one (the end point itself is not drawn), so the segment runs between
//   those two centres with square ends, and a line of one pixel is that pixel's square;
// - a circle of radius r fills the pixels whose centres lie within r of its centre, and its
//   outline is the ring of those that have a neighbour outside: a circle of radius r - 0.5 with a
//   stroke one pixel wide covers the ring between r - 1 and r.
//
// Shapes with no pixel on the canvas are left out, and so are the parts of lines beyond it. A
// circle much larger than the canvas becomes the path of its arcs over the canvas, drawn as short
// chords that stray less than a tenth of a pixel from the circle: rasterisers lose precision with
// coordinates in the millions.
//
// `sink` receives the text in pieces, in order.
void WriteSvg(std::span<const DrawnShape> shapes, int width, int height,
              const std::function<void(std::string_view)>& sink);

// The same, as one text.
std::string SvgText(std::span<const DrawnShape> shapes, int width, int height);

}  // namespace vortema::exporting
