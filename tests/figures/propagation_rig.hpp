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

// One primitive call with the pen it was drawn with.
struct PenCall {
  std::string kind;  // circle, line, pixel, clear
  std::vector<long long> v;
  int result = 0;
  platform::Colour colour = 0;

  bool operator==(const PenCall&) const = default;
};

class PenRecorder final : public canvas::CallObserver {
 public:
  std::vector<PenCall> calls;

  std::vector<PenCall> Of(const std::string& kind) const {
    std::vector<PenCall> out;
    for (const auto& c : calls) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  void OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r, int drawn,
                platform::Colour pen) override {
    calls.push_back({"circle", {V(cx), V(cy), V(r)}, drawn, pen});
  }
  void OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
              canvas::PixelCoord y2, platform::Colour pen) override {
    calls.push_back({"line", {V(x1), V(y1), V(x2), V(y2)}, 0, pen});
  }
  void OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour colour,
               int set) override {
    calls.push_back({"pixel", {V(x), V(y)}, set, colour});
  }
  void OnClear(int repaint) override { calls.push_back({"clear", {}, repaint, 0}); }

 private:
  static long long V(canvas::PixelCoord c) { return c ? *c : -999999999LL; }
};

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

  PropagationRun(const PropagationRows& r, std::int64_t stopAt = 0, int size = 400,
                 int figure = 3, Extra extra = nullptr,
                 const std::function<void(HeadlessRig&)>& setup = nullptr)
      : rig(size, size), figureId(figure) {
    if (setup) setup(rig);
    rig.host.SetScript([=](render::ScriptedHost& h, M m, std::int64_t count) {
      if (m == M::EntryWait) {
        if (!h.DataErrors().empty()) {
          h.Press(engine::CommandButton::Stop);
          return;
        }
        for (const auto& [row, text] : r.rows) h.Type(row, text);
        h.State().Orario = r.orario;
        h.Press(engine::CommandButton::Play);
      }
      if (m == M::Pacing && count == stopAt) h.Press(engine::CommandButton::Stop);
      if (extra) extra(h, m, count);
    });
    rig.canvas.AddObserver(&recorder);
    rig.Run(figureId);
    rig.canvas.RemoveObserver(&recorder);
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
    engine::ReplayFigure(Figure(), figures::FindFigure(figureId)->pen, rig.canvas);
    rig.canvas.RemoveObserver(&replay);
    return replay.calls;
  }
};

}  // namespace vortema::testing
