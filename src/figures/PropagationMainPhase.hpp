#pragma once
#include "figures/PropagationCanvas.hpp"
#include "figures/PropagationQuantities.hpp"
#include "figures/PropagationState.hpp"
#include "figures/PropagationVariant.hpp"

namespace vortema::figures {

// The main phase: step 0 at once, then steps 1, 2, ... paced (run) or up to StepCount (replay),
// until Stop or until a step's last circle is judged off the canvas.
void DrawMainPhase(PropagationCanvas& canvas, const PropagationParameters& p,
                   const PropagationQuantities& q, const PropagationVariant& variant,
                   engine::Counter& stepCount);

// The two gap circles inside the circle of radius rho at offset d in direction phi; with
// `polar`, their centres are kept on the horizontal line of the working centre.
void DrawGapCircles(PropagationCanvas& canvas, const PropagationQuantities& q, double rho,
                    double d, double phi, bool polar);

}  // namespace vortema::figures
