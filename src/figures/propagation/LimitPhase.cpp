#include <algorithm>
#include <cmath>

#include "figures/common/RingWalk.hpp"
#include "figures/common/SpiralConstants.hpp"
#include "figures/propagation/Phases.hpp"

namespace vortema::figures {

using namespace vortema::engine;

bool LimitPhaseDrawable(const PropagationParameters& p) { return std::isfinite(p.R0) && p.R0 >= 1; }

namespace {

// Whether a circle of this radius about the working centre has every edge of its box off the
// canvas (with a pixel of margin for the truncation), so that DrawCircle would skip it.
bool BeyondTheCanvas(FigureCanvas& c, double radius) {
  const canvas::Canvas& area = c.Drawing().Canvas();
  const double w = area.CanvasWidth(), h = area.CanvasHeight();
  const double reach =
      std::max({std::fabs(c.OX), std::fabs(w - c.OX), std::fabs(c.OY), std::fabs(h - c.OY)});
  return radius > reach + 2;
}

}  // namespace

void DrawLimitPhase(FigureCanvas& c, const PropagationParameters& p,
                    engine::Counter& limitStepCount) {
  Drawing& drawing = c.Drawing();
  const double R0 = p.R0;
  const double K = R0 / (kEighthTurn / (1 / std::cos(kEighthTurn) - 1));
  const double dr = K * kDegToRad;  // the spiral turns one degree per iteration

  c.Circle(c.Centre(), R0);
  RingWalk walk(R0, K, p.TE, p.N);
  c.OX = c.OX + p.NT;

  StepLoop loop;
  loop.counter = &limitStepCount;
  loop.paceBeforeStep = true;
  loop.stopEndsLoop = false;       // after Stop the phase runs on without waiting
  loop.replayCountsSteps = false;  // a replay draws the whole phase
  loop.counterValue = [&walk](double) { return walk.NextIndex(); };
  drawing.RunSteps(
      loop,
      [&](double) {
        // With a translation the iterations between two circles draw nothing. A tiny N can put
        // the next circle beyond any number of them; once it lies wholly off the canvas nothing
        // more can appear, so a walk that long goes straight to it, and the phase ends on its
        // report like any other. Shorter walks are taken step by step, each paced as written.
        const double ahead = walk.NextRing();
        const bool skip = p.NT != 0 && (ahead - walk.SpiralRadius()) / dr > kLongestBlankWalk &&
                          BeyondTheCanvas(c, ahead);
        const RingWalk::Step step = walk.Advance(skip);
        if (!step.ring) {
          const double theta = kLimitSpiralStart + (step.radius - R0) / K;
          const double x = std::cos(theta) * step.radius;
          const double y = std::sin(theta) * step.radius;
          if (p.NT == 0) {
            c.Pixel({c.OX + x, c.OY - y});
            c.Pixel({c.OX - x, c.OY + y});
            c.Pixel({c.OX + x, c.OY + y});
            c.Pixel({c.OX - x, c.OY - y});
          }
          return c.Continuation();
        }
        c.Circle(c.Centre(), step.radius);
        if (step.doubled) c.Circle(c.Centre(), step.radius + 1.0);
        drawing.LogFormat("QN= %10.6lf  DR= %10.6lf  DE= %10.6lf", step.radius, step.DR, step.DE);
        drawing.LogFormat("sqrt(N)= %10.6lf  N= %10.6lf", std::sqrt(step.index), step.index);
        c.OX = c.OX + p.NT;
        return c.Continuation();
      },
      1);  // the first iteration runs even when the first circle was not drawn
}

}  // namespace vortema::figures
