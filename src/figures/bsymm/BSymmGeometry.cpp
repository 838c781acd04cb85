#include "figures/bsymm/BSymmGeometry.hpp"

#include <cmath>

#include "figures/common/SpiralConstants.hpp"

namespace vortema::figures::bsymm {

Quantities ComputeQuantities(const BSymm::Parameters& p) {
  Quantities g;
  const double golden = (std::sqrt(5.0) - 1) * 0.5;
  g.s = std::sqrt(1 / golden);
  g.a = p.A * kDegToRad;
  g.t = p.T * kDegToRad;
  g.sec = 1 / std::cos(g.a);
  g.k = std::log(g.sec) / g.a;
  g.B = LimitAngle();
  g.q = (g.B - g.a) / g.B;
  g.m = (p.R0 + p.R0 * g.q) * 0.5;
  g.h = p.R0 - g.m;
  return g;
}

double MeetingAngle(const BSymm::Parameters& p, const Quantities& g) {
  // Positive while the spiral of the chain centres, turned back by x from a full turn, is still
  // beyond the point of the axis seen from the corner at the angle x.
  const auto f = [&](double x) {
    return g.h * g.h * std::pow(g.sec, 2 * (kFullTurn - x) / g.a) -
           p.K * p.K * (1 + std::pow(std::tan(x), 2));
  };
  double lo = 0;
  double hi = kQuarterTurn;
  double fLo = g.h * g.h * std::pow(g.sec, 12.5663706143588 / g.a) -
               p.K * p.K * (1 + std::pow(std::tan(0.0), 2));
  double mid = 0;
  for (int halving = 0; halving < kMaxHalvings; ++halving) {
    mid = (hi + lo) * 0.5;
    const double fM = f(mid);
    const double product = fLo * fM;
    if (product < 0) hi = mid;
    if (product > 0) {
      lo = mid;
      fLo = fM;
    }
    if (std::fabs(hi - lo) < 1e-07 || fM * fLo == 0) break;
  }
  return mid;
}

Meeting ComputeMeeting(const BSymm::Parameters& p, const Quantities& g) {
  Meeting z;
  z.D = MeetingAngle(p, g);
  z.H = p.K * std::tan(z.D);
  if (p.orario == 1) z.H = -z.H;
  z.J = p.K / std::cos(z.D);
  z.R1 = z.J * (1 / g.h) * g.m;
  z.W = z.J * (1 / g.h) * (p.R0 * g.q);
  z.RS = z.R1 + z.J;
  z.u = z.R1 / (kEighthTurn / (1 / std::cos(kEighthTurn) - 1));
  z.LU = z.R1 * 1.035287745;
  return z;
}

}  // namespace vortema::figures::bsymm
