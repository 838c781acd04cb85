#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "canvas/Canvas.hpp"
#include "engine/Figure.hpp"
#include "engine/Host.hpp"
#include "engine/SharedState.hpp"
#include "platform/Portability.hpp"

namespace vortema::engine {

// How a pacing after a step departs from the plain one (Delay x 100 ms while playing, then a
// Stop test; otherwise the single-step wait, in which Indietro steps back and the next Avanti or
// Play first restores all steps).
struct PaceRule {
  int delayUnitMs = 100;  // while playing, the pause is Delay times this
  // False: after a Play delay the caller goes on whatever Stop says. Stop also clears Play, so it
  // takes effect at the next pacing, whose wait ends at once: one step later.
  bool stopTestAfterDelay = true;
  // True: every poll of the single-step wait without Indietro sets the caller's step number to
  // the counter, so Indietro moves the drawing itself back instead of only what is shown.
  bool stepFollowsCounter = false;
  // True: an Indietro pressed before the single-step wait began is dropped.
  bool dropEarlyBack = false;
};

// The plain step loop (RunSteps) and how a loop departs from it.
struct StepLoop {
  Counter* counter = nullptr;     // the steps drawn so far; what pacing sets and a replay draws
  bool paced = true;              // false: drawn at once in both modes (no counter, no pacing)
  bool paceBeforeStep = false;    // pace, then draw (the first step was drawn before the loop)
  bool stopEndsLoop = true;       // Stop ends the loop (a phase that runs to its end says false)
  bool replayCountsSteps = true;  // a replay draws `counter` steps (false: until the figure ends)
  // True: the first step is drawn whatever Stop or the counter say, so a replay of a counter at
  // 0 (or below) still draws it, and a phase entered after a Stop still takes its first step.
  bool firstStepAlways = false;
  PaceRule pace;
  // The value the counter is set to, and paced to, with n steps drawn. Empty: n itself. A phase
  // whose counter follows a quantity of its own (a circle index, say) returns that quantity.
  std::function<double(double n)> counterValue;
};

// One drawing of a figure, in run mode (on the worker, with logging and pacing) or replay mode
// (at once, silently). It owns the device context with the figure's pen and the hollow brush.
//
// The building blocks a figure's step loops are written with:
// - PaceStep: publish a counter and pace after a step, by a PaceRule;
// - MayGoOn: whether a loop may take its next step (run: no Stop; replay: below the counter);
// - RunSteps: the plain loop of draw, log, pace, repeat, built on the two above;
// - Sleep: the short pause of an unpaced phase, in run mode only;
// - Withdraw / Publish: rewriting the state that paint replays read, in the middle of a run;
// - RunHost / RunState / Flags / Section: what a data entry in the middle of a run needs.
class Drawing {
 public:
  struct RunContext {
    SharedState& state;
    Host& host;
    FigureFlags& flags;
    std::string_view section;
  };

  Drawing(Figure& figure, platform::Colour pen, canvas::Canvas& canvas, RunContext* run);
  ~Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  bool Running() const { return run_ != nullptr; }
  canvas::Canvas& Canvas() { return canvas_; }
  platform::DeviceContext& Dc() { return dc_; }
  platform::Colour PenColour() const { return pen_; }
  double OriginX() const { return originX_; }
  double OriginY() const { return originY_; }

  int Circle(double cx, double cy, double r) { return canvas_.DrawCircle(dc_, cx, cy, r); }
  void Line(double x1, double y1, double x2, double y2) { canvas_.DrawLine(dc_, x1, y1, x2, y2); }
  int Pixel(double x, double y, platform::Colour c) { return canvas_.PutPixel(dc_, x, y, c); }

  // Appends a line to the values list; a replay logs nothing.
  void Log(const std::string& line);
  // The same for a printf-style line in C conventions, formatted only when it is logged, so that
  // a replay spends nothing on text.
  void LogFormat(const char* format, ...) VORTEMA_PRINTF_FORMAT(2, 3);
  // Run mode: Stop was pressed (or the program is quitting). Replay: never.
  bool StopRequested() const;
  // The program is quitting: nothing more is to be drawn.
  bool Cancelled() const;

