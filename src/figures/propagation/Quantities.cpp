#include "figures/propagation/Quantities.hpp"

#include <cmath>

#include "figures/common/SpiralConstants.hpp"

namespace vortema::figures {

using namespace vortema::engine;

namespace {

// The iteration converges in a handful of corrections for every admissible ratio; the bound
// only guarantees an end should a value that is not a number ever reach it.
constexpr int kNewtonLimit = 200;

}  // namespace

double BaseAngleDegrees(double AA) { return (1 - AA) * LimitAngle() * kRadToDeg; }

double SpiralAngle(double Ar, int* iterations) {
  const double F = 1 / std::cos(Ar);
  const double k = std::log(F) * (1 / Ar);
  double t = kSpiralAngleStart;
  double delta = 0;
  int count = 0;
  for (;;) {
    t = t + delta;
    const double g = std::pow(F, kHalfTurn / (2 * Ar) - t / Ar);
    const double f = (std::cos(t) - k * std::sin(t)) * g;
    delta = f / ((k * std::cos(t) + std::sin(t)) * g + f * k);
    ++count;
    if (std::fabs(delta) <= 1e-6) break;
    if (!std::isfinite(delta) || count >= kNewtonLimit) break;
  }
  if (iterations) *iterations = count;
  return t;
}

PropagationQuantities ComputeQuantities(const PropagationParameters& p) {
  PropagationQuantities q;
  const double u = (std::sqrt(5.0) - 1) * 0.5;
  q.B0 = kQuarterTurn - std::atan(u / std::sqrt(1 - u * u));
  q.A = (1 - p.AA) * q.B0 * kRadToDeg;
  q.Ar = q.A * kDegToRad;
  q.k = std::log(1 / std::cos(q.Ar)) * (1 / q.Ar);
  q.t = SpiralAngle(q.Ar);
  q.q = (q.B0 - q.Ar) / q.B0;
  q.F = 1 / std::cos(q.Ar);
  // Equal arcs with common chords have always shown the starting value of the iteration.
  q.Z = (!p.EqualAngles() && p.W == 2) ? kSpiralAngleStart * kRadToDeg : q.t * kRadToDeg;

  const double A1 = p.R0;
  q.A2 = q.q * p.R0;
  q.A3 = A1 + q.A2;
  q.rho = q.A3 * 0.5;
  q.d = A1 - q.rho;

  if (p.VS == 0) {
    q.v = (1 - std::cos(q.Ar)) * p.R0 / std::cos(q.Ar);
  } else {
    q.v = std::cos(q.t) * ((1 - q.q) * 1.63182413 + 1) * q.rho;
  }
  q.tau = p.TE * kDegToRad;

  q.V0 = kSphereVolume * (q.rho * q.rho * q.rho);
  q.G1 = q.V0 - p.FR * q.V0;
  q.G2 = q.G1 * q.q;
  return q;
}

}  // namespace vortema::figures
