#pragma once
#include "figures/propagation/PropagationState.hpp"

namespace vortema::figures {

// The quantities every phase of a propagation drawing derives from the accepted rows. They are
// recomputed by every drawing, run and replay alike, with the same operations in the same order.
struct PropagationQuantities {
  double B0 = 0;   // the largest opening angle, radians (51.8272923730 degrees)
  double A = 0;    // the base angle, degrees
  double Ar = 0;   // the base angle, radians
  double t = 0;    // the spiral angle (tan t = 1 / k), radians
  double q = 0;    // the ratio of the inner to the outer radius actually used
  double F = 0;    // 1 / cos Ar
  double k = 0;    // spiral constant: the outer radius grows as exp(k * angle turned)
  double Z = 0;    // the spiral angle as logged, degrees
  double A2 = 0;   // step 0: inner radius
  double A3 = 0;   // step 0: outer plus inner radius
  double rho = 0;  // step 0: circle radius
  double d = 0;    // step 0: offset of the circle centre from the figure centre
  double v = 0;    // equal arcs: the arc speed
  double tau = 0;  // equal angles: the angle step, radians
  double V0 = 0;   // gap volumes: the step-0 sphere, and the two shells kept fixed
  double G1 = 0;
  double G2 = 0;
};

// The base angle A in degrees for a ratio AA.
double BaseAngleDegrees(double AA);

// The spiral angle for the base angle Ar (radians), by Newton's iteration from 75 degrees; the
// last correction is not applied. `iterations` (optional) receives the corrections computed.
double SpiralAngle(double Ar, int* iterations = nullptr);

PropagationQuantities ComputeQuantities(const PropagationParameters& p);

// The starting value of the spiral angle's iteration, 75 degrees in radians.
inline constexpr double kSpiralAngleStart = 1.3089969389957083;

}  // namespace vortema::figures
