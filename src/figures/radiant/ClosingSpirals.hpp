#pragma once
#include "canvas/Canvas.hpp"
#include "engine/SharedState.hpp"
#include "figures/common/FigureCanvas.hpp"

namespace vortema::figures {

// What every closing pass shares.
struct ClosingSpiral {
  double R0;      // the outer pair starts on the base circle...
  double E;       // ...the inner pair at radius e^E (row 5's value taken as a logarithm)
  double RA;      // the outer pair's limit radius
  double growth;  // what both logarithms of the radius grow by per degree turned
  double ox;      // Origin
  double oy;
  double reach;  // PixelReach
};

// The distance from (ox, oy) beyond which no point sets a pixel of the canvas. PutPixel sets
// (x, y) when its truncations lie within 0..width and 0..height, so a point counts while it lies
// within (-1, width + 1) x (-1, height + 1); this is the distance to that box's farthest corner,
// plus two pixels for the rounding of r cos a, r sin a and of exp.
double PixelReach(const canvas::Canvas& canvas, double ox, double oy);

// One closing pass at elongation e: one degree per step, a logarithmic spiral pair starting on
// the base circle and a point-mirrored pair starting at e^E, four black pixels a step, until the
// outer pair reaches RA.
//
// That written end alone may never come: a radius that cannot grow (R0 = 0, a negative R0 or
// one that is not a number, an angle so small that the growth does not register) or an RA far
// beyond the canvas would keep the pass going for ever or for billions of steps after its last
// pixel. So each pair is spent once its logarithm did not grow in a step (it never will: the
// same amount is added every step) or its radius exceeds `reach` (it only grows, so no later
// pixel of it can land on the canvas); the pass also ends when both pairs are spent. Until then
// every written pixel call is made.
//
// At most `limit` steps are drawn (a replay of the pass a run was stopped in). In a run the pass
// writes each step number into `stepCount`, sleeps 2 ms a step so that the drawing can be
// watched, and ends on Stop or when the program quits: then it returns false.
bool DrawClosingPass(FigureCanvas& c, const ClosingSpiral& s, double e, double limit,
                     engine::Counter* stepCount);

}  // namespace vortema::figures
