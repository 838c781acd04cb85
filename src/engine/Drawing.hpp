#pragma once
#include <functional>
#include <string>

#include "canvas/Canvas.hpp"
#include "engine/Figure.hpp"
#include "engine/Host.hpp"
#include "engine/SharedState.hpp"

namespace vortema::engine {

// How a step loop departs from the plain frame (draw, log, pace, repeat).
struct StepLoop {
  Counter* counter = nullptr;   // the steps drawn so far; what pacing sets and a replay draws
  bool paced = true;            // false: drawn at once in both modes (no counter, no pacing)
  bool paceBeforeStep = false;  // pace, then draw (the first step was drawn before the loop)
  bool dropEarlyBack = false;   // the single-step wait also clears BackFlag before waiting
  bool stopEndsLoop = true;     // Stop ends the loop (a phase that runs to its end says false)
  bool replayCountsSteps = true;  // a replay draws `counter` steps (false: until the figure ends)
  // The value the counter is set to, and paced to, with n steps drawn. Empty: n itself. A phase
  // whose counter follows a quantity of its own (a circle index, say) returns that quantity.
  std::function<double(double n)> counterValue;
};

// One drawing of a figure, in run mode (on the worker, with logging and pacing) or replay mode
// (at once, silently). It owns the device context with the figure's pen and the hollow brush.
class Drawing {
 public:
  struct RunContext {
    SharedState& state;
    Host& host;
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
  void LogFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Run mode: Stop was pressed (or the program is quitting). Replay: never.
  bool StopRequested() const;
  // The program is quitting: nothing more is to be drawn.
  bool Cancelled() const;

  // The pause after a step, with `target` steps drawn: the Delay while playing, otherwise the
  // single-step wait (Avanti, Indietro with its step back, Play or Stop end it).
  void Pace(Counter& counter, double target, bool dropEarlyBack = false);

  // The step loop. `step(n)` draws step n (n = 0, 1, ...) and returns the continuation flag;
  // the loop ends when it is 0, when a replay has drawn `counter` steps, or at Stop.
  // Returns the number of steps drawn.
  template <class Step>
  double RunSteps(const StepLoop& loop, Step&& step, int continuation = 1);

 private:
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
  const auto paceAt = [&](double n) {
    const double value = loop.counterValue ? loop.counterValue(n) : n;
    loop.counter->store(value);
    Pace(*loop.counter, value, loop.dropEarlyBack);
  };
  double n = 0;
  for (;;) {
    if (continuation == 0 || Cancelled()) break;
    if (Running()) {
      if (Stopped(loop)) break;
    } else if (loop.replayCountsSteps && !(n < loop.counter->load())) {
      break;
    }
    if (loop.paceBeforeStep && pacing) {
      paceAt(n);
      if (Stopped(loop)) break;
    }
    continuation = step(n);
    n = n + 1;
    if (!loop.paceBeforeStep && pacing) paceAt(n);
    if (loop.paceBeforeStep && pacing && continuation == 0 && loop.replayCountsSteps) {
      // The step that ends the loop was drawn after the last pacing: count it, or every later
      // replay would leave out what it drew.
      loop.counter->store(n);
    }
  }
  return n;
}

// Runs a figure from its data entry to its end on the calling (worker) thread.
void RunFigure(Figure& figure, FigureFlags& flags, platform::Colour pen, canvas::Canvas& canvas,
               SharedState& state, Host& host);
// Redraws a figure from its accepted parameters, as many steps as its counters record.
void ReplayFigure(Figure& figure, platform::Colour pen, canvas::Canvas& canvas);

}  // namespace vortema::engine