  // Run mode: sets `counter` to `step` and paces by `rule`. With rule.stepFollowsCounter the wait
  // may move `step` back. Returns true when the caller's loop is to end here because of Stop
  // (or quitting). Replay: does nothing and returns false.
  bool PaceStep(Counter& counter, double& step, const PaceRule& rule = {});

  // Whether a loop may take step n + 1 after n steps: in a run while Stop is not pressed, in a
  // replay while n is below what the run recorded in `counter`.
  bool MayGoOn(const Counter& counter, double n) const;

  // The step loop. `step(n)` draws step n (n = 0, 1, ...) and returns the continuation flag;
  // the loop ends when it is 0, when a replay has drawn `counter` steps, or at Stop.
  // Returns the number of steps drawn.
  template <class Step>
  double RunSteps(const StepLoop& loop, Step&& step, int continuation = 1);

  // Run mode: a pause of `milliseconds` that ends at once when the program quits. Replay: none.
  void Sleep(int milliseconds);

  // Rewriting, in the middle of a run, state that paint replays read: Withdraw() clears
  // FigureDrawn, so that replays leave the figure out; Publish(write) runs `write` under the
  // publication lock and sets FigureDrawn again. Run mode only.
  void Withdraw();
  template <class Write>
  void Publish(Write&& write);

  // Run mode only: the program around the run, for a data entry in the middle of the drawing.
  Host& RunHost() { return run_->host; }
  SharedState& RunState() { return run_->state; }
  FigureFlags& Flags() { return run_->flags; }
  std::string_view Section() const { return run_->section; }

 private:
  // The single-step wait or the Play delay; see PaceRule. True when it was the Play delay.
  bool Pace(Counter& counter, double& step, const PaceRule& rule);
  void StepBack(Counter& counter);
  void CatchUpReplay();
  bool Stopped(const StepLoop& loop) const { return loop.stopEndsLoop && StopRequested(); }

  Figure& figure_;
  platform::Colour pen_;
  canvas::Canvas& canvas_;
  RunContext* run_;
  platform::DeviceContext dc_;
  double originX_;
  double originY_;
};

template <class Step>
double Drawing::RunSteps(const StepLoop& loop, Step&& step, int continuation) {
  const bool pacing = loop.paced && Running();
  // Paces with n steps drawn; true when Stop ends the loop there.
  const auto paceAt = [&](double& n) {
    double value = loop.counterValue ? loop.counterValue(n) : n;
    const bool stop = PaceStep(*loop.counter, value, loop.pace);
    if (!loop.counterValue) n = value;
    return stop && loop.stopEndsLoop;
  };
  double n = 0;
  for (;;) {
    if (continuation == 0 || Cancelled()) break;
    if (n == 0 && loop.firstStepAlways) {
      // drawn in any case
    } else if (Running()) {
      // Once paced, a run learns of Stop from its pacing, which knows whether the loop goes on
      // after a Play delay (PaceRule::stopTestAfterDelay).
      if ((n == 0 || !pacing) && Stopped(loop)) break;
    } else if (loop.replayCountsSteps && !(n < loop.counter->load())) {
      break;
    }
    if (loop.paceBeforeStep && pacing && paceAt(n)) break;
    continuation = step(n);
    n = n + 1;
    if (!loop.paceBeforeStep && pacing && paceAt(n)) break;
    if (loop.paceBeforeStep && pacing && continuation == 0 && loop.replayCountsSteps) {
      // The step that ends the loop was drawn after the last pacing: count it, or every later
      // replay would leave out what it drew.
      loop.counter->store(n);
    }
  }
  return n;
}

template <class Write>
void Drawing::Publish(Write&& write) {
  std::lock_guard publication(run_->flags.Publication);
  write();
  run_->flags.FigureDrawn = 1;
}

// What the program tells a run besides the figure: where its rows are kept, its pen, its flags.
struct FigureBinding {
  std::string_view section;
  platform::Colour pen;
  FigureFlags& flags;
};

// Runs a figure from its data entry to its end on the calling (worker) thread.
void RunFigure(Figure& figure, const FigureBinding& binding, canvas::Canvas& canvas,
               SharedState& state, Host& host);
// Redraws a figure from its accepted parameters, as many steps as its counters record.
void ReplayFigure(Figure& figure, platform::Colour pen, canvas::Canvas& canvas);

}  // namespace vortema::engine
