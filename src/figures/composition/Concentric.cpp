// "Eccentrica - Concentrica": a spiral of circles of ratio AA for one turn; its last circle
// divided into NN rings of equal area; then, by the ratio of the base diameter to the ring
// diameter, concentric circles or a third spiral. With W = 1 the three stages then take one step
// each in turn, the parents' continuations in grey.
#include <cmath>
#include <optional>

#include "figures/common/SpiralConstants.hpp"
#include "figures/composition/Modes.hpp"

namespace vortema::figures {

using namespace vortema::engine;

namespace {

class ConcentricMode {
 public:
  ConcentricMode(FigureCanvas& c, const CompositionParameters& p, CompositionState& st)
      : c_(c),
        d_(c.Drawing()),
        p_(p),
        Amax_(LimitAngle()),
        r_(p.R0 / (1 + p.AA)),
        one_(d_.OriginX(), d_.OriginY(), r_, (1 - p.AA) * Amax_, p.AA, 1, 1),
        count1_(d_, st.Stage1Count, 0),
        count2_(d_, st.Stage2Count, CompositionState::kStage2Start),
        count3_(d_, st.Stage3Count, 0) {}

  void Draw() {
    const SpiralCircle base = one_.Base();
    c_.Circle(base.centre, base.radius);
    d_.LogFormat("R0= %10.6lf  A2= %10.6lf  A3= %10.6lf", r_, r_ * p_.AA, p_.R0);

    StepOutcome step;
    do {
      step = StepOne();
      if (step == StepOutcome::End) return;
    } while (step == StepOutcome::Drawn && !(last1_.theta >= kFullTurn));

    if (!count2_.MayStart()) return;
    StartTwo();
    for (;;) {
      step = StepTwo();
      if (step == StepOutcome::End) return;
      if (step == StepOutcome::NotDrawn || N_ >= p_.NN) break;
    }

    if (!count3_.MayStart()) return;
    StartThree();
    if (!p_.Continuous()) {
      while (StepThree() == StepOutcome::Drawn) {
      }
      return;
    }
    // Continuous propagation: a step of each stage in turn. A parent step that draws nothing
    // ends that parent's stage again, and the next stage starts anew from it.
    for (;;) {
      if (StepThree() != StepOutcome::Drawn) return;
      step = StepOne();
      if (step == StepOutcome::End) return;
      if (step == StepOutcome::NotDrawn) {
        if (!count2_.MayStart()) return;
        StartTwo();
      }
      step = StepTwo();
      if (step == StepOutcome::End) return;
      if (step == StepOutcome::NotDrawn) {
        if (!count3_.MayStart()) return;
        StartThree();
      }
    }
  }

 private:
  // Stage 1: the next circle of the spiral, grey once it has turned a full turn (W = 1).
  StepOutcome StepOne() {
    if (!count1_.MayStep(n1_ + 1)) return StepOutcome::End;
    last1_ = one_.Step(n1_ + 1);
    const auto draw = [&] { c_.Circle(last1_.centre, last1_.radius); };
    if (p_.Continuous() && last1_.theta >= kFullTurn) {
      c_.WithPen(platform::kGrey, draw);
    } else {
      draw();
    }
    n1_ = n1_ + 1;
    if (count1_.Pace(n1_)) return StepOutcome::End;
    return Outcome();
  }

  // Stage 2 begins (again) in the spiral's last circle: its line, the comparison of the base
  // diameter with the ring diameter, and the first ring.
  void StartTwo() {
    X_ = last1_.radius;
    xe_ = d_.OriginX() + last1_.offset * std::cos(last1_.theta);
    VerticalLine(c_, xe_);
    D_ = X_ / std::sqrt(p_.NN);
    E_ = 2 * D_;
    LogParentShares(d_, p_.R0, E_);
    c_.Circle(xe_, d_.OriginY(), D_);
    N_ = 2;
  }

