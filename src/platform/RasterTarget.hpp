#pragma once
// The pixels a rasteriser writes into, with clipping to the buffer. The caller holds the surface
// lock for the whole drawing call.
#include <algorithm>
#include <cstdint>

namespace vortema::platform::raster {

struct RasterTarget {
  std::uint32_t* pixels;
  std::int64_t width;
  std::int64_t height;

  // Sets columns first..last (inclusive) of row y, clipped to the buffer.
  void FillSpan(std::int64_t y, std::int64_t first, std::int64_t last, std::uint32_t argb) const {
    if (y < 0 || y >= height) return;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, width - 1);
    if (first > last) return;
    std::fill(pixels + (y * width + first), pixels + (y * width + last + 1), argb);
  }
};

// What a closed shape paints: its outline with the pen, the rest of its inside with the brush.
struct ShapePaint {
  bool outline;
  std::uint32_t outlineArgb;
  bool fill;
  std::uint32_t fillArgb;
};

}  // namespace vortema::platform::raster
