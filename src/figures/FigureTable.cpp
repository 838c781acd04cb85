/*
 * Holds the single table of figures and answers lookups on it. Each row ties a figure id, menu
 * command, render name, pen, settings section and paint rank to a factory, and PaintOrder derives
 * the replay sequence from the ranks. The table and the order are each built once, on first call,
 * so the returned pointers and references stay valid for the rest of the program.
 */
#include "figures/FigureTable.hpp"

#include <algorithm>

#include "figures/bsymm/BSymm.hpp"
#include "figures/composition/Composition.hpp"
#include "figures/propagation/Propagation.hpp"
#include "figures/radiant/StruttureRaggiate.hpp"
#include "figures/star/Star.hpp"
#include "figures/tetraspirale/Tetraspirale.hpp"
#include "settings/Settings.hpp"

namespace vortema::figures {

using platform::kBlack;
using platform::kBlue;
using platform::kGreen;
using platform::kGrey;
namespace s = settings;

namespace {

template <class F>
std::unique_ptr<engine::Figure> Make() {
  return std::make_unique<F>();
}

// The six Propagazione entries are one figure with six variants.
template <std::size_t variant>
std::unique_ptr<engine::Figure> MakePropagation() {
  // The template argument indexes kPropagationVariants, so the six Propagazione rows use variants
  // 0 to 5.
  return std::make_unique<Propagation>(kPropagationVariants[variant]);
}

}  // namespace

const std::array<FigureEntry, kFigureCount>& FigureTable() {
  // Rows are in menu order, not id order; the ids skip 5, so FindFigure(5) returns nullptr.
  static const std::array<FigureEntry, kFigureCount> table{{
      {1, 103, "&Tetraspirale ", "tetraspirale", kBlack, s::kTetraspiraleSection, 1, false,
       Make<Tetraspirale>},
      {2, 104, "&B/Symm", "bsymm", kBlack, s::kBSymmSection, 8, false, Make<BSymm>},
      {6, 110, "&Strutture Raggiate", "strutture-raggiate", kBlack, s::kRadiantSection, 11, false,
       Make<StruttureRaggiate>},
      {3, 107, "&1 (Nero)", "propagazione-1", kBlack, s::kPropagationSection, 2, false,
       MakePropagation<0>},
      {7, 111, "&2 (Nero)", "propagazione-2", kBlack, s::kPropagationSection, 3, false,
       MakePropagation<1>},
      {8, 112, "&3 (Grigio)", "propagazione-3", kGrey, s::kPropagationSection, 4, false,
       MakePropagation<2>},
      {9, 113, "&4 (Blu)", "propagazione-4", kBlue, s::kPropagationSection, 5, false,
       MakePropagation<3>},
      {10, 114, "&5 (Verde)", "propagazione-5", kGreen, s::kPropagationSection, 6, false,
       MakePropagation<4>},
      {11, 40002, "&6 (Verde)", "propagazione-6", kGreen, s::kPropagationSection, 7, false,
       MakePropagation<5>},
      {4, 108, "&Composizione", "composizione", kBlack, s::kComposizioneSection, 9, false,
       Make<Composition>},
      {12, 40004, "&Vatrone", "stella", kBlack, s::kStarSection, 10, true, Make<Star>},
  }};
  return table;
}

const std::array<int, kFigureCount>& PaintOrder() {
  static const std::array<int, kFigureCount> order = [] {
    // All ranks are distinct, so the sort's instability cannot reorder rows; with this table the
    // order comes out as ids 1, 3, 7, 8, 9, 10, 11, 2, 4, 12, 6.
    std::array<const FigureEntry*, kFigureCount> byRank{};
    for (std::size_t i = 0; i < kFigureCount; ++i) byRank[i] = &FigureTable()[i];
    std::sort(byRank.begin(), byRank.end(), [](const FigureEntry* a, const FigureEntry* b) {
      return a->paintRank < b->paintRank;
    });
    std::array<int, kFigureCount> ids{};
    for (std::size_t i = 0; i < kFigureCount; ++i) ids[i] = byRank[i]->figureId;
    return ids;
  }();
  return order;
}

// A linear scan that returns the first matching row, or nullptr when none matches.
const FigureEntry* FindFigure(int figureId) {
  for (const auto& e : FigureTable()) {
    if (e.figureId == figureId) return &e;
  }
  return nullptr;
}

// For example, command 40002 finds the propagazione-6 row.
const FigureEntry* FindFigureByCommand(int commandId) {
  for (const auto& e : FigureTable()) {
    if (e.commandId == commandId) return &e;
  }
  return nullptr;
}

// renderName converts to string_view, so the match is exact and case-sensitive; e.g. "stella"
// finds the Vatrone row.
const FigureEntry* FindFigureByName(std::string_view renderName) {
  for (const auto& e : FigureTable()) {
    if (renderName == e.renderName) return &e;
  }
  return nullptr;
}

}  // namespace vortema::figures
