#pragma once
#include <algorithm>
#include <cmath>

#include "figures/common/SpiralConstants.hpp"

namespace vortema::figures {

// The ring walk shared by the constructions that fill a circle with rings: about a centre, rings
// of radius R sqrt(n) (n = 2, 3, ...), between them an Archimedean spiral traced one degree per
// step whose radius grows by `pitch` per radian. Once the spacing of two rings, as a fraction of
// R, falls below the critical spacing, every later ring is doubled and the index step grows by
// itself over the divisor at each ring, so the rings thin out again.
//
// A pure value: Advance() takes one step and says what it is; the figure draws it, logs it and
// computes the spiral's angle from the radius in its own way.
class RingWalk {
 public:
  // What one step of the walk is.
  struct Step {
    bool ring = false;     // false: a spiral point at `radius`
    double radius = 0;     // the spiral's radius (the step is a point), or the ring's (QN)
    double DR = 0;         // ring: its distance from the previous ring
    double DE = 0;         // ring: DR as a fraction of R
    bool doubled = false;  // ring: DE below the critical spacing; a second ring at radius + 1
    double index = 0;      // ring: its index n (QN = R sqrt(n))
  };

  RingWalk(double R, double pitch, double criticalSpacing, double divisor)
      : R_(R),
        pitch_(pitch),
        critical_(criticalSpacing),
        divisor_(divisor),
        next_(std::sqrt(2.0) * R),
        prev_(R),
        spiral_(R) {}

  // One step: the spiral turns one degree; once it reaches the next ring, the step is that ring.
  // With `toNextRing`, the spiral goes at once as far as the next ring.
  Step Advance(bool toNextRing = false) {
    spiral_ = spiral_ + pitch_ * kDegToRad;
    if (toNextRing) spiral_ = std::max(spiral_, next_);
    if (spiral_ < next_) return {false, spiral_};
    Step ring{true, next_, next_ - prev_, 0, false, n_};
    ring.DE = ring.DR / R_;
    ring.doubled = ring.DE < critical_;
    prev_ = next_;
    if (ring.doubled) dn_ = dn_ + dn_ / divisor_;
    n_ = n_ + dn_;
    next_ = std::sqrt(n_) * R_;
    return ring;
  }

  // The spiral's radius after the last step.
  double SpiralRadius() const { return spiral_; }
  // The index n of the next ring (QN = R sqrt(n)).
  double NextIndex() const { return n_; }
  // The radius of the next ring.
  double NextRing() const { return next_; }

 private:
  double R_;
  double pitch_;
  double critical_;
  double divisor_;
  double n_ = 2;
  double dn_ = 1;
  double next_;
  double prev_;
  double spiral_;
};

}  // namespace vortema::figures
