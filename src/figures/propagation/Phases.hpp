#pragma once
#include "figures/common/FigureCanvas.hpp"
#include "figures/propagation/PropagationState.hpp"
#include "figures/propagation/Quantities.hpp"

namespace vortema::figures {

// The red base circles of radii r and r - 1, with a pen of their own.
inline void DrawRedBase(FigureCanvas& c, Point centre, double r) {
  c.WithPen(platform::kRed, [&] {
    c.Circle(centre, r);
    c.Circle(centre, r - 1.0);
  });
}

// The main phase: step 0 at once, then steps 1, 2, ... paced (run) or up to StepCount (replay),
// until Stop or until a step's last circle is judged off the canvas.
void DrawMainPhase(FigureCanvas& canvas, const PropagationParameters& p,
                   const PropagationQuantities& q, const PropagationVariant& variant,
                   engine::Counter& stepCount);

// The two gap circles inside the circle of radius rho at offset d in direction phi; with
// `polar`, their centres are kept on the horizontal line of the working centre.
void DrawGapCircles(FigureCanvas& canvas, const PropagationQuantities& q, double rho, double d,
                    double phi, bool polar);

// ---- The spiral preview ----

// Whether the preview can be drawn: its spirals start at R0 and grow by a fixed factor per
// degree, so they leave any canvas unless R0 is 0 (or not a number), where they would stay at
// the centre for ever. Such a preview is skipped.
bool PreviewDrawable(const PropagationParameters& p);

// The spiral preview: the base circle, the step-0 circles, then the outer and inner logarithmic
// spirals traced pixel by pixel, at once in both modes, until an iteration's last pixel falls
// off the canvas.
void DrawPreview(FigureCanvas& canvas, const PropagationParameters& p,
                 const PropagationQuantities& q);

// ---- The limit phase ----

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
void DrawLimitPhase(FigureCanvas& canvas, const PropagationParameters& p,
                    engine::Counter& limitStepCount);

// The longest walk of blank iterations to the next circle that the limit phase takes step by
// step when that circle lies off the canvas (about two minutes of steps at Delay 0 in the window).
inline constexpr double kLongestBlankWalk = 100000;

// The direction of the spiral's first point, radians: to the right of the centre.
inline constexpr double kLimitSpiralStart = 0.0;

}  // namespace vortema::figures
