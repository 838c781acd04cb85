#pragma once
#include <array>
#include <memory>

#include "canvas/Canvas.hpp"
#include "engine/Figure.hpp"
#include "engine/Host.hpp"
#include "engine/SharedState.hpp"
#include "figures/FigureTable.hpp"

namespace vortema::figures {

// Every figure of the program, each owning its own state, made from the figure table. A figure
// not built yet is absent.
class FigureSet {
 public:
  FigureSet();
  ~FigureSet();
  engine::Figure* Get(int figureId);

 private:
  std::array<std::unique_ptr<engine::Figure>, engine::kLastFigureId + 1> figures_;
};

// The worker's body: runs the figure numbered state.FigureId in run mode; nothing for a number
// without a figure.
void RunFigureById(FigureSet& figures, engine::SharedState& state, canvas::Canvas& canvas,
                   engine::Host& host);

// Replays one figure from its accepted parameters, as many steps as its counters record.
void ReplayFigureById(FigureSet& figures, int figureId, canvas::Canvas& canvas);

// A repaint: the axes if they are on, then every figure that is on and drawn, in paint order.
void ReplayShownFigures(FigureSet& figures, engine::SharedState& state, canvas::Canvas& canvas);

}  // namespace vortema::figures
