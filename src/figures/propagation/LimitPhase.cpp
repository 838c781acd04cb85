#include "figures/propagation/Phases.hpp"

#include <algorithm>
#include <cmath>

#include "figures/common/SpiralConstants.hpp"
#include "platform/CFormat.hpp"

namespace vortema::figures {

using namespace vortema::engine;
using platform::CFormat;

bool LimitPhaseDrawable(const PropagationParameters& p) {
  return std::isfinite(p.R0) && p.R0 >= 1;
}

namespace {

// Whether a circle of this radius about the working centre has every edge of its box off the
// canvas (with a pixel of margin for the truncation), so that DrawCircle would skip it.
bool BeyondTheCanvas(FigureCanvas& c, double radius) {
  const canvas::Canvas& area = c.Drawing().Canvas();
  const double w = area.CanvasWidth(), h = area.CanvasHeight();
  const double reach = std::max({std::fabs(c.OX), std::fabs(w - c.OX), std::fabs(c.OY),
                                 std::fabs(h - c.OY)});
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
  double Nc = 2;
  double dN = 1;
  double Rn = std::sqrt(2.0) * R0;
  double Rp = R0;
  double r = R0;
  c.OX = c.OX + p.NT;

  StepLoop loop;
  loop.counter = &limitStepCount;
  loop.paceBeforeStep = true;
  loop.stopEndsLoop = false;       // after Stop the phase runs on without waiting
  loop.replayCountsSteps = false;  // a replay draws the whole phase
  loop.counterValue = [&Nc](double) { return Nc; };
  drawing.RunSteps(
      loop,
      [&](double) {
        r = r + dr;
        // With a translation the iterations between two circles draw nothing. Once the coming
        // circle lies wholly off the canvas nothing more can appear, and a tiny N can put it
        // beyond any number of iterations: the spiral goes straight to it, and the phase ends
        // on its report like any other.
        if (p.NT != 0 && BeyondTheCanvas(c, Rn)) r = std::max(r, Rn);
        const double theta = kLimitSpiralStart + (r - R0) / K;
        const double x = std::cos(theta) * r;
        const double y = std::sin(theta) * r;
        if (r < Rn) {
          if (p.NT == 0) {
            c.Pixel({c.OX + x, c.OY - y});
            c.Pixel({c.OX - x, c.OY + y});
            c.Pixel({c.OX + x, c.OY + y});
            c.Pixel({c.OX - x, c.OY - y});
          }
          return c.Continuation();
        }
        const double DR = Rn - Rp;
        const double DE = DR / R0;
        c.Circle(c.Centre(), Rn);
        if (DE < p.TE) c.Circle(c.Centre(), Rn + 1.0);
        if (drawing.Running()) {
          drawing.Log(CFormat("QN= %10.6lf  DR= %10.6lf  DE= %10.6lf", Rn, DR, DE));
          drawing.Log(CFormat("sqrt(N)= %10.6lf  N= %10.6lf", std::sqrt(Nc), Nc));
        }
        Rp = Rn;
        if (DE < p.TE) dN = dN + dN / p.N;
        Nc = Nc + dN;
        Rn = std::sqrt(Nc) * R0;
        c.OX = c.OX + p.NT;
        return c.Continuation();
      },
      1);  // the first iteration runs even when the first circle was not drawn
}

}  // namespace vortema::figures
