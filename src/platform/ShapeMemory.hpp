#pragma once
// The surface's memory of the shapes it has drawn in one colour, so that a figure drawing the same
// outline over and over costs a look-up instead of a rasterisation. Not thread-safe by itself: the
// surface uses it only under its lock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vortema::platform {

// Everything that decides the pixels of one line, ellipse or rectangle: the kind, the end points
// or the normalised box, and what the pen and the brush paint (a colour only where they paint).
struct ShapeKey {
  enum class Kind : std::uint8_t { Line, Ellipse, Rectangle };
  std::int64_t a, b, c, d;  // line: from (a, b) to (c, d); box: left, top, right, bottom
  Kind kind;
  bool outline;
  bool fill;
  std::uint32_t outlineArgb;  // 0 without outline
  std::uint32_t fillArgb;     // 0 without fill

  bool operator==(const ShapeKey&) const = default;

  // The one colour the shape paints, or none when it paints two.
  std::optional<std::uint32_t> Ink() const {
    if (outline && fill && outlineArgb != fillArgb) return std::nullopt;
    return outline ? outlineArgb : fillArgb;
  }
};

// The last kSize shapes drawn in the memory's colour since anything else touched the pixels.
// Drawing one of them again changes no pixel: each of its pixels was set to that colour, and
// everything drawn since wrote that same colour. Whatever writes another colour, or several,
// must be reported (Paint, Forget) before it draws.
class ShapeMemory {
 public:
  // Measured: in the figures that stall, at most three other shapes come between two draws of
  // the same one (Tetraspirale repeats its four circles). A search in vain costs about 5 ns at
  // 16 shapes; at 32 it adds a quarter to drawing a circle of radius 10, at 64 half.
  static constexpr std::size_t kSize = 16;

  // True when the shape is remembered, so it need not be drawn; otherwise it is remembered from
  // now on (a shape of two colours, which nothing can be remembered beside, empties the memory).
  bool Recall(const ShapeKey& key) {
    const std::optional<std::uint32_t> ink = key.Ink();
    if (!ink) {
      Forget();
      return false;
    }
    Paint(*ink);
    for (std::size_t i = 0; i < count_; ++i) {
      if (shapes_[i] == key) return true;
    }
    shapes_[next_] = key;  // the oldest gives way
    next_ = (next_ + 1) % kSize;
    if (count_ < kSize) ++count_;
    return false;
  }

  // Pixels of one colour are about to be written: another colour than the memory's empties it.
  void Paint(std::uint32_t argb) {
    if (argb == colour_) return;
    Forget();
    colour_ = argb;
  }

  void Forget() {
    count_ = 0;
    next_ = 0;
  }

 private:
  std::array<ShapeKey, kSize> shapes_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  std::uint32_t colour_ = 0;
};

}  // namespace vortema::platform
