#pragma once
// The rows of an ellipse: for any row, the span of its inside pixels in O(1), exactly.
#include <cmath>
#include <cstdint>

#include "platform/RasterMath.hpp"

namespace vortema::platform::raster {

struct Span {
  std::int64_t first;  // inclusive; empty when first > last
  std::int64_t last;
  bool Empty() const { return first > last; }
  std::int64_t Extent() const { return last - first; }
};
constexpr Span kNoSpan{1, 0};

// The inside pixels of each row of the ellipse inscribed in [left, right) x [top, bottom), for
// any box within kCoordinateLimit.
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

  // Row after row downwards (the same interface as SmallCircleRows::DownWalk).
  class DownWalk {
   public:
    DownWalk(const EllipseRows& rows, std::int64_t y) : rows_(rows), y_(y), span_(rows.Row(y)) {}
    Span Current() const { return span_; }
    void Down() { span_ = rows_.Row(++y_); }

   private:
    const EllipseRows& rows_;
    std::int64_t y_;
    Span span_;
  };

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

// The same for a circle of size up to 2^26, where every quantity fits 64 bits and a double
// square root is exact enough to need at most a one-step correction: the common case, kept fast.
class SmallCircleRows {
 public:
  static bool Suits(std::int64_t width, std::int64_t height) {
    return width == height && width <= (std::int64_t{1} << 26);
  }

  SmallCircleRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
      : centreX2_(left + right - 1),
        centreY2_(top + bottom - 1),
        size_(right - left),
        sizeSquared_(size_ * size_),
        parity_(centreX2_ & 1) {}

  Span Row(std::int64_t y) const { return SpanOf(HalfWidth(2 * y - centreY2_)); }

  // Walks down the upper rows (dy <= 0), where spans only widen: each row's half-width is the
  // last one moved on by a step, and a square root is taken only where the edge runs so flat
  // that it moves further (rows whose outline runs are that long anyway). Keeps the square
  // root's latency off the path from one row to the next. Starts at most one row above the box.
  class DownWalk {
   public:
    DownWalk(const SmallCircleRows& rows, std::int64_t y)
        : rows_(rows), dy_(2 * y - rows.centreY2_), half_(rows.HalfWidth(dy_)) {}
    Span Current() const { return rows_.SpanOf(half_); }
    void Down() {
      dy_ += 2;
      const std::int64_t n = rows_.sizeSquared_ - dy_ * dy_;
      half_ += (half_ + 2) * (half_ + 2) <= n ? 2 : 0;  // branch-free: the usual step
      if ((half_ + 2) * (half_ + 2) <= n) half_ = rows_.HalfWidth(dy_);
    }

   private:
    const SmallCircleRows& rows_;
    std::int64_t dy_;
    std::int64_t half_;
  };

 private:
  // The largest s of the row's parity with s^2 <= size^2 - dy^2; negative when there is none.
  std::int64_t HalfWidth(std::int64_t dy) const {
    if (dy > size_ || dy < -size_) return parity_ - 2;
    const std::int64_t n = sizeSquared_ - dy * dy;  // below 2^52: exact as a double
    // The square root of an exact double is correctly rounded, so it is off by at most one:
    // one branch-free step each way settles it.
    auto s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    s -= s * s > n ? 1 : 0;
    s += (s + 1) * (s + 1) <= n ? 1 : 0;
    return s - ((s ^ parity_) & 1);
  }

  Span SpanOf(std::int64_t half) const {
    if (half < 0) return kNoSpan;
    return {(centreX2_ - half) >> 1, (centreX2_ + half) >> 1};  // even numbers: exact halves
  }

  std::int64_t centreX2_;
  std::int64_t centreY2_;
  std::int64_t size_;
  std::int64_t sizeSquared_;
  std::int64_t parity_;
};

}  // namespace vortema::platform::raster
