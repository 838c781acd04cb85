// "Eccentrica - Eccentrica": a first spiral from Origin for one turn, then, with the second
// source placed by the user, two mirrored spirals for one turn, then their daughter.
#include <algorithm>
#include <cmath>

#include "figures/common/SpiralConstants.hpp"
#include "figures/composition/Modes.hpp"

namespace vortema::figures {

using namespace vortema::engine;

namespace {

// How the first spiral ended.
struct FirstSpiralEnd {
  double n = 0;         // the number of its last circle (0: the base circle)
  SpiralCircle last;    // that circle
  bool goesOn = false;  // the drawing goes on to the second source
};

// The horizontal distance of a spiral circle's centre from its source.
double Reach(const SpiralCircle& c) { return c.offset * std::cos(c.theta); }

// Stage 1: the base circle (paced with Stage1Count = 0), then a circle a step until the spiral
// has turned a full turn or a circle falls off the canvas; then the line through the end of the
// spiral, which replays show from the moment Stage2Count reads -0.9.
FirstSpiralEnd DrawFirstSpiral(FigureCanvas& c, const CircleSpiral& one, StageCount& count,
                               CompositionState& st) {
  Drawing& d = c.Drawing();
  FirstSpiralEnd end;
  end.last = one.Base();
  c.Circle(end.last.centre, end.last.radius);
  bool stopped = count.Pace(0);
  while (!stopped && count.MayStep(end.n + 1)) {
    end.last = one.Step(end.n + 1);
    c.Circle(end.last.centre, end.last.radius);
    end.n = end.n + 1;
    stopped = count.Pace(end.n);
    if (end.last.theta >= kFullTurn || !c.Drawn()) break;
  }
  if (d.Running()) {
    stopped = stopped || d.StopRequested();
    // Stop after Indietro leaves fewer circles on the canvas than were drawn: the end line
    // belongs to the last circle shown, as every later replay draws it.
    const double shown = std::max(0.0, st.Stage1Count.load());
    if (stopped && shown < end.n) {
      end.n = shown;
      end.last = one.At(end.n);
    }
  }

  const double xe = d.OriginX() + Reach(end.last);
  if (d.Running() || st.Stage2Count.load() == CompositionState::kStage1Ended) VerticalLine(c, xe);
  if (d.Running()) st.Stage2Count = CompositionState::kStage1Ended;
  end.goesOn = d.Running() && !stopped;
  return end;
}

}  // namespace

TwoSources::TwoSources(FigureCanvas& canvas, const CompositionParameters& p, Counter& stage2Count,
                       const CircleSpiral& one, const CircleSpiral& two)
    : c_(canvas),
      continuous_(p.Continuous()),
      count_(canvas.Drawing(), stage2Count, 0),
      one_(one),
      two_(two),
      last1_(one.Base()),
      last2_(two.Base()) {}

StepOutcome TwoSources::Step() {
  if (!count_.MayStep(i_ + 1)) return StepOutcome::End;
  const SpiralCircle c1 = one_.Step(i_ + 1);
  const SpiralCircle c2 = two_.Step(i_ + 1);
  const auto draw = [&] {
    c_.Circle(c1.centre, c1.radius);
    c_.Circle(c2.centre, c2.radius);
  };
  if (continuous_ && c1.theta >= kFullTurn && c2.theta >= kFullTurn) {
    c_.WithPen(platform::kGrey, draw);
  } else {
    draw();
  }
  i_ = i_ + 1;
  last1_ = c1;
  last2_ = c2;
  if (count_.Pace(i_)) return StepOutcome::End;
  return c_.Drawn() ? StepOutcome::Drawn : StepOutcome::NotDrawn;
}

bool TwoSources::TurnComplete() const {
  return !(last1_.theta < kFullTurn || last2_.theta < kFullTurn);
}

void DrawEccentric(FigureCanvas& c, const CompositionParameters& p, CompositionState& st) {
  Drawing& d = c.Drawing();
  const double Amax = LimitAngle();
  const double a = p.A * kDegToRad;
  const double k = (Amax - a) / Amax;
  const double r = p.R0 / (1 + k);
  const CircleSpiral one(d.OriginX(), d.OriginY(), r, a, k, 1, 1);
  StageCount count1(d, st.Stage1Count, 0);

  SecondSource second = st.second;
  if (second.SecondSourceSet == 0) {
    // A replay ends here: until H4 is accepted there is nothing more to show.
    const FirstSpiralEnd end = DrawFirstSpiral(c, one, count1, st);
    if (!end.goesOn) return;
    const bool placed = AskSecondSource(d, end.last.radius, Reach(end.last), [&](double H4) {
      st.second = SecondSource{1, H4, end.n};
      st.Stage2Count = 0;
    });
    if (!placed) return;
    second = st.second;
  } else if (st.Stage2Count.load() < 0) {
    return;  // Indietro below the two base circles
  }

  // Stage 2. The first spiral is not drawn again: its last circle is found by its number.
  const SpiralCircle last = one.At(second.stage1Last);
  const double AC = last.radius;
  const double H4 = second.H4;
  const double xs = d.OriginX() + last.offset * std::cos(last.theta) + H4;
  const double R2 = AC + H4;
  const double b = Amax * (1 - (AC - H4) / (AC + H4));
  const double k2 = (Amax - b) / Amax;
  const double Q2 = std::log(1 / std::cos(b)) / b;
  // Turned back by the first spiral's angle, the second spiral reaches the first one's last
  // circle after the same turn.
  const double r2 = R2 * std::exp(-Q2 * last.theta);
  const CircleSpiral two(xs, d.OriginY(), r2, b, k2, -1, p.orario == 0 ? -1 : 1);

  // The two base circles close the pacing that still counts the first spiral's circles.
  if (!count1.MayStep(second.stage1Last)) return;
  const canvas::Canvas& area = d.Canvas();
  c.Line(0, d.OriginY(), static_cast<double>(area.CanvasWidth()), d.OriginY());
  VerticalLine(c, d.OriginX());
  VerticalLine(c, xs);
  const SpiralCircle base1 = one.Base();
  const SpiralCircle base2 = two.Base();
  c.Circle(base1.centre, base1.radius);
  c.Circle(base2.centre, base2.radius);
  if (count1.Pace(second.stage1Last)) return;

  TwoSources parents(c, p, st.Stage2Count, one, two);
  for (;;) {
    const StepOutcome step = parents.Step();
    if (step == StepOutcome::End) return;
    if (step == StepOutcome::NotDrawn || parents.TurnComplete()) break;
  }
  DrawDaughter(c, p, parents, st.Stage3Count, r + k * r, r2 + k2 * r2);
}

}  // namespace vortema::figures