  // The ring of radius sqrt(N) D: the rings divide the spiral's last circle into NN of equal
  // area; from the NN-th on they are grey (W = 1). Stage2Count follows N from 3 on, and goes on
  // growing by one a step when the stage starts anew.
  StepOutcome StepTwo() {
    if (!count2_.MayStep(value2_ + 1)) return StepOutcome::End;
    const double radius = std::sqrt(N_) * D_;
    const auto draw = [&] { c_.Circle(xe_, d_.OriginY(), radius); };
    if (p_.Continuous() && N_ >= p_.NN) {
      c_.WithPen(platform::kGrey, draw);
    } else {
      draw();
    }
    N_ = N_ + 1;
    value2_ = value2_ + 1;
    if (count2_.Pace(value2_)) return StepOutcome::End;
    return Outcome();
  }

  // Stage 3 begins (again): rings when the two diameters are nearly equal, else a third spiral
  // beside the last circle of the first.
  void StartThree() {
    const double T = 2 * X_;
    ratio_ = p_.R0 > E_ ? E_ / p_.R0 : p_.R0 / E_;
    const double rc = T / (1 + ratio_);
    d_.LogFormat("R0= %10.6lf  A2= %10.6lf  A3= %10.6lf", rc, T - rc, T);
    xe3_ = xe_;
    X3_ = X_;
    rings_ = ratio_ >= kRingRatio;
    c_.Circle(xe3_, d_.OriginY(), X3_);
    if (rings_) {
      M_ = 2;
    } else {
      const bool right = p_.R0 > E_;
      const double x3 = right ? xe3_ + X3_ - rc : xe3_ - X3_ + rc;
      VerticalLine(c_, x3);
      const double side = right ? 1 : -1;
      spiral3_.emplace(x3, d_.OriginY(), rc, (1 - ratio_) * Amax_, ratio_, side, side);
      n3_ = 0;
    }
    // Stage3Count follows M (from 3) or the spiral's step (from 1) of the first start, and goes
    // on growing by one a step after a new start.
    if (!started3_) value3_ = rings_ ? 2 : 0;
    started3_ = true;
  }

  StepOutcome StepThree() {
    if (!count3_.MayStep(value3_ + 1)) return StepOutcome::End;
    if (rings_) {
      c_.Circle(xe3_, d_.OriginY(), std::sqrt(M_) * X3_);
      M_ = M_ + 1;
    } else {
      n3_ = n3_ + 1;
      const SpiralCircle s = spiral3_->Step(n3_);
      c_.Circle(s.centre, s.radius);
      d_.LogFormat("A1= %10.6lf  A2= %10.6lf  A3= %10.6lf", s.rho, ratio_ * s.rho,
                   s.rho + ratio_ * s.rho);
    }
    value3_ = value3_ + 1;
    if (count3_.Pace(value3_)) return StepOutcome::End;
    return Outcome();
  }

  StepOutcome Outcome() const { return c_.Drawn() ? StepOutcome::Drawn : StepOutcome::NotDrawn; }

  FigureCanvas& c_;
  Drawing& d_;
  const CompositionParameters& p_;
  const double Amax_;
  const double r_;
  const CircleSpiral one_;
  StageCount count1_;
  StageCount count2_;
  StageCount count3_;

  // Stage 1: the spiral's last circle.
  double n1_ = 0;
  SpiralCircle last1_;
  // Stage 2, as it last started.
  double X_ = 0;   // radius of the spiral's last circle then
  double xe_ = 0;  // x of its centre
  double D_ = 0;   // the first ring's radius, X / sqrt(NN)
  double E_ = 0;   // its diameter
  double N_ = 2;
  double value2_ = 2;
  // Stage 3, as it last started.
  bool started3_ = false;
  bool rings_ = false;
  double xe3_ = 0;
  double X3_ = 0;
  double ratio_ = 0;
  double M_ = 2;
  std::optional<CircleSpiral> spiral3_;
  double n3_ = 0;
  double value3_ = 0;
};

}  // namespace

void DrawConcentric(FigureCanvas& canvas, const CompositionParameters& p, CompositionState& state) {
  ConcentricMode(canvas, p, state).Draw();
}

}  // namespace vortema::figures
