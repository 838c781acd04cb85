#pragma once
// The exact pixel sets of the surface's shapes (defined in Surface.hpp), clipped to the target.
// Each call costs time in proportion to the rows and pixels of the target it can reach, never to
// the size of the shape. Coordinates must lie within kCoordinateLimit.
#include <cstdint>

#include "platform/RasterTarget.hpp"

namespace vortema::platform::raster {

// Pixels from (x0, y0) towards (x1, y1), the end point excluded.
void RasterLine(const RasterTarget& target, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                std::int64_t y1, std::uint32_t argb);

// The ellipse inscribed in the box [left, right) x [top, bottom); the box is already normalised.
void RasterEllipse(const RasterTarget& target, std::int64_t left, std::int64_t top,
                   std::int64_t right, std::int64_t bottom, const ShapePaint& paint);

// The rectangle [left, right) x [top, bottom); the box is already normalised.
void RasterRectangle(const RasterTarget& target, std::int64_t left, std::int64_t top,
                     std::int64_t right, std::int64_t bottom, const ShapePaint& paint);

}  // namespace vortema::platform::raster
