#include "figures/radiant/StruttureRaggiate.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Drawing.hpp"
#include "figures/common/FigureCanvas.hpp"
#include "figures/common/SpiralConstants.hpp"
#include "figures/radiant/ClosingSpirals.hpp"
#include "figures/radiant/Elongation.hpp"

namespace vortema::figures {

using namespace vortema::engine;

namespace {

// The largest construction angle, degrees, as the rule and its message write it.
constexpr double kLargestAngle = 51.82729237;

// The pacing of the waves departs from the plain one twice: Stop pressed while playing is seen at
// the next pacing, one step later; and during the single-step wait the step number follows
// StepCount, so that after an Indietro the wave goes on from the step taken back.
constexpr PaceRule kWavePace{.stopTestAfterDelay = false, .stepFollowsCounter = true};

// What a replay draws: the counters as the run left them when the replay began.
struct Recorded {
  double waves = 0;
  double steps = 0;
  double longest = 0;
  double closingPass = 0;
  double closingStep = 0;
};

class RadiantDrawing {
 public:
  RadiantDrawing(StruttureRaggiate& figure, Drawing& drawing)
      : f_(figure),
        d_(drawing),
        p_(figure.Accepted()),
        c_(drawing, p_.orario),
        running_(drawing.Running()),
        ox_(drawing.OriginX()),
        oy_(drawing.OriginY()),
        clockwise_(p_.VP == 0 || p_.orario != 0),
        anticlockwise_(p_.VP == 0 || p_.orario == 0) {
    const double amax = LimitAngle();
    a_ = p_.A * kDegToRad;
    t_ = p_.T * kDegToRad;
    k_ = (amax - a_) / amax;
    Q_ = std::log(1 / std::cos(a_)) / a_;
    dq_ = Q_ * t_;
    if (!running_) {
      recorded_ = {f_.WaveCount.load(), f_.StepCount.load(), f_.LongestWave.load(),
                   f_.ClosingPass.load(), f_.ClosingStep.load()};
    }
  }

  // The waves, one per elongation. True when the closing spirals follow: in a run, when the
  // waves are over by their own rule; in a replay, once the waves the run reached are drawn.
  bool Waves() {
    double e = p_.E;
    for (std::int64_t w = 1;; ++w) {
      const double wave = static_cast<double>(w);
      if (!running_ && !(wave <= recorded_.waves)) return true;
      // Both counters at once, so that a paint replay never sees this wave with the steps of
      // the last.
      if (running_) {
        d_.Publish([&] {
          f_.StepCount = 0;
          f_.WaveCount = wave;
        });
      }
      if (!Wave(w, e)) return false;
      if (!NextElongation(e, p_.E, p_.ED)) return true;
    }
  }

  // The closing pixel spirals, one pass per elongation (see ClosingSpirals.hpp for their end).
  void Closing() {
    ClosingSpiral spiral{
        p_.R0, p_.E, p_.RA, Q_ * kDegToRad, ox_, oy_, PixelReach(d_.Canvas(), ox_, oy_)};
    if (running_) {
      d_.Publish([&] {
        f_.ClosingStep = 0;
        f_.ClosingPass = 1;
      });
    }
    double e = p_.E;
    if (!FirstElongation(e, p_.E)) return;
    for (double pass = 1;; pass = pass + 1) {
      if (!running_ && !(pass <= recorded_.closingPass)) return;
      // The pass the run was in when it stopped: as many steps as it recorded.
      const double limit = !running_ && pass == recorded_.closingPass
                               ? recorded_.closingStep
                               : std::numeric_limits<double>::infinity();
      if (!DrawClosingPass(c_, spiral, e, limit, running_ ? &f_.ClosingStep : nullptr)) return;
      if (running_) {
        d_.Publish([&] {
          f_.ClosingStep = 0;
          f_.ClosingPass = pass + 1;
        });
      }
      if (!NextElongation(e, p_.E, p_.ED)) return;
    }
  }

