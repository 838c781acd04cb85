#pragma once
#include <array>

#include "engine/SharedState.hpp"

namespace vortema::figures {

// The accepted values of the thirteen rows of the section "Spirale", as the propagation figure
// reads them in every drawing. Written only when a run's data entry is accepted.
struct PropagationParameters {
  double AA = 0;  // ratio of the inner to the outer radius, 0 < AA < 1
  double TE = 0;  // degrees: critical angle (equal arcs), angle step (equal angles), limit spacing
  double R0 = 0;  // base radius, pixels (a negative entry has been transformed, see RedBase)
  double D1 = 0;  // growth law: 0 equal arcs, 1 equal angles
  double W = 0;   // lines: 0 none, 1 radius and inner radius, 2 common chords, 3 radius, 4 none
  double J = 0;   // chain chords along the outer spiral
  double D2 = 0;  // view: 0 step 0 only, 1 equatorial, 2 polar
  double D3 = 0;  // 1: the spiral preview first
  double NT = 0;  // translation of the working centre per step, pixels
  double FR = 0;  // gap fraction; > 0 draws two gap circles inside each circle
  double E = 0;   // elongation of the first circle, degrees
  double VS = 0;  // arc speed law of equal arcs, 0 or 1
  double N = 0;   // growth divisor of a widened step

  double Er = 0;    // E in radians
  int orario = 1;   // 1 clockwise, 0 anticlockwise
  int RedBase = 1;  // 1: the red base circle is drawn (R0 was entered without a minus sign)

  bool EqualAngles() const { return D1 == 1; }
  bool Polar() const { return D2 == 2; }
};

// Everything one variant keeps between its run and its replays.
struct PropagationState {
  PropagationParameters accepted;
  engine::Counter StepCount{0};       // main-phase steps after step 0 drawn so far
  engine::Counter LimitStepCount{0};  // the limit phase's circle index while it is paced
};

// What tells the six "Propagazione" entries apart besides their pen (which the figure table
// gives): their figure number, the header of their values and their message for a bad W.
struct PropagationVariant {
  int figureId;
  const char* header;
  const char* wMessage;
};

inline constexpr const char* kWMessageFirst = "il valore W può valere solo 0, 1, 2, 3 o 4";
inline constexpr const char* kWMessageOthers = "il valore W può valere solo 0, 1, 2,3 o 4";

// The sixth entry writes the fifth's header: the two green entries share one.
inline constexpr std::array<PropagationVariant, 6> kPropagationVariants{{
    {3, " Propagazione 1", kWMessageFirst},
    {7, " Propagazione 2", kWMessageOthers},
    {8, " Propagazione 3", kWMessageOthers},
    {9, " Propagazione 4", kWMessageOthers},
    {10, " Propagazione 5", kWMessageOthers},
    {11, " Propagazione 5", kWMessageOthers},
}};

}  // namespace vortema::figures
