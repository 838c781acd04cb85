#pragma once
#include "engine/Drawing.hpp"

namespace vortema::figures {

// One stage's step counter, as a run publishes it and a replay follows it.
//
// A stage paces each of its steps with a value one above its previous one, and the counter holds
// the value of the stage's latest pacing (Indietro lowers it by one). A replay takes a step only
// when the run has paced it, and starts a stage, or starts it anew, only when the counter has
// moved beyond the value the stage had published before that start. So a replay ends exactly
// where the run stands, also while two or three stages take their steps in turn; every replay
// loop is bounded by the counters, whatever the figure computes.
class StageCount {
 public:
  StageCount(engine::Drawing& drawing, engine::Counter& counter, double start)
      : drawing_(drawing), counter_(counter), published_(start) {}

  // Whether the step that will be paced with `value` is drawn: in a run while Stop is not
  // pressed, in a replay when the run has paced it.
  bool MayStep(double value) const { return drawing_.MayGoOn(counter_, value - 1); }
  // Whether the stage may start (anew): in a replay, when the run has paced the stage beyond
  // what it had published before this start.
  bool MayStart() const { return drawing_.MayGoOn(counter_, published_); }

  // Publishes `value` and paces (run mode); true when Stop ends the run here. A replay only
  // follows the value.
  bool Pace(double value) {
    published_ = value;
    return drawing_.PaceStep(counter_, value);
  }
  double Published() const { return published_; }

 private:
  engine::Drawing& drawing_;
  engine::Counter& counter_;
  double published_;
};

// What a paced step came to.
enum class StepOutcome {
  Drawn,     // its last circle or pixel fell on the canvas
  NotDrawn,  // it drew nothing
  End,       // Stop (run), or a step the run has not reached (replay): the drawing ends here
};

}  // namespace vortema::figures
