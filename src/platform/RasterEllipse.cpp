// Ellipses: each row's inside pixels form one span found in O(1) (RasterEllipseRows.hpp). A call
// visits only the rows of the target whose outline can reach it, and computes each span once for
// a row and its mirror image.
#include <algorithm>
#include <cstdint>

#include "platform/RasterEllipseRows.hpp"
#include "platform/RasterShapes.hpp"

namespace vortema::platform::raster {

namespace {

struct RowRange {
  std::int64_t first;  // inclusive; empty when first > last
  std::int64_t last;
  bool Empty() const { return first > last; }
};

// The first y in [low, high] for which the monotone (false, then true) test holds; high + 1 if
// none does.
template <class Test>
std::int64_t FirstWhere(std::int64_t low, std::int64_t high, const Test& test) {
  ++high;
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (test(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// Sets row[first..last], first <= last, already clipped. Outline runs are mostly one to four
// pixels long: those take four overlapping stores instead of a loop whose varying trip count the
// processor cannot predict.
inline void PutRun(std::uint32_t* row, std::int64_t first, std::int64_t last, std::uint32_t argb) {
  if (last - first < 4) {
    const std::int64_t step = last > first ? 1 : 0;
    row[first] = argb;
    row[first + step] = argb;
    row[last - step] = argb;
    row[last] = argb;
  } else {
    std::fill(row + first, row + last + 1, argb);
  }
}

// The columns one row paints: the outline at its two ends, the brush between.
struct RowRuns {
  Span left;
  Span right;  // empty when the whole span is outline (then in `left`)
  Span inner;
};

// The ellipse is symmetric about its middle row: row y and row cy2 - y (cy2 = top + bottom - 1)
// have the same span and the same outline. So only the upper rows (dy <= 0, down to the middle)
// are computed, each painted into itself and its mirror. Spans widen downwards there, so of a
// row's two neighbours the one above is the narrower: the outline of row y is its span less the
// part strictly between its ends that row y - 1 also covers.
// kClip is false when the whole box lies on the target, which spares every bounds test.
template <class Rows, bool kClip>
class UpperRowPainter {
 public:
  UpperRowPainter(const RasterTarget& target, const Rows& rows, std::int64_t centreY2,
                  const ShapePaint& paint)
      : pixels_(target.pixels),
        width_(target.width),
        height_(target.height),
        rows_(rows),
        centreY2_(centreY2),
        paint_(paint) {}

  void Paint(RowRange range) const {
    if (range.Empty()) return;
    typename Rows::DownWalk walk(rows_, range.first - 1);
    Span above = walk.Current();
    for (std::int64_t y = range.first; y <= range.last; ++y) {
      walk.Down();
      const Span here = walk.Current();
      if (!here.Empty()) {
        if constexpr (kClip) {
          const RowRuns runs = RunsOf(here, above);
          PaintInto(y, runs);
          if (centreY2_ - y != y) PaintInto(centreY2_ - y, runs);
        } else {
          PaintUnclipped(y, here, above);
        }
      }
      above = here;
    }
  }

 private:
  Span Clipped(Span s) const {
    if (!kClip) return s;
    return {std::max<std::int64_t>(s.first, 0), std::min(s.last, width_ - 1)};
  }

  RowRuns RunsOf(const Span& here, const Span& above) const {
    const std::int64_t innerFirst = std::max(above.first, here.first + 1);
    const std::int64_t innerLast = std::min(above.last, here.last - 1);
    if (above.Empty() || innerFirst > innerLast) return {Clipped(here), kNoSpan, kNoSpan};
    return {Clipped({here.first, innerFirst - 1}), Clipped({innerLast + 1, here.last}),
            Clipped({innerFirst, innerLast})};
  }

  // Row y and its mirror together, nothing clipped: the four outline runs (left and right, in
  // both rows) have one length, since each row is symmetric about the centre column.
  void PaintUnclipped(std::int64_t y, const Span& here, const Span& above) const {
    std::uint32_t* const upper = pixels_ + y * width_;
    std::uint32_t* const lower = pixels_ + (centreY2_ - y) * width_;  // may be the same row
    const std::int64_t innerFirst = std::max(above.first, here.first + 1);
    const std::int64_t innerLast = std::min(above.last, here.last - 1);
    if (above.Empty() || innerFirst > innerLast) {
      if (paint_.outline) {
        PutRun(upper, here.first, here.last, paint_.outlineArgb);
        PutRun(lower, here.first, here.last, paint_.outlineArgb);
      }
      return;
    }
    if (paint_.outline) {
      const std::int64_t length = innerFirst - here.first;
      const std::int64_t right = innerLast + 1;
      const std::uint32_t argb = paint_.outlineArgb;
      if (length <= 4) {
        const std::int64_t step = length > 1 ? 1 : 0;
        const std::int64_t end = length - 1;
        const auto put = [&](std::uint32_t* run) {
          run[0] = argb;
          run[step] = argb;
          run[end - step] = argb;
          run[end] = argb;
        };
        put(upper + here.first);
        put(upper + right);
        put(lower + here.first);
        put(lower + right);
      } else {
        std::fill(upper + here.first, upper + innerFirst, argb);
        std::fill(upper + right, upper + here.last + 1, argb);
        std::fill(lower + here.first, lower + innerFirst, argb);
        std::fill(lower + right, lower + here.last + 1, argb);
      }
    }
    if (paint_.fill) {
      std::fill(upper + innerFirst, upper + innerLast + 1, paint_.fillArgb);
      std::fill(lower + innerFirst, lower + innerLast + 1, paint_.fillArgb);
    }
  }

  void PaintInto(std::int64_t y, const RowRuns& runs) const {
    if (kClip && (y < 0 || y >= height_)) return;
    std::uint32_t* const row = pixels_ + y * width_;
    if (paint_.outline) {
      if (!runs.left.Empty()) PutRun(row, runs.left.first, runs.left.last, paint_.outlineArgb);
      if (!runs.right.Empty()) PutRun(row, runs.right.first, runs.right.last, paint_.outlineArgb);
    }
    if (paint_.fill && !runs.inner.Empty()) {
      std::fill(row + runs.inner.first, row + runs.inner.last + 1, paint_.fillArgb);
    }
  }

  // Copies, not references: a store of a pixel could otherwise be the store of a colour, and
  // the compiler would reload the colours after every pixel.
  std::uint32_t* pixels_;
  std::int64_t width_;
  std::int64_t height_;
  const Rows& rows_;
  std::int64_t centreY2_;
  ShapePaint paint_;
};

template <class Rows>
void PaintEllipse(const RasterTarget& target, const Rows& rows, std::int64_t left, std::int64_t top,
                  std::int64_t right, std::int64_t bottom, const ShapePaint& paint) {
  const std::int64_t width = target.width;
  const std::int64_t height = target.height;
  const std::int64_t centreY2 = top + bottom - 1;
  const std::int64_t middle = centreY2 >> 1;  // the last row with dy <= 0
  if (left >= 0 && top >= 0 && right <= width && bottom <= height) {
    UpperRowPainter<Rows, false>(target, rows, centreY2, paint).Paint(RowRange{top, middle});
    return;
  }

  // Upper rows whose own row, or whose mirror row, is on the target.
  const RowRange own{std::max<std::int64_t>(top, 0), std::min(middle, height - 1)};
  const RowRange mirrored{std::max(top, centreY2 - (height - 1)), std::min(middle, centreY2)};
  if (own.Empty() && mirrored.Empty()) return;
  std::int64_t low = own.Empty() ? mirrored.first : own.first;
  std::int64_t high = own.Empty() ? mirrored.last : own.last;
  if (!own.Empty() && !mirrored.Empty()) {
    low = std::min(own.first, mirrored.first);
    high = std::max(own.last, mirrored.last);
  }

  // Where the box reaches past the target's columns, whole bands of rows can be passed over:
  // rows whose span misses the columns have nothing on the target, and a row below one whose
  // span reaches past both sides has its outline off the target (and, with a brush, is brush
  // from side to side). Along the upper rows spans only widen, so both bands are found by
  // binary search.
  std::int64_t firstReaching = low;
  std::int64_t firstCovering = high + 1;
  if (left < 0 || right > width) {
    firstReaching = FirstWhere(low, high, [&](std::int64_t y) {
      const Span s = rows.Row(y);
      return !s.Empty() && s.last >= 0 && s.first < width;
    });
    firstCovering = FirstWhere(low - 1, high, [&](std::int64_t y) {
      const Span s = rows.Row(y);
      return !s.Empty() && s.first < 0 && s.last >= width;
    });
  }
  const auto visited = [&](RowRange r) {
    return RowRange{std::max(r.first, firstReaching), std::min(r.last, firstCovering)};
  };

  const UpperRowPainter<Rows, true> painter(target, rows, centreY2, paint);
  if (own.Empty() || mirrored.Empty() || own.first > mirrored.last + 1 ||
      mirrored.first > own.last + 1) {
    painter.Paint(visited(own));
    painter.Paint(visited(mirrored));
  } else {
    painter.Paint(visited(RowRange{low, high}));
  }
  if (paint.fill) {
    const std::int64_t first = std::max<std::int64_t>(firstCovering + 1, 0);
    const std::int64_t last = std::min(centreY2 - firstCovering - 1, height - 1);
    for (std::int64_t y = first; y <= last; ++y) target.FillSpan(y, 0, width - 1, paint.fillArgb);
  }
}

}  // namespace

void RasterEllipse(const RasterTarget& target, std::int64_t left, std::int64_t top,
                   std::int64_t right, std::int64_t bottom, const ShapePaint& paint) {
  if (!paint.outline && !paint.fill) return;
  if (left >= right || top >= bottom) return;
  if (right <= 0 || left >= target.width) return;  // every inside pixel lies within the box
  if (SmallCircleRows::Suits(right - left, bottom - top)) {
    PaintEllipse(target, SmallCircleRows(left, top, right, bottom), left, top, right, bottom,
                 paint);
  } else {
    PaintEllipse(target, EllipseRows(left, top, right, bottom), left, top, right, bottom, paint);
  }
}

}  // namespace vortema::platform::raster
