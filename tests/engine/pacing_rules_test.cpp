// The engine's building blocks as figures use them: pacing rules, MayGoOn, and the publication of
// state in the middle of a run. A small counting figure stands in for a real one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Drawing.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using engine::PaceRule;
using M = render::ScriptedHost::Moment;
using testing::HeadlessRig;

// Draws step n as the pixel (n, 1), paces after each step on Steps, and ends after `last` steps
// or when the pacing says Stop; a replay draws Steps steps. In run mode it notes which step numbers
// it drew.
class CountingFigure final : public engine::Figure {
 public:
  explicit CountingFigure(PaceRule rule, double last = 8) : rule_(rule), last_(last) {}

  const engine::FigureDescription& Description() const override {
    static const engine::FigureDescription d{11, 11, {}};
    return d;
  }
  void BeginRun() override { Steps = 0; }
  std::optional<std::string> Accept(const engine::EntryValues&) override { return std::nullopt; }
  void Draw(engine::Drawing& d) override {
    ++draws;
    if (!d.Running()) ++replays;
    double n = 0;
    for (;;) {
      // A run is ended by the pacing's answer alone, so that the rules show.
      if (!d.Running() && !d.MayGoOn(Steps, n)) break;
      d.Pixel(n, 1, platform::kBlack);
      if (d.Running()) drawnSteps.push_back(n);
      n = n + 1;
      if (n >= last_) break;
      if (d.PaceStep(Steps, n, rule_)) break;
    }
    if (midRun && d.Running()) midRun(d);
  }

  engine::Counter Steps{0};
  std::vector<double> drawnSteps;
  int draws = 0;
  int replays = 0;
  std::function<void(engine::Drawing&)> midRun;

 private:
  PaceRule rule_;
  double last_;
};

constexpr int kId = 5;  // a figure number the figure table leaves free

struct Bench {
  HeadlessRig rig{20, 20};
  CountingFigure figure;

  explicit Bench(PaceRule rule, double last = 8) : figure(rule, last) {
    rig.canvas.SetRepaintHandler([this] {
      auto& flags = rig.state.Flags(kId);
      std::lock_guard publication(flags.Publication);
      if (flags.FigureOn && flags.FigureDrawn)
        engine::ReplayFigure(figure, platform::kBlack, rig.canvas);
    });
  }
  void Run(render::ScriptedHost::Script script) {
    rig.host.SetScript(std::move(script));
    rig.state.Flags(kId).FigureOn = 1;
    rig.state.FigureBusy = 1;
    engine::RunFigure(figure, {"Prova", platform::kBlack, rig.state.Flags(kId)}, rig.canvas,
                      rig.state, rig.host);
  }
};

TEST(PaceRule, ThePlayDelayIsDelayTimesTheRulesUnit) {
  for (const int unit : {100, 10}) {
    PaceRule rule;
    rule.delayUnitMs = unit;
    Bench b(rule, 4);
    b.rig.state.Delay = 3;
    b.Run([](render::ScriptedHost& h, M m, std::int64_t) {
      if (m == M::EntryWait) h.Press(CommandButton::Play);
    });
    // One entry poll, then a delay after each of steps 1..3 (the fourth ends the figure).
    EXPECT_EQ(b.rig.host.ElapsedMs(), 200 + 3 * 3 * unit) << unit;
  }
}

TEST(PaceRule, WithoutAStopTestAfterTheDelayStopTakesEffectOneStepLater) {
  struct Case {
    bool stopTestAfterDelay;
    std::vector<double> drawn;
  } cases[] = {{true, {0, 1}}, {false, {0, 1, 2}}};
  for (const Case& c : cases) {
    PaceRule rule;
    rule.stopTestAfterDelay = c.stopTestAfterDelay;
    Bench b(rule);
    b.rig.state.Delay = 1;
    b.Run([](render::ScriptedHost& h, M m, std::int64_t count) {
      if (m == M::EntryWait) h.Press(CommandButton::Play);
      if (m == M::PlayDelay && count == 2) h.Press(CommandButton::Stop);  // in the second delay
    });
    EXPECT_EQ(b.figure.drawnSteps, c.drawn) << c.stopTestAfterDelay;
    EXPECT_EQ(b.figure.Steps.load(), static_cast<double>(c.drawn.size()));
  }
}

