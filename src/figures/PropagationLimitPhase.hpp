#pragma once
#include "figures/PropagationCanvas.hpp"
#include "figures/PropagationState.hpp"

namespace vortema::figures {

// The base angle (degrees) at or below which a drawing begins with the limit phase.
inline constexpr double kLimitPhaseAngle = 1.1207510100001;

// Whether the limit phase can be drawn for these values. Its spiral advances about 0.0092 R0
// pixels per iteration and its circles have radii sqrt(N) R0: a base radius below one pixel (or
// not a number) would take from hundreds of thousands of iterations to forever before anything
// left the canvas, and its circles would be points at the centre. Such a phase is skipped.
bool LimitPhaseDrawable(const PropagationParameters& p);

// The limit phase: concentric circles of radius sqrt(N) R0 with an Archimedean pixel spiral
// between them. In run mode every iteration is paced with LimitStepCount following the circle
// index; Stop is not looked at (the phase runs to its end). A replay draws it whole.
void DrawLimitPhase(PropagationCanvas& canvas, const PropagationParameters& p,
                    engine::Counter& limitStepCount);

// The direction of the spiral's first point, radians: to the right of the centre.
inline constexpr double kLimitSpiralStart = 0.0;

}  // namespace vortema::figures
