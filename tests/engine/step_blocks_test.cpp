// The step loop's departures, on a probe figure that sets one pixel per step: a first step drawn
// whatever Stop or the counter say, and a Play delay after which Stop is not looked at.
#include <gtest/gtest.h>

#include "engine/Drawing.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using M = render::ScriptedHost::Moment;
using testing::CallRecorder;
using testing::HeadlessRig;

// Two phases one after the other, each a RunSteps loop of single pixels on its own row, each
// with its own counter. The loops go on while the pixel is drawn (a 200-pixel row).
class Probe final : public engine::Figure {
 public:
  engine::StepLoop first;
  engine::StepLoop second;
  engine::Counter FirstSteps{0};
  engine::Counter SecondSteps{0};

  const engine::FigureDescription& Description() const override {
    static const engine::FigureDescription d{11, 11, {}};
    return d;
  }
  void BeginRun() override {
    FirstSteps = 0;
    SecondSteps = 0;
  }
  std::optional<std::string> Accept(const engine::EntryValues&) override { return std::nullopt; }
  void Draw(engine::Drawing& drawing) override {
    first.counter = &FirstSteps;
    second.counter = &SecondSteps;
    drawing.RunSteps(first, [&](double n) { return drawing.Pixel(n, 10, platform::kBlack); });
    drawing.RunSteps(second, [&](double n) { return drawing.Pixel(n, 20, platform::kBlack); });
  }
};

// The x of every pixel set on row y, in call order.
std::vector<long long> Row(const CallRecorder& r, long long y) {
  std::vector<long long> xs;
  for (const auto& call : r.Of("pixel")) {
    if (call.v[1] == y) xs.push_back(call.v[0]);
  }
  return xs;
}

// A run of the probe by a scripted user who presses Play at the data entry, then does `extra`.
struct ProbeRun {
  HeadlessRig rig;
  CallRecorder recorder;

  ProbeRun(Probe& probe, int delay, render::ScriptedUser::Extra extra) {
    rig.state.Delay = delay;
    render::ScriptedUser user({}, std::move(extra));
    rig.host.SetScript(user.Script());
    rig.canvas.AddObserver(&recorder);
    rig.state.Flags(1).FigureOn = 1;
    engine::RunFigure(probe, {"Probe", platform::kBlack, rig.state.Flags(1)}, rig.canvas, rig.state,
                      rig.host);
    rig.canvas.RemoveObserver(&recorder);
  }
  std::vector<long long> ReplayRow(Probe& probe, long long y) {
    CallRecorder replay;
    rig.canvas.AddObserver(&replay);
    engine::ReplayFigure(probe, platform::kBlack, rig.canvas);
    rig.canvas.RemoveObserver(&replay);
    return Row(replay, y);
  }
};

TEST(StepBlocks, FirstStepAlwaysIsDrawnAfterAStopAndByAReplayOfNoSteps) {
  for (bool always : {false, true}) {
    SCOPED_TRACE(always);
    Probe probe;
    probe.second.firstStepAlways = always;
    // Stop at the third pacing ends the first phase; the second one begins with Stop pressed.
    ProbeRun run(probe, 0, [](render::ScriptedHost& h, M m, std::int64_t count) {
      if (m == M::Pacing && count == 3) h.Press(CommandButton::Stop);
    });
    const std::vector<long long> none, first{0};
    EXPECT_EQ(Row(run.recorder, 10), (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(probe.FirstSteps.load(), 3.0);
    EXPECT_EQ(Row(run.recorder, 20), always ? first : none);
    EXPECT_EQ(probe.SecondSteps.load(), always ? 1.0 : 0.0);
    EXPECT_EQ(run.rig.host.Count(M::Pacing), always ? 4 : 3);

    // A replay of a counter at 0 or below still draws the first step, and only that.
    for (double count : {0.0, -2.0}) {
      probe.SecondSteps = count;
      EXPECT_EQ(run.ReplayRow(probe, 20), always ? first : none);
    }
    probe.SecondSteps = 3;
    EXPECT_EQ(run.ReplayRow(probe, 20), (std::vector<long long>{0, 1, 2}));
  }
}

TEST(StepBlocks, WithoutAStopTestAfterTheDelayAStopInTheDelayActsOneStepLater) {
  struct Case {
    M where;                 // Stop pressed at the start of the fourth pacing, or in its delay
    double steps;            // steps of the first phase when it ends
    std::int64_t elapsedMs;  // one entry poll, then the delays that were slept
  };
  const Case cases[] = {
      {M::Pacing, 4, 200 + 3 * 30},     // before the pacing looked at Play: no delay, ends now
      {M::PlayDelay, 5, 200 + 4 * 30},  // the delay is slept, the next step drawn, then the end
  };
  for (const Case& c : cases) {
    Probe probe;
    probe.first.pace.stopTestAfterDelay = false;
    probe.first.pace.delayUnitMs = 10;
    ProbeRun run(probe, 3, [&](render::ScriptedHost& h, M m, std::int64_t count) {
      if (m == c.where && count == 4) h.Press(CommandButton::Stop);
    });
    EXPECT_EQ(probe.FirstSteps.load(), c.steps);
    EXPECT_EQ(run.rig.host.ElapsedMs(), c.elapsedMs);
    EXPECT_EQ(probe.SecondSteps.load(), 0.0);  // the Stop ended the second phase before it began
  }
}

}  // namespace
}  // namespace vortema
