#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/Canvas.hpp"
#include "engine/Drawing.hpp"
#include "figures/FigureSet.hpp"
#include "platform/TempFolder.hpp"
#include "render/CallRecorder.hpp"
#include "render/ScriptedHost.hpp"
#include "render/ScriptedUser.hpp"

namespace vortema::testing {

// A private folder that disappears with the test.
using TempDir = platform::TempFolder;

// Everything a figure run needs, without windows: a canvas whose repaint replays the figures
// that are on, the shared state, every figure, and a scripted user with a virtual clock.
struct HeadlessRig {
  explicit HeadlessRig(int width = 200, int height = 200);

  // What the menu does for a figure that is off: switch it on and run it (here, synchronously),
  // with whatever script the host has.
  void Run(int figureId);
  // The same with a scripted user following `plan`; every primitive call of the run is recorded
  // into `recorder` when one is given.
  void Run(int figureId, const render::UserPlan& plan, render::ScriptedUser::Extra extra = nullptr,
           render::CallRecorder* recorder = nullptr);
  std::vector<std::uint32_t> Pixels() const;
  // The figure replayed alone on a cleared canvas.
  std::vector<std::uint32_t> ReplayAlone(int figureId);

  TempDir dir;
  canvas::Canvas canvas;
  engine::SharedState state;
  figures::FigureSet figures;
  render::ScriptedHost host;
};

using render::CallRecorder;
using render::RecordedCall;

}  // namespace vortema::testing
