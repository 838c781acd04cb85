#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Colour.hpp"

namespace vortema::platform {

// A 32-bit pixel buffer that several threads may draw into at once: every drawing call of a
// DeviceContext takes the surface's lock for the duration of that one call.
class Surface {
 public:
  Surface(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The colour at (x, y) as 0x00BBGGRR; coordinates outside the surface answer white.
  Colour GetPixel(int x, int y) const;
  // Raw rows of 0xFFRRGGBB values, Width() per row. Lock Mutex() while reading them if another
  // thread may be drawing.
  const std::uint32_t* Data() const { return pixels_.data(); }
  std::mutex& Mutex() const { return mutex_; }
  // Fills everything with one colour (no pen, no brush, no outline).
  void Fill(Colour c);

 private:
  friend class DeviceContext;
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  mutable std::mutex mutex_;
};

struct Pen {
  enum class Style { Solid, Null };
  Style style = Style::Solid;
  Colour colour = kBlack;  // one pixel wide
  static constexpr Pen Solid(Colour c) { return Pen{Style::Solid, c}; }
};

struct Brush {
  enum class Style { Solid, Hollow };
  Style style = Style::Solid;
  Colour colour = kWhite;
};

// The stock objects a drawing routine selects back when it is done.
inline constexpr Pen kBlackPen{Pen::Style::Solid, kBlack};
inline constexpr Brush kWhiteBrush{Brush::Style::Solid, kWhite};
inline constexpr Brush kHollowBrush{Brush::Style::Hollow, kWhite};

// Drawing state bound to one surface: the selected pen and brush and the current position.
// A context belongs to one thread; the surface it draws on may be shared.
// Coordinates are 64-bit so that boxes and lines built from 32-bit values never overflow; the
// cost of a call is bounded by the pixels it can reach on the surface, never by its size.
class DeviceContext {
 public:
  explicit DeviceContext(Surface& surface) : surface_(&surface) {}

  Surface& Target() const { return *surface_; }

  Pen SelectPen(Pen pen);        // returns the pen selected before
  Brush SelectBrush(Brush brush);  // returns the brush selected before
  const Pen& SelectedPen() const { return pen_; }
  const Brush& SelectedBrush() const { return brush_; }

  void MoveTo(std::int64_t x, std::int64_t y);
  // Draws from the current position to (x, y) without its last pixel; (x, y) becomes current.
  void LineTo(std::int64_t x, std::int64_t y);
  // The ellipse inscribed in the box whose right and bottom edges are exclusive: outline with the
  // pen, interior with the brush unless it is hollow. A reversed box is normalised.
  void Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  // Rectangle with exclusive right and bottom edges: outline with the pen, inside with the brush.
  void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  // Sets one pixel; returns false when it lies outside the surface.
  bool SetPixel(std::int64_t x, std::int64_t y, Colour colour);

  std::int64_t CurrentX() const { return posX_; }
  std::int64_t CurrentY() const { return posY_; }

 private:
  Surface* surface_;
  Pen pen_ = kBlackPen;
  Brush brush_ = kWhiteBrush;
  std::int64_t posX_ = 0;
  std::int64_t posY_ = 0;
};

}  // namespace vortema::platform
