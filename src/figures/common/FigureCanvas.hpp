#pragma once
#include <cmath>

#include "engine/Drawing.hpp"
#include "platform/Colour.hpp"

namespace vortema::figures {

struct Point {
  double x = 0;
  double y = 0;
};

// A figure's view of one drawing: its working centre, the direction of rotation, the pen, and the
// drawn flag, which is the answer of the most recent DrawCircle or PutPixel of the drawing
// (DrawLine leaves it alone). Step loops end on that flag, so every circle and pixel a figure
// draws goes through here.
class FigureCanvas {
 public:
  FigureCanvas(engine::Drawing& drawing, int orario)
      : drawing_(drawing), s_(orario == 1 ? 1.0 : -1.0) {
    ResetCentre();
  }

  engine::Drawing& Drawing() { return drawing_; }
  bool Running() const { return drawing_.Running(); }

  // The working centre (OX, OY): Origin when a drawing or phase begins; a figure may move it.
  double OX = 0;
  double OY = 0;
  void ResetCentre() {
    OX = drawing_.OriginX();
    OY = drawing_.OriginY();
  }

  // +1 clockwise (" Orario"), -1 anticlockwise: the anticlockwise figure is the clockwise one
  // mirrored in the horizontal line through the working centre.
  double Mirror() const { return s_; }

  // The point at distance r in direction phi from the working centre (y grows downward).
  Point At(double r, double phi) const {
    return {OX + std::cos(phi) * r, OY + s_ * std::sin(phi) * r};
  }
  Point Centre() const { return {OX, OY}; }

  int Circle(Point centre, double r) { return last_ = drawing_.Circle(centre.x, centre.y, r); }
  int Circle(double cx, double cy, double r) { return last_ = drawing_.Circle(cx, cy, r); }
  // Pixels are black whatever the pen.
  int Pixel(Point p) { return last_ = drawing_.Pixel(p.x, p.y, platform::kBlack); }
  int Pixel(double x, double y) { return last_ = drawing_.Pixel(x, y, platform::kBlack); }
  void Line(Point from, Point to) { drawing_.Line(from.x, from.y, to.x, to.y); }
  void Line(double x1, double y1, double x2, double y2) { drawing_.Line(x1, y1, x2, y2); }

  // Draws with a pen of another colour, then selects the figure's pen again.
  template <class Draw>
  void WithPen(platform::Colour colour, Draw&& draw) {
    drawing_.Dc().SelectPen(platform::Pen::Solid(colour));
    draw();
    drawing_.Dc().SelectPen(platform::Pen::Solid(drawing_.PenColour()));
  }

  int Drawn() const { return last_; }
  int Continuation() const { return last_; }

 private:
  engine::Drawing& drawing_;
  double s_;
  int last_ = 1;
};

}  // namespace vortema::figures
