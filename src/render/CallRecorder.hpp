#pragma once
#include <string>
#include <vector>

#include "canvas/Canvas.hpp"

namespace vortema::render {

// One primitive call as the canvas received it.
struct RecordedCall {
  std::string kind;             // circle, line, pixel, clear
  std::vector<long long> v;     // the converted values (kNoPixel where the double had none)
  int result = 0;               // circle: drawn; pixel: set; clear: repaint
  platform::Colour colour = 0;  // the pen (circle, line) or the pixel's colour

  static constexpr long long kNoPixel = -999999999LL;
  bool operator==(const RecordedCall&) const = default;
};

// Records every primitive call, in call order: what tests compare and benchmarks replay.
class CallRecorder final : public canvas::CallObserver {
 public:
  std::vector<RecordedCall> calls;

  std::vector<RecordedCall> Of(const std::string& kind) const {
    std::vector<RecordedCall> out;
    for (const auto& c : calls) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  std::vector<RecordedCall> Circles() const { return Of("circle"); }

  void OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r, int drawn,
                platform::Colour pen) override {
    calls.push_back({"circle", {V(cx), V(cy), V(r)}, drawn, pen});
  }
  void OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
              canvas::PixelCoord y2, platform::Colour pen) override {
    calls.push_back({"line", {V(x1), V(y1), V(x2), V(y2)}, 0, pen});
  }
  void OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour colour,
               int set) override {
    calls.push_back({"pixel", {V(x), V(y)}, set, colour});
  }
  void OnClear(int repaint) override { calls.push_back({"clear", {}, repaint, 0}); }

 private:
  static long long V(canvas::PixelCoord c) { return c ? *c : RecordedCall::kNoPixel; }
};

}  // namespace vortema::render
