// The daughter of the first mode's two spirals: rings with spiral arms when the two base
// diameters are nearly equal, else a third spiral. With W = 1 the parents take a step in turn
// with it, and when such a step of theirs draws nothing the daughter starts anew from them.
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "figures/common/RingWalk.hpp"
#include "figures/common/SpiralConstants.hpp"
#include "figures/composition/Modes.hpp"

namespace vortema::figures {

using namespace vortema::engine;

namespace {

// Where a daughter starts, from the parents' last circles.
struct DaughterPlace {
  double xc = 0;    // its centre, on the horizontal through Origin
  double q = 0;     // its radius
  double ang3 = 0;  // its opening angle, radians
  bool ring = false;
  bool smaller = false;  // E3 < F3
};

// The divisor of the ring index step's growth. A zero divisor (the row's default) leaves the
// step as it is: the doubled rings then keep their spacing instead of growing without bound.
double RingDivisor(double D12) { return D12 == 0 ? std::numeric_limits<double>::infinity() : D12; }

// Rings of radius q sqrt(N) about the daughter's centre, with two (four when clockwise) arms of
// an Archimedean spiral traced one degree a step between them.
class RingDaughter {
 public:
  RingDaughter(FigureCanvas& c, const CompositionParameters& p, const DaughterPlace& at)
      : c_(c),
        xc_(at.xc),
        q_(at.q),
        u_(at.q * (1 / std::cos(45 * kDegToRad) - 1) / (45 * kDegToRad)),
        fourArms_(p.orario != 0),
        walk_(at.q, u_, p.KE, RingDivisor(p.D12)) {
    c_.Circle(xc_, c_.Drawing().OriginY(), q_);
  }

  void Step() {
    const double oy = c_.Drawing().OriginY();
    const RingWalk::Step s = walk_.Advance();
    if (!s.ring) {
      const double rho = s.radius;
      const double phi = (rho - q_) / u_ + kArmStart;
      const double x = rho * std::cos(phi);
      const double y = rho * std::sin(phi);
      c_.Pixel(xc_ + x, oy - y);
      c_.Pixel(xc_ - x, oy + y);
      if (fourArms_) {
        c_.Pixel(xc_ + x, oy + y);
        c_.Pixel(xc_ - x, oy - y);
      }
      return;
    }
    c_.Circle(xc_, oy, s.radius);
    if (s.doubled) c_.Circle(xc_, oy, s.radius + 1.0);
    Drawing& d = c_.Drawing();
    if (d.Running()) {
      d.LogFormat("QN= %10.6lf  DR= %10.6lf  DE= %10.6lf", s.radius, s.DR, s.DE);
      d.LogFormat("sqrt(N)= %10.6lf  N= %10.6lf", std::sqrt(s.index), s.index);
    }
  }

  // With W = 1 the parents take a step after every fifth step of the rings.
  static bool ParentsFollow(std::int64_t steps) { return steps % 5 == 0; }

 private:
  FigureCanvas& c_;
  double xc_;
  double q_;
  double u_;  // the arms' growth per radian
  bool fourArms_;
  RingWalk walk_;
};

// A third spiral of eccentric circles from the daughter's centre.
class SpiralDaughter {
 public:
  SpiralDaughter(FigureCanvas& c, const CompositionParameters& p, const DaughterPlace& at,
                 double Amax, bool atMostF3)
      : c_(c),
        kd_((Amax - at.ang3) / Amax),
        spiral_(at.xc, c.Drawing().OriginY(), at.q, at.ang3, kd_,
                atMostF3 && p.orario != 0 ? -1 : 1, 1) {
    const SpiralCircle base = spiral_.Base();
    c_.Circle(base.centre, base.radius);
    const double q = at.q;
    c_.Drawing().LogFormat("R0= %10.6lf  A2= %10.6lf  A3= %10.6lf", q, kd_ * q, q + kd_ * q);
  }

  void Step() {
    n_ = n_ + 1;
    const SpiralCircle s = spiral_.Step(n_);
    c_.Circle(s.centre, s.radius);
    const double rho = s.rho;
    c_.Drawing().LogFormat("A1= %10.6lf  A2= %10.6lf  A3= %10.6lf", rho, kd_ * rho,
                           rho + kd_ * rho);
  }

  // With W = 1 the parents take a step after every step of the spiral.
  static bool ParentsFollow(std::int64_t) { return true; }

 private:
  FigureCanvas& c_;
  double kd_;
  CircleSpiral spiral_;
  double n_ = 0;
};

using Daughter = std::variant<RingDaughter, SpiralDaughter>;

// The start of a daughter: its three lines, its place beside the parent circle, the marker line
// and its first circle.
Daughter StartDaughter(FigureCanvas& c, const CompositionParameters& p, const TwoSources& parents,
                       double E3, double F3) {
  Drawing& d = c.Drawing();
  const double Amax = LimitAngle();
  LogParentShares(d, E3, F3);
  const SpiralCircle& one = parents.LastOne();
  const SpiralCircle& two = parents.LastTwo();
  // The parent is the last circle of the spiral that has turned less.
  const SpiralCircle& parent = one.theta > two.theta ? two : one;
  const double P = parent.centre.x;
  const double PR = parent.radius;
  const double S = E3 + F3;

  DaughterPlace at;
  at.smaller = E3 < F3;
  at.q = at.smaller ? PR * 2 * F3 / S : PR * 2 * E3 / S;
  VerticalLine(c, at.smaller ? P + (at.q - PR) : P - (at.q - PR));
  const double sigma = p.orario == 0 ? -1.0 : 1.0;
  at.xc = at.smaller ? P + sigma * (at.q - PR) : P - (at.q - PR);
  const double lo = at.smaller ? E3 : F3;
  const double hi = at.smaller ? F3 : E3;
  at.ang3 = (1 - lo / hi) * Amax;
  if (at.ang3 * kRadToDeg <= kRingDaughterAngle)
    return Daughter(std::in_place_type<RingDaughter>, c, p, at);
  return Daughter(std::in_place_type<SpiralDaughter>, c, p, at, Amax, E3 <= F3);
}

}  // namespace

void DrawDaughter(FigureCanvas& c, const CompositionParameters& p, TwoSources& parents,
                  Counter& stage3Count, double E3, double F3) {
  StageCount count(c.Drawing(), stage3Count, 0);
  // Stage3Count counts the daughter's steps over all its starts, so that it only grows and a
  // replay can follow it through every new start.
  double s = 0;
  for (;;) {
    if (!count.MayStart()) return;
    Daughter daughter = StartDaughter(c, p, parents, E3, F3);
    std::int64_t steps = 0;  // steps of this start
    for (;;) {
      if (!count.MayStep(s + 1)) return;
      std::visit([](auto& walk) { walk.Step(); }, daughter);
      steps = steps + 1;
      s = s + 1;
      if (count.Pace(s)) return;
      const bool drew = c.Drawn() != 0;
      const bool parentsFollow =
          std::visit([&](auto& walk) { return walk.ParentsFollow(steps); }, daughter);
      if (p.Continuous() && drew && parentsFollow) {
        const StepOutcome parentStep = parents.Step();
        if (parentStep == StepOutcome::End) return;
        // A parents' step that draws nothing ends their stage again: a new daughter.
        if (parentStep == StepOutcome::NotDrawn) break;
        continue;
      }
      if (!drew) return;
    }
  }
}

}  // namespace vortema::figures
