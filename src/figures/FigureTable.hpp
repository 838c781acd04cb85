#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/Figure.hpp"
#include "platform/Colour.hpp"

namespace vortema::figures {

// One row of the figure table: how a menu entry, its figure, its pen and its section of the
// settings file belong together. Everything else (the figure set, the paint order, the menu, the
// renderer's names) is derived from this table.
struct FigureEntry {
  int figureId;
  int commandId;
  const char* menuText;
  const char* renderName;  // the figure's name on the renderer's command line
  platform::Colour pen;
  std::string_view section;  // its rows in the settings file
  int paintRank;             // a repaint replays the figures that are on in increasing rank
  bool needsStarSwitch;      // its menu entry is enabled only while "StellaVatronica" is set
  // Makes the figure with its own state; nullptr for a figure that is not built yet.
  std::unique_ptr<engine::Figure> (*make)();
};

inline constexpr std::size_t kFigureCount = 11;

// The figure table in menu order.
const std::array<FigureEntry, kFigureCount>& FigureTable();
const FigureEntry* FindFigure(int figureId);
const FigureEntry* FindFigureByCommand(int commandId);
const FigureEntry* FindFigureByName(std::string_view renderName);

// The figure ids in the order in which a repaint replays them.
const std::array<int, kFigureCount>& PaintOrder();

}  // namespace vortema::figures