TEST(PaceRule, IndietroMovesTheDrawingBackOnlyWhenTheStepFollowsTheCounter) {
  // Avanti at the entry draws step 0; then, in the single-step wait: Indietro twice, a poll
  // without a button, Avanti; then Stop at the next wait.
  struct Case {
    bool stepFollowsCounter;
    std::vector<double> drawn;
    double steps;
  } cases[] = {
      // The plain wait restores the steps taken back and draws the next one.
      {false, {0, 1}, 2},
      // Following the counter, the drawing itself went back: step -1 comes next.
      {true, {0, -1}, 0},
  };
  for (const Case& c : cases) {
    PaceRule rule;
    rule.stepFollowsCounter = c.stepFollowsCounter;
    Bench b(rule);
    b.Run([](render::ScriptedHost& h, M m, std::int64_t count) {
      if (m == M::EntryWait) h.Press(CommandButton::Forward);
      if (m == M::StepWait && (count == 1 || count == 2)) h.Press(CommandButton::Back);
      if (m == M::StepWait && count == 4) h.Press(CommandButton::Forward);
      if (m == M::StepWait && count == 5) h.Press(CommandButton::Stop);
    });
    EXPECT_EQ(b.figure.drawnSteps, c.drawn) << c.stepFollowsCounter;
    EXPECT_EQ(b.figure.Steps.load(), c.steps) << c.stepFollowsCounter;
    // Each step back repaints and catches up (two replays); the plain wait catches up once more.
    EXPECT_EQ(b.figure.replays, c.stepFollowsCounter ? 4 : 5);
  }
}

TEST(MayGoOn, RunsGoOnUntilStopAndReplaysUntilTheCounter) {
  Bench b(PaceRule{});
  b.Run([](render::ScriptedHost& h, M m, std::int64_t count) {
    if (m == M::EntryWait) h.Press(CommandButton::Play);
    if (m == M::Pacing && count == 3) h.Press(CommandButton::Stop);
  });
  EXPECT_EQ(b.figure.drawnSteps, (std::vector<double>{0, 1, 2}));
  testing::CallRecorder replay;
  b.rig.canvas.AddObserver(&replay);
  engine::ReplayFigure(b.figure, platform::kBlack, b.rig.canvas);
  b.rig.canvas.RemoveObserver(&replay);
  ASSERT_EQ(replay.calls.size(), 3u);
  EXPECT_EQ(replay.calls.back().v, (std::vector<long long>{2, 1}));
}

TEST(Publication, AWithdrawnFigureIsLeftOutOfRepaintsUntilItIsPublishedAgain) {
  Bench b(PaceRule{}, 2);
  int seenAfterPublish = 0;
  b.figure.midRun = [&](engine::Drawing& d) {
    const int before = b.figure.replays;
    d.Withdraw();
    EXPECT_EQ(b.rig.state.Flags(kId).FigureDrawn, 0);
    d.Canvas().ClearCanvas(true);
    EXPECT_EQ(b.figure.replays, before);  // withdrawn: not replayed
    d.Publish([&] { seenAfterPublish = 1; });
    EXPECT_EQ(b.rig.state.Flags(kId).FigureDrawn, 1);
    d.Canvas().ClearCanvas(true);
    EXPECT_EQ(b.figure.replays, before + 1);
  };
  b.Run([](render::ScriptedHost& h, M m, std::int64_t) {
    if (m == M::EntryWait) h.Press(CommandButton::Play);
  });
  EXPECT_EQ(seenAfterPublish, 1);
}

}  // namespace
}  // namespace vortema
