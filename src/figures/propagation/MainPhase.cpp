#include <cmath>

#include "figures/common/SpiralConstants.hpp"
#include "figures/propagation/Chord.hpp"
#include "figures/propagation/Phases.hpp"

namespace vortema::figures {

using namespace vortema::engine;

void DrawGapCircles(FigureCanvas& canvas, const PropagationQuantities& q, double rho, double d,
                    double phi, bool polar) {
  // Each gap circle's sphere holds the current sphere's volume less a shell kept fixed.
  const double V = kSphereVolume * (rho * rho * rho);
  const double r1 = std::pow((V - q.G1) * 0.2387324146378501, 0.3333333333333333);
  const double r2 = std::pow((V - q.G2) * 0.2387324146378501, 0.3333333333333333);
  const double e1 = d + (rho - r1) * 0.6000000000000001;
  const double e2 = d - (rho - r2) * 0.6000000000000001;
  Point c1 = canvas.At(e1, phi);
  Point c2 = canvas.At(e2, phi);
  if (polar) c1.y = c2.y = canvas.OY;
  canvas.Circle(c1, r1);
  canvas.Circle(c2, r2);
}

namespace {

// What one drawing of the main phase carries from one step to the next.
struct Walk {
  double sigma = 0;      // equal arcs: the arc parameter...
  double dE = 1;         // ...and its increment, widened at the critical angle
  double thetaPrev = 0;  // equal arcs: the previous spiral angle
  double lnA1 = 0;       // equal angles: the logarithm of the outer radius
  double outerPrev = 0;  // the previous outer radius, for the logged lengths
  double rhoPrev = 0;    // the previous circle, for its common chord with the next
  double dPrev = 0;
  Point previousCentre;
  Point chainPoint;
  double chainLeft = 0;  // chain chords still to draw
  // The length of the last common chord. Before the first chord, and whenever the circles have
  // no common chord, it reads 0 (equal angles logs it every step, chords or not).
  double CO = 0;
};

class MainPhase {
 public:
  MainPhase(FigureCanvas& c, const PropagationParameters& p, const PropagationQuantities& q)
      : c_(c), p_(p), q_(q), equalAngles_(p.EqualAngles()), polar_(p.Polar()) {}

  void StepZero(const PropagationVariant& variant) {
    c_.ResetCentre();
    if (p_.RedBase == 1) DrawRedBase(c_, c_.Centre(), p_.R0);

    Point centre = c_.At(q_.d, p_.Er);
    if (polar_) centre.y = c_.OY;
    c_.Circle(centre, q_.rho);
    if (p_.FR > 0) DrawGapCircles(c_, q_, q_.rho, q_.d, p_.Er, false);
    if ((p_.W == 1 || p_.W == 3) && !polar_) {
      c_.Line(c_.Centre(), c_.At(p_.R0, p_.Er));
      if (p_.W == 1) c_.Line(c_.Centre(), c_.At(-q_.A2, p_.Er));
    }
    if (p_.W == 2) {
      w_.previousCentre = c_.At(q_.d, p_.Er);
    } else {
      w_.chainPoint = c_.At(p_.R0, p_.Er);
    }
    w_.chainLeft = p_.J;
    w_.outerPrev = p_.R0;
    w_.lnA1 = std::log(p_.R0);
    w_.rhoPrev = q_.rho;
    w_.dPrev = q_.d;

    Drawing& d = c_.Drawing();
    if (d.Running()) {
      d.Log(variant.header);
      d.LogFormat(" Z: %10.6lf   F: %10.6lf", q_.Z, q_.F);
      d.LogFormat("R0: %10.6lf  A2: %10.6lf  A3: %10.6lf", p_.R0, q_.A2, q_.A3);
    }
  }

