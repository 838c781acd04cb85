#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/SharedState.hpp"

namespace vortema::engine {

class Drawing;

inline constexpr const char* kUnusedRowLabel = " - Non Usato -";

// How a figure's data entry departs from the plain one (wait, save, check, again on a refusal).
// A figure without rules (Accept never refuses) has an entry that runs once.
struct EntryRule {
  bool enablesPlay = true;  // false: the Play button is left as it was when the entry begins
};

// What the run protocol needs to know of a figure's data entry.
struct FigureDescription {
  int loadedRows;  // rows 1..loadedRows are read from the figure's section (11 at least)
  int savedRows;   // rows 1..savedRows are written back when the user confirms
  std::array<const char*, 13> labels;  // rows 1..13; nullptr shows kUnusedRowLabel
  EntryRule entry{};
  // Rows 1..labelledRows get their label (or kUnusedRowLabel); the rows after them keep the label
  // an earlier figure left.
  int labelledRows = 13;
};

// The values of the data entry at the moment the user confirms it.
struct EntryValues {
  std::array<double, kParamRows + 1> slots{};  // index = row
  int orario = 1;
  double Row(int row) const { return slots.at(static_cast<std::size_t>(row)); }
};

// One figure: its accepted parameters and counters live in the object, so that the paint replay
// can redraw it at any time. Run and replay share Draw(), which is what keeps them identical.
//
// The window thread replays a figure while the worker runs it, so the state Draw() reads follows
// the publication rule of FigureFlags: Accept() is called under the figure's publication lock
// while FigureDrawn is 0; in the middle of a run the state is rewritten only through
// Drawing::Withdraw and Drawing::Publish. Step counters are atomics and are written freely.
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
