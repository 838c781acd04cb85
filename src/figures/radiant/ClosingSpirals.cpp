/*
 * Finds how far from an origin a point can still set a canvas pixel, and draws one closing pass:
 * each step turns two logarithmic spiral pairs by one degree and plots four pixels, until Stop,
 * the step limit, the outer pair reaching RA, or both pairs spent.
 */
#include "figures/radiant/ClosingSpirals.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Drawing.hpp"
#include "figures/common/SpiralConstants.hpp"

namespace vortema::figures {

double PixelReach(const canvas::Canvas& canvas, double ox, double oy) {
  const double w = canvas.CanvasWidth();
  const double h = canvas.CanvasHeight();
  // Distances from the origin to the far sides of the box from -1 to width + 1; e.g. width 640, ox
  // 100 gives max(101, 541) = 541.
  const double dx = std::max(std::fabs(ox + 1), std::fabs(w + 1 - ox));
  const double dy = std::max(std::fabs(oy + 1), std::fabs(h + 1 - oy));
  return std::hypot(dx, dy) + 2;
}

bool DrawClosingPass(FigureCanvas& c, const ClosingSpiral& s, double e, double limit,
                     engine::Counter* stepCount) {
  engine::Drawing& drawing = c.Drawing();
  double La = std::log(s.R0);
  double Lb = s.E;
  double m = 0;
  for (;;) {
    if (drawing.StopRequested()) return false;
    // Tested before a step is counted, so a limit of 0 draws nothing and returns true.
    if (!(m < limit)) return true;
    m = m + 1;
    const double alpha1 = m * kDegToRad + e * kDegToRad;
    const double alpha2 = m * kDegToRad + (360.0 - e) * kDegToRad;
    const double nextLa = La + s.growth;
    const double nextLb = Lb + s.growth;
    const double ra = std::exp(nextLa);
    const double rb = std::exp(nextLb);
    c.Pixel(s.ox + ra * std::cos(alpha1), s.oy + ra * std::sin(alpha1));
    c.Pixel(s.ox - rb * std::cos(alpha1), s.oy - rb * std::sin(alpha1));
    c.Pixel(s.ox + ra * std::cos(alpha2), s.oy - ra * std::sin(alpha2));
    c.Pixel(s.ox - rb * std::cos(alpha2), s.oy + rb * std::sin(alpha2));
    if (drawing.Running()) {
      stepCount->store(m);
      drawing.Sleep(2);
    }
    if (!(ra < s.RA)) return true;
    // Comparing logarithms catches a growth too small to change the double, which would otherwise
    // never end the pass.
    const bool outerSpent = !(nextLa > La) || ra > s.reach;
    const bool innerSpent = !(nextLb > Lb) || rb > s.reach;
    if (outerSpent && innerSpent) return true;
    La = nextLa;
    Lb = nextLb;
  }
}

}  // namespace vortema::figures
