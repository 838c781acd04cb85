#pragma once
#include "engine/SharedState.hpp"

namespace vortema::figures {

// The accepted values of the section "Composiz", as every drawing of the figure reads them.
// Written only when a run's first data entry is accepted.
struct CompositionParameters {
  double A = 0;    // construction angle of the first mode, degrees, 0 < A < 51.82729237
  double R0 = 0;   // base diameter (first mode) or radius (second): row 7 when NN > 0, else row 2
  double KE = 0;   // ring daughter: spacing below which a ring is doubled
  double NN = 0;   // 0: "Eccentrica - Eccentrica"; else "Eccentrica - Concentrica" with NN rings
  double AA = 0;   // second mode: ratio of the near to the far reach of the circles
  double W = 0;    // 1: the parents keep growing, in grey, while the daughter grows
  double D12 = 0;  // ring daughter: divisor of the growth of the ring index step
  int orario = 1;  // 1 clockwise, 0 anticlockwise

  bool Concentric() const { return NN != 0; }  // a value that is not a number counts as not 0
  bool Continuous() const { return W == 1; }
};

// What the first mode learns at its second data entry, in the middle of the drawing. Written
// through Drawing::Publish, so that a paint replay sees all of it or none of it.
struct SecondSource {
  int SecondSourceSet = 0;  // 1 once H4 has been accepted in this run
  double H4 = 0;            // distance of the second source from the end of the first spiral
  double stage1Last = 0;    // the number of the first spiral's last circle (0: the base circle)
};

// Everything the figure keeps between its run and its replays.
struct CompositionState {
  CompositionParameters accepted;
  SecondSource second;
  // The steps of the three stages, as each stage's pacing publishes them and a replay follows
  // them. In the first mode Stage2Count is -1 while the first spiral grows, -0.9 once it has
  // ended and its end line is drawn, 0 when H4 has been accepted, then the stage-2 step number.
  engine::Counter Stage1Count{0};
  engine::Counter Stage2Count{kStage2Start};
  engine::Counter Stage3Count{0};

  static constexpr double kStage2Start = -1.0;
  static constexpr double kStage1Ended = -0.9;
};

}  // namespace vortema::figures
