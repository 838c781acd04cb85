#pragma once
#include "figures/common/FigureCanvas.hpp"

namespace vortema::figures {

// One of the two circles whose common chord is drawn.
struct ChordCircle {
  double rho = 0;  // radius
  double d = 0;    // offset of its centre from the figure centre
  Point centre;    // its centre on the canvas
};

// The common chord of two successive circles, or why there is none.
struct Chord {
  // False when the circles do not meet or the construction degenerates (the foot of the chord
  // at a centre, a value that is not a number): no line is drawn and the length reads 0.
  bool drawn = false;
  double CO = 0;  // its length
  Point from;     // the line as drawn: from is already moved one pixel left and up
  Point to;
  // The construction's intermediate values, kept for the values a user can check.
  double L = 0;      // distance between the centres
  double x0 = 0;     // foot of the chord, from the previous centre, away from the current one
  int quadrant = 0;  // 1..4: where the previous centre lies relative to the current one
};

// The general construction: the two circles seen from the centre that the previous centre's
// quadrant selects. `turn` is the angle between the two circles' directions, radians.
Chord GeneralChord(const ChordCircle& previous, const ChordCircle& current, double turn);

// Equal arcs at the largest base angle: the chord from the working centre toward the outer
// spiral one arc unit back. A1 is the current outer radius, v the arc speed, phi the current
// circle direction.
Chord SpecialChord(const FigureCanvas& canvas, double A1, double v, double turn, double phi);

// The base angle (degrees) from which equal arcs use the special construction.
inline constexpr double kSpecialChordAngle = 51.8272923;

}  // namespace vortema::figures
