// The Composizione figure run by a scripted user, with every drawing call recorded.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "figures/common/SpiralConstants.hpp"
#include "figures/composition/CircleSpiral.hpp"
#include "figures/composition/Composition.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema::testing {

constexpr int kComposition = 4;

// The thirteen rows as typed. The plain set: the first mode, R0 30, A 20, H4 12 (a spiral
// daughter), KE 0.2, D12 2, W 0; the rows of the second mode ready for NN to select it.
struct CompositionRows {
  std::map<int, std::string> rows{{1, "0"},  {2, "30"}, {3, "20"}, {4, "12"},  {5, "0.2"},
                                  {6, "0"},  {7, "30"}, {8, "0"},  {9, "0.7"}, {10, "0"},
                                  {11, "0"}, {12, "2"}, {13, "0"}};
  int orario = 1;

  CompositionRows With(std::map<int, std::string> changes) const {
    CompositionRows r = *this;
    for (auto& [row, text] : changes) r.rows[row] = text;
    return r;
  }
  CompositionRows Anticlockwise() const {
    CompositionRows r = *this;
    r.orario = 0;
    return r;
  }
};

// Which counter a pacing published: 1, 2 or 3 (0 when none changed, as at a pacing that
// publishes the value its counter already holds).
struct PacingLog {
  std::vector<int> stages;
  double last[4] = {0, 0, -1.0, 0};
};

// Runs the figure with the rows: Play at each data entry (typing `laterRows` at the second), Stop
// at pacing `stopAt` (0: never; the run stops by itself or at `pacingLimit`).
struct CompositionRun {
  using M = render::ScriptedHost::Moment;
  using Extra = std::function<void(render::ScriptedHost&, M, std::int64_t)>;

  HeadlessRig rig;
  CallRecorder recorder;
  PacingLog pacings;
  bool limitReached = false;

  explicit CompositionRun(const CompositionRows& r, std::int64_t stopAt = 0, int size = 200,
                          Extra extra = nullptr, std::map<int, std::string> laterRows = {},
                          std::int64_t pacingLimit = 200000)
      : rig(size, size) {
    render::UserPlan plan{r.rows, r.orario, std::move(laterRows), stopAt, pacingLimit};
    render::ScriptedUser user(plan, [&](render::ScriptedHost& host, M m, std::int64_t n) {
      if (m == M::Pacing) NotePacing();
      if (extra) extra(host, m, n);
    });
    rig.host.SetScript(user.Script());
    rig.canvas.AddObserver(&recorder);
    rig.Run(kComposition);
    rig.canvas.RemoveObserver(&recorder);
    rig.host.SetScript(nullptr);
    limitReached = user.LimitReached();
  }

  figures::Composition& Figure() {
    return *static_cast<figures::Composition*>(rig.figures.Get(kComposition));
  }
  figures::CompositionState& State() { return Figure().State(); }
  const std::vector<std::string>& Values() const { return rig.host.Values(); }
  std::size_t Logged(const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& line : Values()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  engine::FigureFlags& Flags() { return rig.state.Flags(kComposition); }
  // How many pixels of the canvas, as the run left it, a replay of the figure alone on a
  // cleared canvas draws differently (the canvas is read before the replay clears it).
  std::size_t ReplayDifference() {
    const std::vector<std::uint32_t> drawn = rig.Pixels();
    const std::vector<std::uint32_t> replay = rig.ReplayAlone(kComposition);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != replay[i];
    return differ;
  }
  // The calls a replay of the figure alone makes on a cleared canvas.
  std::vector<RecordedCall> ReplayCalls() {
    CallRecorder replay;
    rig.canvas.ClearCanvas(false);
    rig.canvas.AddObserver(&replay);
    figures::ReplayFigureById(rig.figures, kComposition, rig.canvas);
    rig.canvas.RemoveObserver(&replay);
    return replay.calls;
  }
  // The calls of the run after its last clearing of the canvas: what is on the canvas now.
  std::vector<RecordedCall> CallsShown() const {
    std::size_t from = 0;
    for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
      if (recorder.calls[i].kind == "clear") from = i + 1;
    }
    return {recorder.calls.begin() + static_cast<std::ptrdiff_t>(from), recorder.calls.end()};
  }

 private:
  void NotePacing() {
    figures::CompositionState& s = Figure().State();
    const double now[4] = {0, s.Stage1Count.load(), s.Stage2Count.load(), s.Stage3Count.load()};
    int stage = 0;
    for (int i = 1; i <= 3; ++i) {
      if (now[i] != pacings.last[i]) stage = i;
      pacings.last[i] = now[i];
    }
    pacings.stages.push_back(stage);
  }
};

// The first spiral of the first mode as the figure builds it, for checks against its values.
inline figures::CircleSpiral FirstSpiral(double R0, double Adeg, double ox, double oy) {
  const double Amax = figures::LimitAngle();
  const double a = Adeg * figures::kDegToRad;
  const double k = (Amax - a) / Amax;
  return figures::CircleSpiral(ox, oy, R0 / (1 + k), a, k, 1, 1);
}

// The number of the first circle of a spiral that has turned a full turn.
inline double FullTurnStep(const figures::CircleSpiral& s) {
  double n = 1;
  while (!(s.Step(n).theta >= figures::kFullTurn)) n = n + 1;
  return n;
}

}  // namespace vortema::testing
