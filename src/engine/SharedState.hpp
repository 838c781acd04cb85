#pragma once
#include <array>
#include <atomic>
#include <mutex>

namespace vortema::engine {

// A step counter: written by the running figure, read by paint replays on the other thread.
using Counter = std::atomic<double>;

inline constexpr int kFirstFigureId = 1;
inline constexpr int kLastFigureId = 12;
inline constexpr int kParamRows = 14;  // rows 1..13 are parameters, row 14 a derived display

// The two flags that tie a menu entry to its figure, and the lock that publishes its parameters.
//
// Publication rule: a figure's state that paint replays read (its accepted parameters and
// whatever else its Draw() reads besides the atomic counters) is written only while FigureDrawn
// is 0 and under Publication; a paint replay on the window thread takes Publication and reads the
// state only when FigureDrawn is 1. The engine's data entry and Drawing::Publish do the writing
// side; figures::ReplayShownFigures the reading side. The lock is held for plain copies only,
// never across a call into the window, so neither thread can wait on the other through it.
struct FigureFlags {
  std::atomic<int> FigureOn{0};     // switched on by the menu
  std::atomic<int> FigureDrawn{0};  // parameters accepted: replayed while both are set
  std::mutex Publication;
};

// Everything the window side and the figure side share. Each field has one writer at a time
// (the command buttons write the flags, the running figure clears them) and is read by the other
// thread without locks, so every field is atomic.
struct SharedState {
  // Command flags, written by the command buttons, read and cleared by the running figure.
  std::atomic<int> PlayFlag{0};
  std::atomic<int> StopFlag{0};
  std::atomic<int> ForwardFlag{0};
  std::atomic<int> BackFlag{0};

  // Entry panel values.
  std::atomic<int> Delay{1};   // tenths of a second between steps while playing, 0..99
  std::atomic<int> Passo{5};   // pixels per axes move, 1..50
  std::atomic<int> Orario{1};  // 1 clockwise, 0 anticlockwise
  std::array<std::atomic<double>, kParamRows + 1> ParamSlots{};  // index = row, 1..14

  // Run state, written by the running figure.
  std::atomic<int> FigureBusy{0};
  std::atomic<int> EntryActive{0};
  std::atomic<int> FigureId{0};

  // Window state.
  std::atomic<int> Voce{1};
  std::atomic<int> Assi{0};
  std::atomic<int> StellaVatronica{0};
  std::atomic<int> DataEntryShown{0};
  std::atomic<int> CommandPanelShown{0};
  std::atomic<int> MuoveAssi{0};
  std::atomic<int> VisValori{0};
  std::atomic<int> AboutOpen{0};

  std::array<FigureFlags, kLastFigureId + 1> Figures{};  // index = FigureId

  FigureFlags& Flags(int figureId) { return Figures.at(static_cast<std::size_t>(figureId)); }
};

}  // namespace vortema::engine
