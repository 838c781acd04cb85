#include <cmath>

#include "figures/common/SpiralConstants.hpp"
#include "figures/propagation/Phases.hpp"

namespace vortema::figures {

using namespace vortema::engine;

bool PreviewDrawable(const PropagationParameters& p) { return std::isfinite(p.R0) && p.R0 > 0; }

void DrawPreview(FigureCanvas& c, const PropagationParameters& p, const PropagationQuantities& q) {
  const bool equalAngles = p.EqualAngles();
  if (!equalAngles) {
    if (p.RedBase == 1) DrawRedBase(c, c.Centre(), p.R0);
  } else {
    c.Circle(c.Centre(), p.R0);
    c.Circle(c.Centre(), p.R0 - 1.0);
    c.Circle(c.Centre(), p.R0 + 1.0);
  }
  c.Circle(c.At(q.d, p.Er), q.rho);
  if (p.FR > 0) DrawGapCircles(c, q, q.rho, q.d, p.Er, false);

  double l1 = std::log(p.R0);
  double l2 = std::log(q.q * p.R0);
  double a = q.F;  // the outer radius of the step law's previous step (F before the first)
  double lnA = std::log(p.R0);
  const bool inner = q.q > 1e-6 && p.W < 3;

  StepLoop loop;
  loop.paced = false;  // no pacing, no counter: drawn at once, run and replay alike
  loop.stopEndsLoop = false;
  loop.replayCountsSteps = false;
  c.Drawing().RunSteps(
      loop,
      [&](double n) {
        const double m = n + 1;
        if (!equalAngles) {
          c.OX = c.OX + p.NT;
        } else {
          c.OX = c.OX + (a / p.R0) * p.NT;
          lnA = lnA + q.tau * q.k;
          a = std::exp(lnA);
        }
        const double omega = m * kDegToRad + p.Er;
        l1 = l1 + q.k * kDegToRad;
        l2 = l2 + q.k * kDegToRad;
        const int outerDrawn = c.Pixel(c.At(std::exp(l1), omega));
        if (inner) {
          const double r2 = std::exp(l2);
          c.Pixel(c.At(-r2, omega));
          // An inner spiral of radius 0 (q R0 below the smallest double) never grows: it would
          // hold the preview on the canvas for ever. The outer spiral alone ends it then.
          if (!(r2 > 0)) return outerDrawn;
        }
        return c.Continuation();
      },
      c.Continuation());
}

}  // namespace vortema::figures
