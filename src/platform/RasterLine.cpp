// Lines: the closed form of Surface.hpp, walked with an exact error term over only the pixel
// indices whose both coordinates fall inside the target.
#include <algorithm>
#include <cstdint>

#include "platform/RasterMath.hpp"
#include "platform/RasterShapes.hpp"

namespace vortema::platform::raster {

namespace {

struct IndexRange {
  Int128 first;  // inclusive; empty when first > last
  Int128 last;
};

// The steps i for which start + sign * i lies in [0, size - 1].
IndexRange StepsInside(Int128 start, int sign, Int128 size) {
  if (sign > 0) return {-start, size - 1 - start};
  return {start - (size - 1), start};
}

}  // namespace

void RasterLine(const RasterTarget& target, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                std::int64_t y1, std::uint32_t argb) {
  const Int128 dx = Int128{x1} - x0;
  const Int128 dy = Int128{y1} - y0;
  const Int128 adx = dx < 0 ? -dx : dx;
  const Int128 ady = dy < 0 ? -dy : dy;
  if (adx == 0 && ady == 0) return;

  const bool xMajor = adx >= ady;
  const Int128 major = xMajor ? adx : ady;  // D: pixels drawn, one per major step
  const Int128 minor = xMajor ? ady : adx;  // d
  const int majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const Int128 majorStart = xMajor ? x0 : y0;
  const Int128 minorStart = xMajor ? y0 : x0;
  const Int128 majorSize = xMajor ? target.width : target.height;
  const Int128 minorSize = xMajor ? target.height : target.width;

  // Steps whose major coordinate is inside.
  const IndexRange alongMajor = StepsInside(majorStart, majorSign, majorSize);
  Int128 first = std::max<Int128>(alongMajor.first, 0);
  Int128 last = std::min<Int128>(alongMajor.last, major - 1);

  // Minor offsets m that are inside. m(i) = floor((2*i*d + D) / (2*D)) never decreases, and
  //   m(i) >= k  <=>  i >= ceil((2*D*k - D) / (2*d)),
  //   m(i) <= k  <=>  i <= ceil((2*D*(k + 1) - D) / (2*d)) - 1.
  const IndexRange offsets = StepsInside(minorStart, minorSign, minorSize);
  if (minor == 0) {
    if (offsets.first > 0 || offsets.last < 0) return;
  } else {
    first = std::max(first, CeilDiv(2 * major * offsets.first - major, 2 * minor));
    last = std::min(last, CeilDiv(2 * major * (offsets.last + 1) - major, 2 * minor) - 1);
  }
  if (first > last) return;

  // The error term at the first visible step, exactly as the walk from step 0 would have it.
  // With coordinates within kCoordinateLimit, 2*D < 2^62, so the walk fits 64 bits.
  const Int128 numerator = 2 * first * minor + major;
  const Int128 offset = numerator / (2 * major);
  const auto twoMajor = static_cast<std::int64_t>(2 * major);
  const auto twoMinor = static_cast<std::int64_t>(2 * minor);
  auto error = static_cast<std::int64_t>(numerator - offset * 2 * major);

  const auto majorCoord = static_cast<std::int64_t>(majorStart + majorSign * first);
  const auto minorCoord = static_cast<std::int64_t>(minorStart + minorSign * offset);
  const std::int64_t x = xMajor ? majorCoord : minorCoord;
  const std::int64_t y = xMajor ? minorCoord : majorCoord;
  const std::int64_t majorStep = majorSign * (xMajor ? 1 : target.width);
  const std::int64_t minorStep = minorSign * (xMajor ? target.width : 1);

  std::uint32_t* const pixels = target.pixels;
  std::int64_t index = y * target.width + x;
  for (auto count = static_cast<std::int64_t>(last - first + 1); count > 0; --count) {
    pixels[index] = argb;
    index += majorStep;
    error += twoMinor;
    if (error >= twoMajor) {
      error -= twoMajor;
      index += minorStep;
    }
  }
}

}  // namespace vortema::platform::raster
