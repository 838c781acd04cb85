#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/SharedState.hpp"

namespace vortema::engine {

class Drawing;

inline constexpr const char* kUnusedRowLabel = " - Non Usato -";

// What the run protocol needs to know of a figure's data entry.
struct FigureDescription {
  const char* section;  // its section of the settings file
  int persistedRows;    // rows 1..persistedRows are loaded and saved (11 at least)
  std::array<const char*, 13> labels;  // rows 1..13; nullptr shows kUnusedRowLabel
};

// The values of the data entry at the moment the user confirms it.
struct EntryValues {
  std::array<double, kParamRows + 1> slots{};  // index = row
  int orario = 1;
  double Row(int row) const { return slots.at(static_cast<std::size_t>(row)); }
};

// One figure: its accepted parameters and counters live in the object, so that the paint replay
// can redraw it at any time. Run and replay share Draw(), which is what keeps them identical.
class Figure {
 public:
  virtual ~Figure() = default;
  virtual const FigureDescription& Description() const = 0;
  // A run begins: reset the counters the replay reads.
  virtual void BeginRun() = 0;
  // Copies the accepted parameters and checks them in order; the first broken rule's message.
  virtual std::optional<std::string> Accept(const EntryValues& values) = 0;
  // The drawing, in run mode (logging and pacing through the Drawing) or replay mode.
  virtual void Draw(Drawing& drawing) = 0;
};

}  // namespace vortema::engine
