// A propagation figure run by a scripted user, with every drawing call recorded.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "figures/propagation/Propagation.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema::testing {

using PenCall = render::RecordedCall;
using PenRecorder = render::CallRecorder;

// The thirteen rows as typed, from a plain set of values: equal arcs, equatorial view, no lines.
struct PropagationRows {
  std::map<int, std::string> rows{{1, "0.5"}, {2, "10"}, {3, "100"}, {4, "0"}, {5, "0"},
                                  {6, "0"},   {7, "1"},  {8, "0"},   {9, "0"}, {10, "0"},
                                  {11, "0"},  {12, "0"}, {13, "1"}};
  int orario = 1;

  PropagationRows With(std::map<int, std::string> changes) const {
    PropagationRows r = *this;
    for (auto& [row, text] : changes) r.rows[row] = text;
    return r;
  }
  PropagationRows Anticlockwise() const {
    PropagationRows r = *this;
    r.orario = 0;
    return r;
  }
};

// Runs one variant with the rows: Play at the data entry, then Stop at pacing `stopAt` (0: never,
// the figure ends by itself). `extra` acts at every moment too, after the default script.
struct PropagationRun {
  using M = render::ScriptedHost::Moment;
  using Extra = std::function<void(render::ScriptedHost&, M, std::int64_t)>;

  HeadlessRig rig;
  PenRecorder recorder;
  int figureId;

  PropagationRun(const PropagationRows& r, std::int64_t stopAt = 0, int size = 400, int figure = 3,
                 Extra extra = nullptr, const std::function<void(HeadlessRig&)>& setup = nullptr)
      : rig(size, size), figureId(figure) {
    if (setup) setup(rig);
    rig.Run(figureId, {r.rows, r.orario, {}, stopAt}, extra, &recorder);
  }

  figures::Propagation& Figure() {
    return *static_cast<figures::Propagation*>(rig.figures.Get(figureId));
  }
  double Steps() { return Figure().State().StepCount.load(); }
  const std::vector<std::string>& Values() const { return rig.host.Values(); }
  // The calls a replay of the figure alone makes on a cleared canvas.
  std::vector<PenCall> ReplayCalls() {
    PenRecorder replay;
    rig.canvas.ClearCanvas(false);
    rig.canvas.AddObserver(&replay);
    figures::ReplayFigureById(rig.figures, figureId, rig.canvas);
    rig.canvas.RemoveObserver(&replay);
    return replay.calls;
  }
};

}  // namespace vortema::testing
