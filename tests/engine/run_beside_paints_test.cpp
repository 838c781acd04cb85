// The run protocol across threads, as in the window program: a figure runs on a worker while the
// window thread repaints, replaying every shown figure from what the run has published so far.
// The repaints must neither block the run nor disturb it, and once the run is over a repaint
// shows exactly what the run drew. Under ThreadSanitizer this is where a field shared without
// an atomic or the publication lock would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "figures/FigureSet.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema {
namespace {

using M = render::ScriptedHost::Moment;
using testing::HeadlessRig;

std::vector<std::uint32_t> PixelsOf(const canvas::Canvas& c) {
  const auto& s = c.Pixels();
  return {s.Data(), s.Data() + static_cast<std::size_t>(s.Width()) * s.Height()};
}

// Figures whose run leaves on the canvas exactly what their replay draws.
// Their parameters come from the example settings file.
struct Case {
  int figureId;
  const char* name;
};
const Case kCases[] = {{1, "Tetraspirale"}, {2, "B/Symm"}, {3, "Propagazione 1"}, {12, "stella"}};

TEST(RunBesidePaints, RepaintsDuringARunLeaveItAsItWouldBeAlone) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HeadlessRig rig;
    canvas::Canvas window(200, 200);
    std::atomic<int> paints{0};
    std::atomic<bool> done{false};
    bool metUnderWay = false;  // the run saw the window paint while it waited
    // Halfway, the run waits until the window has painted twice, so that repaints meet a run
    // that is under way (a generous ceiling: a loaded machine may be slow to schedule).
    const auto waitForPaints = [&](render::ScriptedHost&, M moment, std::int64_t count) {
      if (moment != M::Pacing || count != 20) return;
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      const int seen = paints.load();
      while (paints.load() < seen + 2 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
      }
      metUnderWay = paints.load() >= seen + 2;
    };
    std::filesystem::copy_file(std::filesystem::path(VORTEMA_SOURCE_DIR) / "examples/Vatrone.INI",
                               rig.dir.Path() / "Vatrone.INI");
    render::UserPlan plan;
    plan.stopAtPacing = 40;
    plan.pacingLimit = 400;
    std::thread worker([&] {
      rig.Run(c.figureId, plan, waitForPaints);
      done = true;
    });
    while (!done.load()) {
      window.ClearCanvas(false);
      figures::ReplayShownFigures(rig.figures, rig.state, window);
      ++paints;
    }
    worker.join();
    EXPECT_TRUE(metUnderWay);
    const std::vector<std::uint32_t> run = rig.Pixels();
    ASSERT_TRUE(std::any_of(run.begin(), run.end(), [](std::uint32_t p) {
      return p != 0xFFFFFFFFu;
    })) << "the run drew nothing";
    window.ClearCanvas(false);
    figures::ReplayFigureById(rig.figures, c.figureId, window);
    EXPECT_EQ(PixelsOf(window), run);
  }
}

}  // namespace
}  // namespace vortema
