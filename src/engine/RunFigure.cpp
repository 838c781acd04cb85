/*
 * Runs a figure on the worker thread: its counters are reset, the opening data entry runs, and
 * only an accepted entry leads to a run-mode Drawing and Draw. FigureBusy is then cleared and the
 * command panel closed whatever the outcome, and ReplayFigure calls the same Draw with no run
 * context.
 */
#include "engine/DataEntry.hpp"
#include "engine/Drawing.hpp"

namespace vortema::engine {

void RunFigure(Figure& figure, const FigureBinding& binding, canvas::Canvas& canvas,
               SharedState& state, Host& host) {
  figure.BeginRun();
  if (OpeningEntry(figure, binding.section, binding.flags, state, host) == EntryOutcome::Accepted) {
    Drawing::RunContext run{state, host, binding.flags, binding.section};
    Drawing drawing(figure, binding.pen, canvas, &run);
    figure.Draw(drawing);
  }
  state.FigureBusy = 0;
  host.CloseCommandPanel();
}

void ReplayFigure(Figure& figure, platform::Colour pen, canvas::Canvas& canvas) {
  Drawing drawing(figure, pen, canvas, nullptr);
  figure.Draw(drawing);
}

}  // namespace vortema::engine
