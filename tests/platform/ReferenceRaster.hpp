#pragma once
// The shapes' definitions evaluated one pixel at a time, with no clipping logic and no walking:
// whatever the size of the shape, a pixel is asked only whether it belongs to it. Tests compare
// the rasteriser against this on windows anywhere along a shape.
#include <cstdint>
#include <utility>

#include "platform/RasterMath.hpp"

namespace vortema::testing {

using platform::raster::Int128;
using platform::raster::UInt128;
using platform::raster::UInt256;

inline UInt256 Add(const UInt256& a, const UInt256& b) {
  const UInt128 low = a.low + b.low;
  return UInt256{a.high + b.high + (low < a.low ? 1 : 0), low};
}

inline UInt128 Square(Int128 v) {
  const auto magnitude = static_cast<UInt128>(v < 0 ? -v : v);
  return magnitude * magnitude;
}

// The ellipse inscribed in a normalised box [l, r) x [t, b).
struct ReferenceEllipse {
  std::int64_t left, top, right, bottom;

  bool Inside(std::int64_t x, std::int64_t y) const {
    const UInt128 w2 = Square(Int128{right} - left);
    const UInt128 h2 = Square(Int128{bottom} - top);
    const UInt128 dx2 = Square(2 * Int128{x} - (Int128{left} + right - 1));
    const UInt128 dy2 = Square(2 * Int128{y} - (Int128{top} + bottom - 1));
    if (dx2 > w2 || dy2 > h2) return false;  // keeps the products below 2^256
    return Add(platform::raster::Multiply(dx2, h2), platform::raster::Multiply(dy2, w2)) <=
           platform::raster::Multiply(w2, h2);
  }
  bool Outline(std::int64_t x, std::int64_t y) const {
    return Inside(x, y) &&
           (!Inside(x - 1, y) || !Inside(x + 1, y) || !Inside(x, y - 1) || !Inside(x, y + 1));
  }
};

// The line from (x0, y0) towards (x1, y1), end point excluded.
struct ReferenceLine {
  std::int64_t x0, y0, x1, y1;

  bool Covers(std::int64_t x, std::int64_t y) const {
    Int128 dx = Int128{x1} - x0, dy = Int128{y1} - y0;
    Int128 px = Int128{x} - x0, py = Int128{y} - y0;
    if (dx == 0 && dy == 0) return false;
    const auto abs = [](Int128 v) { return v < 0 ? -v : v; };
    if (abs(dx) < abs(dy)) {  // y major: swap the roles
      std::swap(dx, dy);
      std::swap(px, py);
    }
    const Int128 major = abs(dx), minor = abs(dy);
    const Int128 i = dx > 0 ? px : -px;  // the step that reaches this column
    if (i < 0 || i >= major) return false;
    const Int128 m = (2 * i * minor + major) / (2 * major);
    return py == (dy < 0 ? -m : m);
  }
};

}  // namespace vortema::testing
