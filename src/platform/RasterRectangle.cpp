// Rectangles: the border rows and columns with the pen, the rest with the brush, row by row over
// the target's rows only.
#include <algorithm>
#include <cstdint>

#include "platform/RasterShapes.hpp"

namespace vortema::platform::raster {

void RasterRectangle(const RasterTarget& target, std::int64_t left, std::int64_t top,
                     std::int64_t right, std::int64_t bottom, const ShapePaint& paint) {
  if (!paint.outline && !paint.fill) return;
  if (left >= right || top >= bottom) return;
  if (right <= 0 || left >= target.width) return;
  const std::int64_t lastColumn = right - 1;
  const std::int64_t lastRow = bottom - 1;
  const std::int64_t firstY = std::max<std::int64_t>(top, 0);
  const std::int64_t lastY = std::min<std::int64_t>(lastRow, target.height - 1);
  for (std::int64_t y = firstY; y <= lastY; ++y) {
    if (y == top || y == lastRow) {
      if (paint.outline) target.FillSpan(y, left, lastColumn, paint.outlineArgb);
      continue;
    }
    if (paint.outline) {
      target.FillSpan(y, left, left, paint.outlineArgb);
      target.FillSpan(y, lastColumn, lastColumn, paint.outlineArgb);
    }
    if (paint.fill) target.FillSpan(y, left + 1, lastColumn - 1, paint.fillArgb);
  }
}

}  // namespace vortema::platform::raster
