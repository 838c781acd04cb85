#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Colour.hpp"
#include "platform/ShapeMemory.hpp"

namespace vortema::platform {

// A 32-bit pixel buffer that several threads may draw into at once: every drawing call of a
// DeviceContext takes the surface's lock for the duration of that one call.
//
// Repeated shapes. A figure that stalls draws the same outlines over and over, and every replay
// draws them all again. Drawing a shape of one colour a second time changes no pixel as long as
// everything drawn in between had that same colour, so the surface remembers the last
// ShapeMemory::kSize such shapes (lines, ellipses, rectangles) and does not rasterise one it
// remembers. A shape is known by everything that decides its pixels: its kind, its end points
// (a line starts at the current position) or normalised box, and what its pen and brush paint, in
// which colours. Only shapes that paint one colour are remembered: a line, an outline with the
// hollow brush, a shape whose pen and brush agree. The memory empties before anything that may
// paint another colour: a line, shape or pixel of another colour, a shape of two colours (a
// filled rectangle such as the canvas's clear), Fill. (The size of a surface is fixed, so it has
// no resize to watch for.) A pixel of the memory's colour keeps it: a lookup would cost more than
// the pixel. The memory lives under the pixels' lock, so several contexts and threads share it,
// and what the surface holds is exactly what drawing every call would have left.
// Repeats::Draw turns the memory off: a reference for tests and benchmarks.
class Surface {
 public:
  enum class Repeats { Skip, Draw };

  // A white surface; a negative size counts as zero.
  Surface(int width, int height, Repeats repeats = Repeats::Skip);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The colour at (x, y) as 0x00BBGGRR; coordinates outside the surface answer white.
  // Takes the lock: do not call it while holding Mutex().
  Colour GetPixel(int x, int y) const;
  // Raw rows of 0xFFRRGGBB values, Width() per row. Lock Mutex() while reading them if another
  // thread may be drawing.
  const std::uint32_t* Data() const { return pixels_.data(); }
  std::mutex& Mutex() const { return mutex_; }
  // Fills everything with one colour (no pen, no brush, no outline). Takes the lock.
  void Fill(Colour c);
  // How many shapes were left undrawn because the surface remembered them. Takes the lock.
  std::uint64_t SkippedShapes() const;

 private:
  friend class DeviceContext;
  // Whether the shape may be left undrawn; if not, it is remembered as drawn. Hold the lock.
  bool AlreadyDrawn(const ShapeKey& key);

  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  mutable std::mutex mutex_;
  ShapeMemory memory_;  // guarded by mutex_
  bool skipRepeats_;
  std::uint64_t skipped_ = 0;  // guarded by mutex_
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

// Coordinates a drawing call accepts. Anything built from 32-bit values lies far inside; a line,
// ellipse or rectangle with a coordinate beyond this draws nothing (the current position still
// moves), so that every product the rasteriser forms fits its 128-bit arithmetic.
inline constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 60;

// Drawing state bound to one surface: the selected pen and brush and the current position.
// A context belongs to one thread; the surface it draws on may be shared.
// Coordinates are 64-bit so that boxes and lines built from 32-bit values never overflow; the
// cost of a call is bounded by the pixels it can reach on the surface, never by its size.
//
// The pixels of every shape are defined exactly, as if drawn on an unbounded plane and then
// clipped to the surface, so a shape cut by the edge matches the same shape drawn whole:
//
// Line (x0, y0) to (x1, y1): the major axis is the one with the larger |delta| (x on a tie),
// D = |major delta|, d = |minor delta|. Pixels i = 0 .. D-1 are drawn (the end point is not); pixel
// i sits i steps along the major axis and m(i) = floor((2*i*d + D) / (2*D)) steps along the minor
// axis, each in the sign of its delta (the minor offset is i*d/D rounded half up). A zero-length
// line draws nothing.
//
// Ellipse in the box [l, r) x [t, b), w = r - l, h = b - t: pixel (x, y) is inside when
//   ((2x - (l + r - 1)) / w)^2 + ((2y - (t + b - 1)) / h)^2 <= 1,
// i.e. its centre lies in the ellipse touching the box's four sides (decided in exact integer
// arithmetic for every box within kCoordinateLimit). The outline is the inside pixels with at
// least one of their four neighbours outside; it is drawn with the pen, the rest of the inside
// with the brush. A null pen leaves the outline pixels alone; a hollow brush the rest.
// A box with zero width or height draws nothing.
//
// Rectangle [l, r) x [t, b): the outline is the pixels on the border of the box (columns l and
// r - 1, rows t and b - 1), drawn with the pen; the inside with the brush. Same null pen, hollow
// brush and empty box rules as the ellipse.
class DeviceContext {
 public:
  explicit DeviceContext(Surface& surface) : surface_(&surface) {}

  Surface& Target() const { return *surface_; }

  Pen SelectPen(Pen pen);          // returns the pen selected before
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
  template <class Rasterise>
  void DrawBox(ShapeKey::Kind kind, std::int64_t left, std::int64_t top, std::int64_t right,
               std::int64_t bottom, Rasterise rasterise);

  Surface* surface_;
  Pen pen_ = kBlackPen;
  Brush brush_ = kWhiteBrush;
  std::int64_t posX_ = 0;
  std::int64_t posY_ = 0;
};

}  // namespace vortema::platform
