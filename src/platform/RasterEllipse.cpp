// Ellipses: each row's inside pixels form one span found in O(1) from the exact inside test of
// Surface.hpp, so a call visits only the target's rows and writes only the target's pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/RasterMath.hpp"
#include "platform/RasterShapes.hpp"

namespace vortema::platform::raster {

namespace {

struct Span {
  std::int64_t first;  // inclusive; empty when first > last
  std::int64_t last;
  bool Empty() const { return first > last; }
  std::int64_t Extent() const { return last - first; }
};
constexpr Span kNoSpan{1, 0};

// The inside pixels of each row of the ellipse inscribed in [left, right) x [top, bottom).
// In doubled coordinates the centre is (cx2, cy2) = (left + right - 1, top + bottom - 1) and a
// pixel is inside when dx^2 * h^2 + dy^2 * w^2 <= w^2 * h^2 with dx = 2x - cx2, dy = 2y - cy2.
// Every dx of a row has the parity of cx2, and the row's pixels are those with |dx| <= s for the
// largest such s.
class EllipseRows {
 public:
  EllipseRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
      : centreX2_(Int128{left} + right - 1),
        centreY2_(Int128{top} + bottom - 1),
        width_(static_cast<std::uint64_t>(right - left)),
        height_(static_cast<std::uint64_t>(bottom - top)),
        widthSquared_(UInt128{width_} * width_),
        heightSquared_(UInt128{height_} * height_),
        parity_(static_cast<std::uint64_t>(centreX2_ & 1)) {}

  Span Row(std::int64_t y) const {
    const Int128 dy = 2 * Int128{y} - centreY2_;
    const auto dySquared = static_cast<UInt128>(dy * dy);
    if (dySquared > heightSquared_) return kNoSpan;
    std::uint64_t s = HalfWidth(heightSquared_ - dySquared);
    if ((s & 1) != parity_) {
      if (s == 0) return kNoSpan;
      --s;
    }
    return {static_cast<std::int64_t>((centreX2_ - s) / 2),
            static_cast<std::int64_t>((centreX2_ + s) / 2)};
  }

 private:
  // The largest s with s^2 * h^2 <= w^2 * k, where k = h^2 - dy^2.
  std::uint64_t HalfWidth(UInt128 k) const {
    if (width_ == height_) return ISqrt(k);  // a circle: s^2 <= k
    constexpr std::uint64_t kNarrowProduct = std::uint64_t{1} << 31;
    if (width_ <= kNarrowProduct && height_ <= kNarrowProduct) {
      return ISqrt(widthSquared_ * k / heightSquared_);  // w^2 * k < 2^124
    }
    return LargestFitting(k);
  }

  // The same for boxes too large for 128-bit products: compare exact 256-bit products, starting
  // from a floating-point guess and widening the bracket by doubling steps, so that even a poor
  // guess costs only a logarithmic number of comparisons.
  std::uint64_t LargestFitting(UInt128 k) const {
    const UInt256 bound = Multiply(widthSquared_, k);
    const auto fits = [&](std::uint64_t s) {
      return Multiply(UInt128{s} * s, heightSquared_) <= bound;
    };
    const long double estimate =
        static_cast<long double>(width_) *
        std::sqrt(static_cast<long double>(k) / static_cast<long double>(heightSquared_));
    const std::uint64_t guess =
        estimate <= 0 ? 0
                      : std::min(width_, static_cast<std::uint64_t>(
                                             std::min(estimate, static_cast<long double>(width_))));
    std::uint64_t low;   // fits(low)
    std::uint64_t high;  // width_ + 1, or !fits(high)
    std::uint64_t step = 1;
    if (fits(guess)) {
      low = guess;
      for (;;) {
        if (width_ - low < step) {
          high = width_ + 1;
          break;
        }
        if (!fits(low + step)) {
          high = low + step;
          break;
        }
        low += step;
        step *= 2;
      }
    } else {
      high = guess;
      for (;;) {
        if (high <= step) {
          low = 0;  // s = 0 always fits
          break;
        }
        if (fits(high - step)) {
          low = high - step;
          break;
        }
        high -= step;
        step *= 2;
      }
    }
    while (high - low > 1) {
      const std::uint64_t middle = low + (high - low) / 2;
      (fits(middle) ? low : high) = middle;
    }
    return low;
  }

  Int128 centreX2_;
  Int128 centreY2_;
  std::uint64_t width_;
  std::uint64_t height_;
  UInt128 widthSquared_;
  UInt128 heightSquared_;
  std::uint64_t parity_;
};

// One row: the outline is the row's pixels with a neighbour outside, i.e. all but those strictly
// between the row's ends that also lie in both neighbouring rows. The rows share one centre, so
// their spans are nested and "in both" means "in the narrower".
void PaintRow(const RasterTarget& target, std::int64_t y, const Span& here, const Span& above,
              const Span& below, const ShapePaint& paint) {
  Span inner = kNoSpan;
  if (!above.Empty() && !below.Empty()) {
    const Span& narrower = above.Extent() <= below.Extent() ? above : below;
    inner = {std::max(narrower.first, here.first + 1), std::min(narrower.last, here.last - 1)};
  }
  if (inner.Empty()) {
    if (paint.outline) target.FillSpan(y, here.first, here.last, paint.outlineArgb);
    return;
  }
  if (paint.outline) {
    target.FillSpan(y, here.first, inner.first - 1, paint.outlineArgb);
    target.FillSpan(y, inner.last + 1, here.last, paint.outlineArgb);
  }
  if (paint.fill) target.FillSpan(y, inner.first, inner.last, paint.fillArgb);
}

}  // namespace

void RasterEllipse(const RasterTarget& target, std::int64_t left, std::int64_t top,
                   std::int64_t right, std::int64_t bottom, const ShapePaint& paint) {
  if (!paint.outline && !paint.fill) return;
  if (left >= right || top >= bottom) return;
  if (right <= 0 || left >= target.width) return;  // every inside pixel lies within the box
  const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
  const std::int64_t lastRow = std::min<std::int64_t>(bottom - 1, target.height - 1);
  if (firstRow > lastRow) return;

  const EllipseRows rows(left, top, right, bottom);
  Span above = rows.Row(firstRow - 1);
  Span here = rows.Row(firstRow);
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    const Span below = rows.Row(y + 1);
    if (!here.Empty()) PaintRow(target, y, here, above, below, paint);
    above = here;
    here = below;
  }
}

}  // namespace vortema::platform::raster
