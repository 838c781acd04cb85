#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "canvas/Canvas.hpp"
#include "engine/Figure.hpp"
#include "engine/Host.hpp"
#include "engine/SharedState.hpp"

namespace vortema::figures {

// One row of the figure table: how a menu entry, its figure and its pen belong together.
struct FigureEntry {
  int figureId;
  int commandId;
  const char* menuText;
  const char* renderName;  // the figure's name on the renderer's command line
  platform::Colour pen;
};

// The figure table in menu order.
const std::array<FigureEntry, 11>& FigureTable();
const FigureEntry* FindFigure(int figureId);
const FigureEntry* FindFigureByCommand(int commandId);
const FigureEntry* FindFigureByName(std::string_view renderName);

// The order in which a repaint replays the figures that are on.
const std::array<int, 11>& PaintOrder();

// Every figure of the program, each owning its own state. A figure not built yet is absent.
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

// A repaint: the axes if they are on, then every figure that is on and drawn, in paint order.
void ReplayShownFigures(FigureSet& figures, engine::SharedState& state, canvas::Canvas& canvas);

}  // namespace vortema::figures
