#pragma once
#include <functional>

#include "figures/common/FigureCanvas.hpp"
#include "figures/composition/CircleSpiral.hpp"
#include "figures/composition/CompositionState.hpp"
#include "figures/composition/StageCount.hpp"

namespace vortema::figures {

// "Eccentrica - Eccentrica": the first spiral, the second data entry, the two mirrored spirals
// and their daughter.
void DrawEccentric(FigureCanvas& canvas, const CompositionParameters& p, CompositionState& state);

// "Eccentrica - Concentrica": the spiral, its rings of equal area and the third construction.
void DrawConcentric(FigureCanvas& canvas, const CompositionParameters& p, CompositionState& state);

// The second data entry, in the middle of the first mode's drawing (run mode only): asks for H4
// between 0 and AC. On acceptance row 4 is saved, the canvas is cleared (the other figures are
// replayed, this one is left out) and `publish(H4)` writes the figure's state as paint replays
// will read it. False when the run ends here: Stop switches the figure off, as at the first data
// entry; quitting just returns.
bool AskSecondSource(engine::Drawing& drawing, double AC, double UO,
                     const std::function<void(double H4)>& publish);

// The two mirrored spirals of the first mode's second stage, taken a step at a time. Their
// daughter takes their steps in turn with its own when they keep growing (W = 1).
class TwoSources {
 public:
  TwoSources(FigureCanvas& canvas, const CompositionParameters& p, engine::Counter& stage2Count,
             const CircleSpiral& one, const CircleSpiral& two);

  // Step i + 1 of both spirals (drawn flag from the second), paced with Stage2Count = i + 1;
  // grey once both have turned a full turn, when the parents keep growing.
  StepOutcome Step();
  // Both spirals have turned a full turn (or their angles are not numbers).
  bool TurnComplete() const;

  const CircleSpiral& SpiralOne() const { return one_; }
  const CircleSpiral& SpiralTwo() const { return two_; }
  const SpiralCircle& LastOne() const { return last1_; }
  const SpiralCircle& LastTwo() const { return last2_; }

 private:
  FigureCanvas& c_;
  bool continuous_;
  StageCount count_;
  CircleSpiral one_;
  CircleSpiral two_;
  SpiralCircle last1_;
  SpiralCircle last2_;
  double i_ = 0;
};

// The daughter of the two spirals (stage 3 of the first mode), started anew whenever an
// interleaved step of the parents draws nothing. E3 and F3 are the parents' base diameters.
void DrawDaughter(FigureCanvas& canvas, const CompositionParameters& p, TwoSources& parents,
                  engine::Counter& stage3Count, double E3, double F3);

// The three lines that compare two parents of diameters E3 and F3.
void LogParentShares(engine::Drawing& drawing, double E3, double F3);

// The vertical line through x across the canvas.
inline void VerticalLine(FigureCanvas& canvas, double x) {
  canvas.Line(x, 0, x, static_cast<double>(canvas.Drawing().Canvas().CanvasHeight()));
}

// The daughter is a set of rings at and below this opening angle, degrees.
inline constexpr double kRingDaughterAngle = 1.12075101;

// The direction in which the ring daughter's arms start, radians: along the horizontal through
// the daughter's centre, where the sources lie.
inline constexpr double kArmStart = 0.0;

}  // namespace vortema::figures
