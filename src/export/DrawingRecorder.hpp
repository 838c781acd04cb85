#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "canvas/Canvas.hpp"

namespace vortema::exporting {

// One shape a primitive put on the canvas, with the values the primitive received.
struct DrawnShape {
  enum class Kind : std::uint8_t { Circle, Line, Pixel };
  Kind kind = Kind::Pixel;
  platform::Colour colour = platform::kBlack;  // the pen (circle, line) or the pixel's colour
  std::int32_t a = 0;                          // circle: cx, cy, r; line: x1, y1, x2, y2;
  std::int32_t b = 0;                          // pixel: x, y
  std::int32_t c = 0;
  std::int32_t d = 0;
  bool operator==(const DrawnShape&) const = default;
};

// Keeps the shapes drawn on the canvas since its last clear, in call order: what a vector
// picture of the canvas is made of. It sees the same calls that make the pixels, so the two can
// never disagree. Calls that draw nothing (a skipped circle, a pixel off the canvas, a line or
// circle of no size, a value with no pixel) are not kept. Circles are outlines: every figure
// draws them with the hollow brush.
//
// Memory: a clear empties it, so it holds what is on the canvas now (a window's repaint clears
// and replays, so it holds what is on screen). At most `limit` shapes are kept between two
// clears; the shape after that makes the record incomplete and frees it, and it stays
// incomplete until the next clear, since a picture missing some of its shapes would be a wrong
// picture.
//
// Thread-safe: the worker thread and the window thread both draw; each call takes a lock for
// the time of one append. Calls made at the same moment on two threads are kept in the order in
// which they reach the recorder, which may differ from the order in which their pixels were set.
class DrawingRecorder final : public canvas::CallObserver {
 public:
  // 24 bytes a shape: the default bound costs at most 48 MB.
  static constexpr std::size_t kDefaultLimit = 2'000'000;

  explicit DrawingRecorder(std::size_t limit = kDefaultLimit) : limit_(limit) {}

  struct Snapshot {
    std::vector<DrawnShape> shapes;
    bool complete = true;  // false: more shapes were drawn than are kept
  };
  // A copy of what is kept now, taken under the lock.
  Snapshot Take() const;
  std::size_t Limit() const { return limit_; }

  void OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r, int drawn,
                platform::Colour pen) override;
  void OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
              canvas::PixelCoord y2, platform::Colour pen) override;
  void OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour colour,
               int set) override;
  void OnClear(int repaint) override;

 private:
  void Add(const DrawnShape& shape);

  const std::size_t limit_;
  mutable std::mutex mutex_;
  std::vector<DrawnShape> shapes_;
  bool complete_ = true;
};

}  // namespace vortema::exporting
