/*
 * Draws four spirals of circles about Origin, one quarter turn apart, each step turning them by T
 * and widening them by a fixed factor. Accept validates A and T before any run. Draw sets up the
 * first circles from R0 and passes one step body to RunSteps, which feeds it the step number.
 */
#include "figures/tetraspirale/Tetraspirale.hpp"

#include <cmath>

#include "engine/Drawing.hpp"
#include "figures/common/SpiralConstants.hpp"

namespace vortema::figures {

using namespace vortema::engine;

const FigureDescription& Tetraspirale::Description() const {
  static const FigureDescription description{
      11, 11, {"R0 : Raggio Base", "A  : 0 < A <= 51.827292", "T  : Distanza ang. onde"}};
  return description;
}

std::optional<std::string> Tetraspirale::Accept(const EntryValues& values) {
  accepted_ = Parameters{values.Row(1), values.Row(2), values.Row(3), values.orario};
  // Written as negated "inside" tests so that a value that is not a number is rejected too.
  if (!(accepted_.A > 0 && accepted_.A <= kLimitAngleDegrees)) {
    return "il valore A deve essere compreso tra\n0.0 e 51.827292";
  }
  if (!(accepted_.T > 0)) return "il valore T deve essere maggiore di 0.0";
  return std::nullopt;
}

void Tetraspirale::Draw(Drawing& drawing) {
  const Parameters p = accepted_;
  const double a = p.A * kDegToRad;
  const double t = p.T * kDegToRad;
  // k is how much log of the reach grows per radian turned.
  const double k = std::log(1 / std::cos(a)) / a;
  const double m = LimitAngle();
  const double q = (m - a) / m;
  double L = std::log(p.R0);
  // A circle's outer reach d + r equals R0. At a = m, q is 0 and r = d = R0/2, so the circles pass
  // through Origin; as a nears 0, r nears R0 and d nears 0.
  double r = (q * p.R0 + p.R0) * 0.5;
  double d = p.R0 - r;
  double theta = 0;
  const double ox = drawing.OriginX();
  const double oy = drawing.OriginY();
  // Anticlockwise is the mirror image in the horizontal line through Origin.
  const double s = p.orario ? 1.0 : -1.0;

  drawing.Log(" Tetraspirale");
  if (drawing.StopRequested()) return;

  StepLoop loop;
  loop.counter = &StepCount;
  drawing.RunSteps(loop, [&](double n) {
    const double c = std::cos(theta);
    const double sn = std::sin(theta);
    drawing.Circle(ox - d * c, oy - s * (d * sn), r);
    drawing.Circle(ox - d * sn, oy + s * (d * c), r);
    drawing.Circle(ox + d * c, oy + s * (d * sn), r);
    // The fourth circle's result is what the step hands back to RunSteps.
    const int continuation = drawing.Circle(ox + d * sn, oy - s * (d * c), r);

    // The values for step n + 1 are set at the end of step n, so the first step draws at theta 0
    // with reach R0, and each later reach is R0·exp(k·t·n).
    const double next = n + 1;
    theta = t * next;
    L = L + k * t;
    const double a1 = std::exp(L);
    r = (q * a1 + a1) * 0.5;
    d = a1 - r;
    drawing.LogFormat("TT: %10.6lf  A1: %10.6lf", theta * kRadToDeg, a1);
    return continuation;
  });
}

}  // namespace vortema::figures
