#include "figures/FigureSet.hpp"

#include "engine/Drawing.hpp"

namespace vortema::figures {

FigureSet::FigureSet() {
  for (const FigureEntry& entry : FigureTable()) {
    if (entry.make) figures_.at(static_cast<std::size_t>(entry.figureId)) = entry.make();
  }
}

FigureSet::~FigureSet() = default;

engine::Figure* FigureSet::Get(int figureId) {
  if (figureId < 0 || figureId > engine::kLastFigureId) return nullptr;
  return figures_[static_cast<std::size_t>(figureId)].get();
}

void RunFigureById(FigureSet& figures, engine::SharedState& state, canvas::Canvas& canvas,
                   engine::Host& host) {
  const int id = state.FigureId;
  const FigureEntry* entry = FindFigure(id);
  engine::Figure* figure = figures.Get(id);
  if (!entry || !figure) {
    state.FigureBusy = 0;
    return;
  }
  engine::RunFigure(*figure, {entry->section, entry->pen, state.Flags(id)}, canvas, state, host);
}

void ReplayFigureById(FigureSet& figures, int figureId, canvas::Canvas& canvas) {
  const FigureEntry* entry = FindFigure(figureId);
  engine::Figure* figure = figures.Get(figureId);
  if (entry && figure) engine::ReplayFigure(*figure, entry->pen, canvas);
}

void ReplayShownFigures(FigureSet& figures, engine::SharedState& state, canvas::Canvas& canvas) {
  if (state.Assi) canvas.DrawAxes(platform::kBlue);
  for (int id : PaintOrder()) {
    engine::FigureFlags& flags = state.Flags(id);
    engine::Figure* figure = figures.Get(id);
    if (!figure || !flags.FigureOn) continue;
    // A figure that is republishing its parameters in the middle of its run is not read here:
    // it holds this lock while it writes them, and FigureDrawn is 0 until they are whole.
    std::lock_guard publication(flags.Publication);
    if (flags.FigureDrawn) engine::ReplayFigure(*figure, FindFigure(id)->pen, canvas);
  }
}

}  // namespace vortema::figures
