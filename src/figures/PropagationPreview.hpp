#pragma once
#include "figures/PropagationCanvas.hpp"
#include "figures/PropagationQuantities.hpp"
#include "figures/PropagationState.hpp"

namespace vortema::figures {

// Whether the preview can be drawn: its spirals start at R0 and grow by a fixed factor per
// degree, so they leave any canvas unless R0 is 0 (or not a number), where they would stay at
// the centre for ever. Such a preview is skipped.
bool PreviewDrawable(const PropagationParameters& p);

// The spiral preview: the base circle, the step-0 circles, then the outer and inner logarithmic
// spirals traced pixel by pixel, at once in both modes, until an iteration's last pixel falls
// off the canvas.
void DrawPreview(PropagationCanvas& canvas, const PropagationParameters& p,
                 const PropagationQuantities& q);

}  // namespace vortema::figures
