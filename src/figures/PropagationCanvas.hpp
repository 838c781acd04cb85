#pragma once
#include <cmath>

#include "engine/Drawing.hpp"
#include "platform/Colour.hpp"

namespace vortema::figures {

struct Point {
  double x = 0;
  double y = 0;
};

// The propagation figure's view of one drawing: its working centre, the direction of rotation,
// and the continuation flag, which is the answer of the most recent DrawCircle or PutPixel of the
// drawing (DrawLine leaves it alone). Every phase ends on that flag, so every circle and pixel
// of the figure goes through here.
class PropagationCanvas {
 public:
  PropagationCanvas(engine::Drawing& drawing, int orario)
      : drawing_(drawing), s_(orario == 1 ? 1.0 : -1.0) {
    ResetCentre();
  }

  engine::Drawing& Drawing() { return drawing_; }
  bool Running() const { return drawing_.Running(); }

  // The working centre (OX, OY): Origin when a phase begins, moved by the translation NT.
  double OX = 0;
  double OY = 0;
  void ResetCentre() {
    OX = drawing_.OriginX();
    OY = drawing_.OriginY();
  }

  // The point at distance r in direction phi from the working centre (y grows downward; the
  // anticlockwise figure is mirrored in the horizontal line through the centre).
  Point At(double r, double phi) const {
    return {OX + std::cos(phi) * r, OY + s_ * std::sin(phi) * r};
  }
  Point Centre() const { return {OX, OY}; }

  int Circle(Point centre, double r) { return last_ = drawing_.Circle(centre.x, centre.y, r); }
  int Pixel(Point p) { return last_ = drawing_.Pixel(p.x, p.y, platform::kBlack); }
  void Line(Point from, Point to) { drawing_.Line(from.x, from.y, to.x, to.y); }

  // The red base circles, with a pen of their own; the figure's pen is selected again after.
  void RedCircles(Point centre, double r) {
    drawing_.Dc().SelectPen(platform::Pen::Solid(platform::kRed));
    Circle(centre, r);
    Circle(centre, r - 1.0);
    drawing_.Dc().SelectPen(platform::Pen::Solid(drawing_.PenColour()));
  }

  int Continuation() const { return last_; }

 private:
  engine::Drawing& drawing_;
  double s_;
  int last_ = 1;
};

}  // namespace vortema::figures
