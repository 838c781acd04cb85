#pragma once
#include <functional>
#include <string_view>

#include "canvas/Canvas.hpp"

namespace vortema::render {

// Writes one line per primitive call:
//   circle CX CY R DRAWN COLOUR | line X1 Y1 X2 Y2 COLOUR | pixel X Y COLOUR SET | clear REPAINT
// Integers are the values the primitive received; a value with no pixel (not finite, or beyond
// the 32-bit range) is written as "?". COLOUR is 0x00BBGGRR as six lowercase hex digits.
class TraceWriter final : public canvas::CallObserver {
 public:
  // `out` receives the text line by line.
  using Sink = std::function<void(std::string_view text)>;
  explicit TraceWriter(Sink out) : out_(std::move(out)) {}

  void OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r, int drawn,
                platform::Colour pen) override;
  void OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
              canvas::PixelCoord y2, platform::Colour pen) override;
  void OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour colour,
               int set) override;
  void OnClear(int repaint) override;

 private:
  Sink out_;
};

}  // namespace vortema::render
