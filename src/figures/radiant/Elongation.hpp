#pragma once

namespace vortema::figures {

// The elongations of the waves, and of the closing passes after them: E, E + ED, E + 2 ED, ...,
// each reached by adding ED to the one before, for one turn.

// Whether there is a first elongation: E itself, unless E is so large that a turn does not change
// it (or is not a number).
inline bool FirstElongation(double e, double E) { return e < E + 360.0 && e > E - 360.0; }

// Moves e on to the next elongation and says whether there is one. ED = 0 gives a single
// elongation; they end once a whole turn is covered, e >= E + 360 (for a negative ED, e <= E - 360,
// the same fan the other way round); and an ED that does not move e (too small for e's magnitude)
// ends them at once, since every later wave would only repeat the last, as does an ED that is not
// a number, whose waves would have no angle.
inline bool NextElongation(double& e, double E, double ED) {
  const double next = e + ED;
  const bool another = ED != 0 && next != e && next < E + 360.0 && next > E - 360.0;
  e = next;
  return another;
}

}  // namespace vortema::figures
