#include "figures/FigureTable.hpp"

#include "engine/Drawing.hpp"
#include "figures/propagation/Propagation.hpp"
#include "figures/tetraspirale/Tetraspirale.hpp"

namespace vortema::figures {

using platform::kBlack;
using platform::kBlue;
using platform::kGreen;
using platform::kGrey;

const std::array<FigureEntry, 11>& FigureTable() {
  static const std::array<FigureEntry, 11> table{{
      {1, 103, "&Tetraspirale ", "tetraspirale", kBlack},
      {2, 104, "&B/Symm", "bsymm", kBlack},
      {6, 110, "&Strutture Raggiate", "strutture-raggiate", kBlack},
      {3, 107, "&1 (Nero)", "propagazione-1", kBlack},
      {7, 111, "&2 (Nero)", "propagazione-2", kBlack},
      {8, 112, "&3 (Grigio)", "propagazione-3", kGrey},
      {9, 113, "&4 (Blu)", "propagazione-4", kBlue},
      {10, 114, "&5 (Verde)", "propagazione-5", kGreen},
      {11, 40002, "&6 (Verde)", "propagazione-6", kGreen},
      {4, 108, "&Composizione", "composizione", kBlack},
      {12, 40004, "&Vatrone", "stella", kBlack},
  }};
  return table;
}

const std::array<int, 11>& PaintOrder() {
  static const std::array<int, 11> order{1, 3, 7, 8, 9, 10, 11, 2, 4, 12, 6};
  return order;
}

const FigureEntry* FindFigure(int figureId) {
  for (const auto& e : FigureTable()) {
    if (e.figureId == figureId) return &e;
  }
  return nullptr;
}

const FigureEntry* FindFigureByCommand(int commandId) {
  for (const auto& e : FigureTable()) {
    if (e.commandId == commandId) return &e;
  }
  return nullptr;
}

const FigureEntry* FindFigureByName(std::string_view renderName) {
  for (const auto& e : FigureTable()) {
    if (renderName == e.renderName) return &e;
  }
  return nullptr;
}

FigureSet::FigureSet() {
  figures_[1] = std::make_unique<Tetraspirale>();
  for (const PropagationVariant& variant : kPropagationVariants) {
    figures_[static_cast<std::size_t>(variant.figureId)] = std::make_unique<Propagation>(variant);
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
  engine::RunFigure(*figure, state.Flags(id), entry->pen, canvas, state, host);
}

void ReplayShownFigures(FigureSet& figures, engine::SharedState& state, canvas::Canvas& canvas) {
  if (state.Assi) canvas.DrawAxes(platform::kBlue);
  for (int id : PaintOrder()) {
    engine::FigureFlags& flags = state.Flags(id);
    engine::Figure* figure = figures.Get(id);
    if (figure && flags.FigureOn && flags.FigureDrawn) {
      engine::ReplayFigure(*figure, FindFigure(id)->pen, canvas);
    }
  }
}

}  // namespace vortema::figures
