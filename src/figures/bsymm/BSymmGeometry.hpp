#pragma once
#include "figures/bsymm/BSymm.hpp"

namespace vortema::figures::bsymm {

// What every drawing of the figure derives from its parameters before it draws.
struct Quantities {
  double s = 0;    // the triangle's height over K: the square root of the golden ratio
  double a = 0;    // opening angle, radians
  double t = 0;    // turn per chain step, radians
  double sec = 0;  // 1 / cos a: the spiral's growth for every a radians turned
  double k = 0;    // the spiral's growth rate, ln(sec) / a
  double B = 0;    // the triangle's base angle, radians (the largest opening angle)
  double q = 0;    // near reach over far reach of a chain circle
  double m = 0;    // radius of the corner circles
  double h = 0;    // distance of their centres from the corners
};
Quantities ComputeQuantities(const BSymm::Parameters& p);

// Where the spiral of the chain centres meets the axis, and the lengths that follow from it.
struct Meeting {
  double D = 0;   // the angle, radians, found by bisection
  double H = 0;   // height of the meeting point over the base (negated for " Orario")
  double J = 0;   // distance from a corner to the meeting point
  double R1 = 0;  // radius a chain circle would have there: the first ring
  double W = 0;
  double RS = 0;
  double u = 0;  // pitch of the pixel spiral, pixels per radian
  double LU = 0;
};

// A search that halves [0, quarter turn] this many times at most. Finite values narrow the
// interval below 1e-07 in 24 halvings; values that are not numbers never narrow it.
inline constexpr int kMaxHalvings = 100;

// The angle D in [0, quarter turn] at which h exp(k (2 pi - D)) = K / cos D, by bisection.
double MeetingAngle(const BSymm::Parameters& p, const Quantities& g);
Meeting ComputeMeeting(const BSymm::Parameters& p, const Quantities& g);

}  // namespace vortema::figures::bsymm
