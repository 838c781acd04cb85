#include "figures/bsymm/BSymm.hpp"

#include <cmath>

#include "engine/Drawing.hpp"
#include "figures/bsymm/BSymmGeometry.hpp"
#include "figures/common/FigureCanvas.hpp"
#include "figures/common/RingWalk.hpp"
#include "figures/common/SpiralConstants.hpp"

namespace vortema::figures {

using namespace vortema::engine;
using bsymm::Meeting;
using bsymm::Quantities;

const FigureDescription& BSymm::Description() const {
  static const FigureDescription description{
      12,
      12,
      {"K  : Triangolo", "T  : angolo costante", "A  : angolo costruttivo", "R0 : Raggio Base",
       "KE : Distanza Critica", nullptr, "N : Rid.Lu."}};
  return description;
}

std::optional<std::string> BSymm::Accept(const EntryValues& values) {
  accepted_ = Parameters{values.Row(1), values.Row(2), values.Row(3), values.Row(4),
                         values.Row(5), values.Row(7), values.orario};
  // Written as negated "inside" tests so that a value that is not a number is refused too.
  if (!(accepted_.T > 0)) return "il valore T deve essere maggiore di 0.0";
  if (!(accepted_.A > 0 && accepted_.A <= kLimitAngleDegrees)) {
    return "il valore A deve essere compreso tra\n0.0 e 51.827292";
  }
  if (!(accepted_.N > 0)) return "il valore N deve essere maggiore di 0.0";
  return std::nullopt;
}

namespace {

// One drawing of the figure about the Origin of its moment.
class Construction {
 public:
  Construction(Drawing& drawing, const BSymm::Parameters& p)
      : c_(drawing, p.orario),
        p_(p),
        g_(bsymm::ComputeQuantities(p)),
        X0_(drawing.OriginX()),
        Y0_(drawing.OriginY()),
        xL_(X0_ - p.K),
        xR_(X0_ + p.K) {}

  // The triangle, apex above the base for " Orario", and the circles at its base corners.
  void Triangle() {
    const double yA = p_.orario == 1 ? Y0_ - p_.K * g_.s : Y0_ + p_.K * g_.s;
    c_.Line(xL_, Y0_, xR_, Y0_);
    c_.Line(xL_, Y0_, X0_, yA);
    c_.Line(xR_, Y0_, X0_, yA);
    c_.Circle(xL_ + g_.h, Y0_, g_.m);
    c_.Circle(xR_ - g_.h, Y0_, g_.m);
  }

  // The two chains, one mirrored circle pair a step, until the right circle is not drawn or the
  // left one's centre has reached the axis.
  void Chains(Counter& chainSteps) {
    double L = std::log(p_.R0);
    StepLoop loop;
    loop.counter = &chainSteps;
    loop.firstStepAlways = true;  // a replay of a step count of 0 still shows the first pair
    c_.Drawing().RunSteps(loop, [&](double drawn) {
      const double n = drawn + 1;
      const double theta = g_.t * n;
      L = L + g_.k * g_.t;
      const double r = std::exp(L);
      const double rho = (g_.q * r + r) * 0.5;
      const double d = r - rho;
      const double y = p_.orario == 1 ? Y0_ - d * std::sin(theta) : Y0_ + d * std::sin(theta);
      const double leftX = xL_ + d * std::cos(theta);
      c_.Circle(leftX, y, rho);
      const int rightDrawn = c_.Circle(xR_ - d * std::cos(theta), y, rho);
      return rightDrawn != 0 && leftX < X0_ ? 1 : 0;
    });
  }

  Meeting MeetingPoint() {
    const Meeting z = bsymm::ComputeMeeting(p_, g_);
    Drawing& drawing = c_.Drawing();
    drawing.LogFormat(" D: %10.6lf   H: %10.6lf   J: %10.6lf", z.D * kRadToDeg, z.H, z.J);
    drawing.LogFormat("R1: %10.6lf   W: %10.6lf  RS: %10.6lf", z.R1, z.W, z.RS);
    drawing.LogFormat("LU/R1: %10.6lf   LU: %10.6lf", z.LU / z.R1, z.LU);
    return z;
  }

  // The ring R1 about the meeting point, then the ring walk: a pixel spiral mirrored about the
  // axis, and rings of radius R1 sqrt(n), until a step draws nothing.
  void Rings(const Meeting& z, Counter& ringSteps) {
    Drawing& drawing = c_.Drawing();
    // A replay shows the rings once the run has taken a step of them.
    if (drawing.Running() ? drawing.Cancelled() : !(ringSteps.load() > 0)) return;
    const double zy = Y0_ - z.H;
    // The spiral's pixel pair at radius rho; whether the second was drawn.
    const auto pixels = [&](double rho) {
      const double phi = rho * (1 / z.u);
      const double px = rho * std::cos(phi);
      double py = rho * std::sin(phi);
      if (p_.orario == 1) py = -py;
      c_.Pixel(X0_ + px, zy + py);
      return c_.Pixel(X0_ - px, zy + py);
    };
    c_.Circle(X0_, zy, z.R1);
    pixels(z.R1);

    RingWalk walk(z.R1, z.u, p_.KE, p_.N);
    StepLoop loop;
    loop.counter = &ringSteps;
    loop.firstStepAlways = true;  // taken also when a Stop has ended the chains
    drawing.RunSteps(loop, [&](double) {
      const RingWalk::Step step = walk.Advance();
      if (!step.ring) return pixels(step.radius);
      int drawn = c_.Circle(X0_, zy, step.radius);
      drawing.LogFormat("QN: %10.6lf   DR: %10.6lf   DE: %10.6lf", step.radius, step.DR, step.DE);
      drawing.LogFormat("sqrt(N):%10.6lf   N:%10.6lf", std::sqrt(step.index), step.index);
      if (step.doubled) drawn = c_.Circle(X0_, zy, step.radius + 1);
      return drawn;
    });
  }

 private:
  FigureCanvas c_;
  const BSymm::Parameters& p_;
  const Quantities g_;
  const double X0_;
  const double Y0_;
  const double xL_;
  const double xR_;
};

}  // namespace

void BSymm::Draw(Drawing& drawing) {
  const Parameters p = accepted_;
  Construction figure(drawing, p);
  figure.Triangle();
  // A Stop ends the chains only: the meeting point is still logged and the rings take a step.
  figure.Chains(ChainSteps);
  const Meeting z = figure.MeetingPoint();
  figure.Rings(z, RingSteps);
}

}  // namespace vortema::figures