  // Step n + 1, with n steps after step 0 drawn so far.
  int Step(double n) {
    const double m = n + 1;
    Drawing& drawing = c_.Drawing();
    bool chordDrawn = false;

    double A1, theta = 0, turn, phi;
    if (!equalAngles_) {
      c_.OX = c_.OX + p_.NT;
      w_.sigma = w_.sigma + w_.dE;
      A1 = q_.v * w_.sigma + p_.R0;
      theta = (std::log(A1) - std::log(p_.R0)) / q_.k;
      turn = theta - w_.thetaPrev;
      phi = p_.Er + theta;
    } else {
      w_.lnA1 = w_.lnA1 + q_.tau * q_.k;
      A1 = std::exp(w_.lnA1);
      phi = q_.tau * m + p_.Er;
      turn = q_.tau;
      c_.OX = c_.OX + (A1 / p_.R0) * p_.NT;
    }
    const double A2 = A1 * q_.q;
    const double A3 = A1 + A2;
    const double rho = A3 * 0.5;
    const double d = A1 - rho;
    const Point signedCentre = c_.At(d, phi);
    Point centre = signedCentre;
    if (polar_) centre.y = c_.OY;

    // A replay logs nothing, so it does not format the lines either.
    if (drawing.Running()) LogBeforeDrawing(A1, A2, A3, turn, theta, phi);

    if (p_.D2 != 0) c_.Circle(centre, rho);
    if (p_.FR > 0) DrawGapCircles(c_, q_, rho, d, phi, polar_);
    if ((p_.W == 1 || p_.W == 3) && !polar_) {
      c_.Line(c_.Centre(), c_.At(A1, phi));
      if (p_.W == 1) c_.Line(c_.Centre(), c_.At(-A2, phi));
    }
    if (p_.W == 2 && !polar_) {
      const Chord chord = (!equalAngles_ && q_.A >= kSpecialChordAngle)
                              ? SpecialChord(c_, A1, q_.v, turn, phi)
                              : GeneralChord({w_.rhoPrev, w_.dPrev, w_.previousCentre},
                                             {rho, d, signedCentre}, turn);
      if (chord.drawn) c_.Line(chord.from, chord.to);
      w_.CO = chord.CO;
      w_.previousCentre = signedCentre;
      chordDrawn = true;  // also when there was nothing to draw: the step had its chord
    }
    if (w_.chainLeft > 0 && !chordDrawn && !polar_) {
      const Point outer = c_.At(A1, phi);
      c_.Line(w_.chainPoint, outer);
      w_.chainPoint = outer;
      w_.chainLeft = w_.chainLeft - 1;
    }
    if (!equalAngles_ && turn * kRadToDeg < p_.TE && !chordDrawn) {
      c_.Circle(centre, rho - 1.0);
      w_.dE = w_.dE + w_.dE / p_.N;
    }

    if (!equalAngles_) {
      const double da = A1 - w_.outerPrev;
      const double LU = da / std::cos(q_.t);
      if (p_.W != 2) {
        drawing.LogFormat("LU= %10.6lf  %10.6lf  %10.6lf", LU, LU / q_.rho, da);
      } else {
        drawing.LogFormat("CO= %10.6lf", w_.CO);
      }
      w_.outerPrev = A1;
      w_.thetaPrev = theta;
    }
    w_.rhoPrev = rho;
    w_.dPrev = d;
    return c_.Continuation();
  }

 private:
  void LogBeforeDrawing(double A1, double A2, double A3, double turn, double theta, double phi) {
    Drawing& drawing = c_.Drawing();
    if (!equalAngles_) {
      drawing.LogFormat("A1= %10.6lf  A2= %10.6lf  A3= %10.6lf", A1, A2, A3);
      drawing.LogFormat("AN PARZ= %10.6lf  AN TOT= %10.6lf", turn * kRadToDeg, theta * kRadToDeg);
    } else {
      // The chord length of an earlier step: this step's chord is not constructed yet.
      drawing.LogFormat("TH/R= %10.6lf  A1/R0= %10.6lf", phi * kRadToDeg, A1 / p_.R0);
      drawing.LogFormat("A1: %10.6lf  A2: %10.6lf  A3: %10.6lf", A1, A2, A3);
      drawing.LogFormat("CO= %10.6lf", w_.CO);
    }
  }

  FigureCanvas& c_;
  const PropagationParameters& p_;
  const PropagationQuantities& q_;
  const bool equalAngles_;
  const bool polar_;
  Walk w_;
};

}  // namespace

void DrawMainPhase(FigureCanvas& canvas, const PropagationParameters& p,
                   const PropagationQuantities& q, const PropagationVariant& variant,
                   engine::Counter& stepCount) {
  MainPhase phase(canvas, p, q);
  phase.StepZero(variant);

  StepLoop loop;
  loop.counter = &stepCount;
  loop.paceBeforeStep = true;      // step 0 is drawn before the loop; pacing precedes each step
  loop.pace.dropEarlyBack = true;  // an Indietro pressed before the wait began is dropped
  canvas.Drawing().RunSteps(
      loop, [&](double n) { return phase.Step(n); }, canvas.Continuation());
}

}  // namespace vortema::figures