 private:
  // Wave w at elongation e. False when the run ends in it (Stop, or the program quitting).
  bool Wave(std::int64_t w, double e) {
    const double phi1 = e * kDegToRad;            // the clockwise arm's direction
    const double phi2 = (360.0 - e) * kDegToRad;  // the anticlockwise arm's
    c_.Circle(ox_, oy_, p_.R0);
    c_.Circle(ox_, oy_, p_.RA);
    double A2 = p_.R0 * k_;
    double A3 = p_.R0 + A2;
    double X = A3 / 2;
    double rhoP = p_.R0 - X;
    if (p_.DM == 1) {
      c_.Line(ox_ - A2 * std::cos(phi1), oy_ - A2 * std::sin(phi1), ox_ + p_.R0 * std::cos(phi1),
              oy_ + p_.R0 * std::sin(phi1));
    }
    if (clockwise_) c_.Circle(ox_ + rhoP * std::cos(phi1), oy_ + rhoP * std::sin(phi1), X);
    if (anticlockwise_) c_.Circle(ox_ + rhoP * std::cos(phi2), oy_ - rhoP * std::sin(phi2), X);

    double n = 0;
    if (running_) {
      if (d_.PaceStep(f_.StepCount, n, kWavePace)) return false;
      d_.Log(" ");
      d_.LogFormat("Propagazione %lld", static_cast<long long>(w));
      d_.LogFormat("R0= %10.6lf  A2= %10.6lf  A3= %10.6lf", p_.R0, A2, A3);
    }

    const bool lastRecorded = !running_ && static_cast<double>(w) == recorded_.waves;
    double L = std::log(p_.R0);
    double drawn = 0;  // steps drawn in this wave; n may move back, this does not
    for (;;) {
      // The wave the run was in: no more steps than it recorded (none for a count of 0 or less).
      if (lastRecorded && !(n < recorded_.steps)) break;
      n = n + 1;
      L = L + dq_;
      double rho = std::exp(L);
      A2 = rho * k_;
      A3 = rho + A2;
      X = A3 / 2;
      rhoP = rho - X;
      const double theta1 = phi1 + t_ * n;
      const double theta2 = phi2 + t_ * n;
      double dx = 0;
      double dy = 0;
      if (p_.TT == 1 || p_.TT == 3) {
        // The circles slide outward along the arm; their radius and the logged A3 stay.
        rhoP = rhoP + p_.UTS * n;
        A2 = A2 - p_.UTS * n;
        rho = rho + p_.UTS * n;
      }
      if (p_.TT == 2 || p_.TT == 3) {
        // Both arms slide along the wave's direction.
        dx = std::cos(phi1) * p_.UTR * n;
        dy = std::sin(phi1) * p_.UTR * n;
      }
      if (clockwise_) {
        c_.Circle(ox_ + rhoP * std::cos(theta1) + dx, oy_ + rhoP * std::sin(theta1) + dy, X);
      }
      if (anticlockwise_) {
        c_.Circle(ox_ + rhoP * std::cos(theta2) + dx, oy_ + dy - rhoP * std::sin(theta2), X);
      }
      drawn = drawn + 1;
      if (running_) {
        d_.LogFormat("TH/R= %10.6lf  T*N= %10.6lf", theta1 * kRadToDeg, p_.T * n);
        d_.LogFormat("A1= %10.6lf  A2= %10.6lf  A3= %10.6lf", rho, A2, A3);
        if (d_.PaceStep(f_.StepCount, n, kWavePace)) return false;
      }
      if (!(rho < p_.RA)) break;
      // A finished wave: the run's ended on the same rule after as many steps, unless an
      // Indietro moved its translation; no replay of it goes beyond the longest the run drew.
      if (!running_ && !lastRecorded && !(drawn < recorded_.longest)) break;
    }
    if (running_ && drawn > f_.LongestWave.load()) f_.LongestWave = drawn;
    return true;
  }

  StruttureRaggiate& f_;
  Drawing& d_;
  const StruttureRaggiate::Parameters& p_;
  FigureCanvas c_;
  const bool running_;
  const double ox_;
  const double oy_;
  const bool clockwise_;      // the clockwise arm is drawn
  const bool anticlockwise_;  // the anticlockwise arm is drawn
  double a_ = 0;              // construction angle, radians
  double t_ = 0;              // turn per step, radians
  double k_ = 0;              // ratio of the near to the far reach of a circle
  double Q_ = 0;              // growth of the logarithm of the radius per radian turned
  double dq_ = 0;             // ... per step
  Recorded recorded_;
};

}  // namespace

const FigureDescription& StruttureRaggiate::Description() const {
  static const FigureDescription description{
      11,
      11,
      {"R0 : Raggio base", "A  : Angolo costruttivo", "T  : Interv. Onde", "RA : Raggio limite",
       "E  : Elongazione oraria", "ED : Angolo divisore", "SP : 1:Spirali 0:No",
       "TT : 1:Trasl.Spir.2:Rad.3:Rad-Spir", "UTS: Unità Traslatoria Spirale",
       "UTR: Unità Traslatoria Radiale", "VP : 0:or e ao 1:Solo or o ao", "DM : 1:Diametri"},
      {},
      // Row 12 is labelled and read but keeps the text it has; row 13's label is left alone.
      12};
  return description;
}

void StruttureRaggiate::BeginRun() {
  WaveCount = 0;
  StepCount = 0;
  LongestWave = 0;
  ClosingPass = 0;
  ClosingStep = 0;
}

std::optional<std::string> StruttureRaggiate::Accept(const EntryValues& values) {
  Parameters p;
  p.R0 = values.Row(1);
  p.A = values.Row(2);
  p.T = values.Row(3);
  p.RA = values.Row(4);
  p.E = values.Row(5);
  p.ED = values.Row(6);
  p.SP = values.Row(7);
  p.TT = values.Row(8);
  p.UTS = values.Row(9);
  p.UTR = values.Row(10);
  p.VP = values.Row(11);
  p.DM = values.Row(12);
  p.orario = values.orario;
  accepted_ = p;
  // Negated "inside" tests, so that a value that is not a number is refused too.
  if (!(p.A > 0 && p.A < kLargestAngle)) {
    return "il valore A deve essere compreso tra\n0.0 e 51.82729237";
  }
  if (!(p.SP == 0 || p.SP == 1)) return "il valore SP può valere solo 0 o 1";
  if (!(p.T > 0)) return "il valore T deve essere maggiore di 0.0";
  return std::nullopt;
}

void StruttureRaggiate::Draw(Drawing& drawing) {
  RadiantDrawing radiant(*this, drawing);
  if (drawing.StopRequested()) return;
  if (radiant.Waves() && accepted_.SP == 1) radiant.Closing();
}

}  // namespace vortema::figures
