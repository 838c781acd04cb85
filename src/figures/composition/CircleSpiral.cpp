/*
 * Computes the circles of one eccentric spiral from their step number alone. The constructor fixes
 * the growth rate, the logarithm of the base reach and the growth per step, and Base and Step
 * derive each circle from them.
 */
#include "figures/composition/CircleSpiral.hpp"

#include <cmath>

namespace vortema::figures {

CircleSpiral::CircleSpiral(double sx, double sy, double r, double a, double k, double hx, double vy)
    : sx_(sx), sy_(sy), r_(r), k_(k), hx_(hx), vy_(vy) {
  const double s = 1 / std::cos(a);
  Q_ = std::log(s) / a;
  L_ = std::log(r);
  dr_ = r * (1 - std::cos(a)) / std::cos(a);
}

SpiralCircle CircleSpiral::Base() const {
  SpiralCircle c;
  c.rho = r_;
  c.theta = 0;
  c.radius = (r_ + k_ * r_) / 2;
  c.offset = r_ - c.radius;
  // The centre sits at r (1 - k) / 2 from the source.
  c.centre = {sx_ + hx_ * c.offset, sy_};
  return c;
}

SpiralCircle CircleSpiral::Step(double n) const {
  SpiralCircle c;
  c.rho = r_ + n * dr_;
  // Inverts rho = r exp(Q theta); step 1 gives rho = r / cos a, hence theta = a.
  c.theta = (std::log(c.rho) - L_) / Q_;
  c.radius = (c.rho + k_ * c.rho) / 2;
  c.offset = c.rho - c.radius;
  c.centre = {sx_ + hx_ * c.offset * std::cos(c.theta), sy_ - vy_ * c.offset * std::sin(c.theta)};
  return c;
}

}  // namespace vortema::figures
