#pragma once
#include "figures/common/FigureCanvas.hpp"

namespace vortema::figures {

// One circle of a spiral of eccentric circles.
struct SpiralCircle {
  double rho = 0;     // far reach from the source
  double theta = 0;   // angle turned from the horizontal, radians
  double radius = 0;  // the circle's radius, (rho + k rho) / 2
  double offset = 0;  // distance of its centre from the source, rho - radius
  Point centre;       // its centre on the canvas
};

// The spiral of eccentric circles behind every spiral of the Composizione figure: from a source,
// circles whose far reach grows by a fixed amount per step while their direction turns so that
// the reach grows logarithmically with the angle. Each circle reaches rho from the source on one
// side and k rho on the other.
//
// A pure value: Base() and Step(n) compute a circle from its number alone, so a replay can find
// the n-th circle without drawing the ones before it.
class CircleSpiral {
 public:
  // Source (sx, sy), base radius r, angle a (radians), near/far ratio k; hx mirrors the spiral
  // left of the source (-1), vy mirrors it below the horizontal through the source (-1).
  CircleSpiral(double sx, double sy, double r, double a, double k, double hx, double vy);

  // The base circle: far reach r, on the horizontal through the source.
  SpiralCircle Base() const;
  // Step n = 1, 2, ...: far reach r + n dr; step 1 lies at the angle a.
  SpiralCircle Step(double n) const;
  // Base() for n <= 0, else Step(n).
  SpiralCircle At(double n) const { return n > 0 ? Step(n) : Base(); }

  double BaseRadius() const { return r_; }
  double Ratio() const { return k_; }

 private:
  double sx_;
  double sy_;
  double r_;
  double k_;
  double hx_;
  double vy_;
  double Q_;   // ln(1 / cos a) / a: the logarithm of the reach grows by Q per radian
  double L_;   // ln r
  double dr_;  // growth of the far reach per step, r (1 - cos a) / cos a
};

}  // namespace vortema::figures
