/*
 * Implements Drawing's run-mode services and the pacing between steps. A Drawing with a null run
 * context is a replay: logging, sleeping and pacing do nothing, and MayGoOn compares the step
 * number with the recorded counter. In run mode Pace sleeps Delay times the rule's unit while Play
 * is on. Otherwise it polls every 200 ms for Stop, Play, Avanti or Indietro, replaying the figure
 * onto a cleared canvas on each Indietro and again when Avanti or Play leaves the counter below
 * the step.
 */
#include "engine/Drawing.hpp"

#include <cstdarg>

#include "platform/CFormat.hpp"

namespace vortema::engine {

Drawing::Drawing(Figure& figure, platform::Colour pen, canvas::Canvas& canvas, RunContext* run)
    : figure_(figure),
      pen_(pen),
      canvas_(canvas),
      run_(run),
      dc_(canvas.Pixels()),
      originX_(static_cast<double>(canvas.OriginX())),
      originY_(static_cast<double>(canvas.OriginY())) {
  dc_.SelectPen(platform::Pen::Solid(pen));
  dc_.SelectBrush(platform::kHollowBrush);
}

Drawing::~Drawing() { dc_.SelectPen(platform::kBlackPen); }

void Drawing::Log(const std::string& line) {
  if (run_) run_->host.LogValue(line);
}

void Drawing::LogFormat(const char* format, ...) {
  if (!run_ || !run_->host.KeepsValues()) return;
  va_list args;
  va_start(args, format);
  Log(platform::VCFormat(format, args));
  va_end(args);
}

bool Drawing::Cancelled() const { return run_ && run_->host.Cancelled(); }

bool Drawing::StopRequested() const {
  return run_ && (run_->state.StopFlag.load() != 0 || run_->host.Cancelled());
}

bool Drawing::MayGoOn(const Counter& counter, double n) const {
  return Running() ? !StopRequested() : n < counter.load();
}

bool Drawing::PaceStep(Counter& counter, double& step, const PaceRule& rule) {
  if (!run_) return false;
  counter.store(step);
  // Whether the pacing was a Play delay is decided where the pacing looks at Play, after the
  // user's last chance to press a button before it: a Stop pressed before then ends the Play
  // and is seen by the single-step wait.
  const bool played = Pace(counter, step, rule);
  if (played && !rule.stopTestAfterDelay) return Cancelled();
  return StopRequested();
}

bool Drawing::Pace(Counter& counter, double& step, const PaceRule& rule) {
  SharedState& s = run_->state;
  Host& host = run_->host;
  host.OnPacing();
  if (s.PlayFlag) {
    const int delay = s.Delay;
    if (delay > 0) host.Sleep(delay * rule.delayUnitMs, SleepReason::PlayDelay);
    return true;
  }
  s.ForwardFlag = 0;
  if (rule.dropEarlyBack) s.BackFlag = 0;
  for (;;) {
    if (s.StopFlag || s.PlayFlag || host.Cancelled()) break;
    host.Sleep(200, SleepReason::StepPoll);
    if (s.BackFlag) {
      StepBack(counter);
    } else if (rule.stepFollowsCounter) {
      step = counter.load();
    }
    if (s.ForwardFlag) break;
  }
  // Example: with step 5, two presses of Indietro leave the counter at 3; Avanti then sets it back
  // to 5 and replays all five steps, while a Stop or a quit keeps the shortened counter.
  if (counter.load() < step && !s.StopFlag && !host.Cancelled()) {
    counter.store(step);
    CatchUpReplay();
  }
  s.ForwardFlag = 0;
  return false;
}

void Drawing::StepBack(Counter& counter) {
  counter.store(counter.load() - 1);  // no lower bound: the replay then draws nothing
  canvas_.ClearCanvas(true);
  CatchUpReplay();
  run_->state.BackFlag = 0;
}

void Drawing::CatchUpReplay() { ReplayFigure(figure_, pen_, canvas_); }

void Drawing::Sleep(int milliseconds) {
  if (run_ && !run_->host.Cancelled()) run_->host.Sleep(milliseconds, SleepReason::Animation);
}

void Drawing::Withdraw() {
  std::lock_guard publication(run_->flags.Publication);
  run_->flags.FigureDrawn = 0;
}

}  // namespace vortema::engine
