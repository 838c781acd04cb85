// Composizione's stages: the equal-area rings and the third construction of the second mode, the
// daughters of the first, continuous propagation, and replays that follow the three counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "composition_rig.hpp"
#include "platform/CFormat.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using figures::CircleSpiral;
using figures::SpiralCircle;
using testing::CompositionRows;
using testing::CompositionRun;
using M = render::ScriptedHost::Moment;

long long Px(double v) { return static_cast<long long>(v); }  // truncation toward zero

// The second mode's spiral with the plain rows (R0 30, AA 0.7) on the 200 x 200 canvas, and its
// last circle: X and xe.
struct ConcentricEnd {
  double X;
  double xe;
  double n;
};
ConcentricEnd PlainConcentricEnd(double R0 = 30, double AA = 0.7) {
  const double Amax = figures::LimitAngle();
  const CircleSpiral one(100, 100, R0 / (1 + AA), (1 - AA) * Amax, AA, 1, 1);
  const double n = testing::FullTurnStep(one);
  const SpiralCircle last = one.Step(n);
  return {last.radius, 100 + last.offset * std::cos(last.theta), n};
}

std::vector<std::size_t> Find(const std::vector<testing::RecordedCall>& calls,
                              const testing::RecordedCall& wanted) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] == wanted) at.push_back(i);
  }
  return at;
}

TEST(CompositionConcentric, FourEqualAreaRingsAndTheGreyFourthOnceStageThreeHasBegun) {
  const ConcentricEnd end = PlainConcentricEnd();
  const double D = end.X / std::sqrt(4.0);
  using Call = testing::RecordedCall;
  const long long xe = Px(end.xe);
  const Call line{"line", {xe, 0, xe, 200}, 0, platform::kBlack};
  const Call ringX{"circle", {xe, 100, Px(end.X)}, 1, platform::kBlack};
  const Call greyX{"circle", {xe, 100, Px(end.X)}, 1, platform::kGrey};
  for (const char* w : {"0", "1"}) {
    CompositionRun run(CompositionRows{}.With({{8, "4"}, {11, w}}), 400);
    const auto& calls = run.recorder.calls;
    // After the spiral's base and its circles: the line at xe, then the rings D, X sqrt(2/4),
    // X sqrt(3/4), then stage 3 begins with the circle of radius X.
    const std::size_t first = 1 + static_cast<std::size_t>(end.n);
    ASSERT_GT(calls.size(), first + 5) << w;
    EXPECT_EQ(calls[first], line) << w;
    EXPECT_EQ(calls[first + 1], (Call{"circle", {xe, 100, Px(D)}, 1, platform::kBlack})) << w;
    EXPECT_EQ(calls[first + 2],
              (Call{"circle", {xe, 100, Px(std::sqrt(2.0) * D)}, 1, platform::kBlack}))
        << w;
    EXPECT_EQ(calls[first + 3],
              (Call{"circle", {xe, 100, Px(std::sqrt(3.0) * D)}, 1, platform::kBlack}))
        << w;
    EXPECT_EQ(calls[first + 4], ringX) << w;
    if (std::string(w) == "0") {
      EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                               [](const Call& c) { return c.colour == platform::kGrey; }));
    } else {
      ASSERT_FALSE(Find(calls, greyX).empty());
      EXPECT_GT(Find(calls, greyX)[0], first + 4);
    }
    const double S = 30 + 2 * D;
    EXPECT_EQ(run.Values()[1],
              platform::CFormat("E3= %10.6lf  F3= %10.6lf  E3/F3= %10.6lf  F3/E3= %10.6lf", 30.0,
                                2 * D, 30 / (2 * D), 2 * D / 30));
    EXPECT_EQ(run.Values()[2],
              platform::CFormat("Res1= %4.2lf  Res2= %4.2lf  Figlia= %4.2lf", 30 * 30 / S,
                                2 * D * (2 * D) / S, 2 * 30 * (2 * D) / S));
  }
}

TEST(CompositionConcentric, ThirdConstructionByTheRatioOfTheDiameters) {
  // X is proportional to R0, so NN sets the ratio c = E / R0 = 2 X / (R0 sqrt NN).
  const ConcentricEnd end = PlainConcentricEnd();
  const double g = end.X / 30;
  struct Case {
    double c;
    bool rings;
    // The third spiral's base circle is the circle of radius X about xe; its source lies on
    // the side away from which it grows: left of xe (-1) when R0 > E, right otherwise (0: less
    // than a pixel away).
    int side;
  };
  const Case cases[] = {{1.0, true, 0},      {0.99, true, 0},       {1 / 0.99, true, 0},
                        {0.975, false, 0},   {1 / 0.975, false, 0}, {0.9, false, -1},
                        {1 / 0.9, false, 1}, {0.5, false, -1},      {3.0, false, 1}};
  for (const Case& c : cases) {
    const double NN = std::pow(2 * g / c.c, 2);
    CompositionRun run(CompositionRows{}.With({{8, platform::CFormat("%.12g", NN)}}), 0);
    ASSERT_FALSE(run.limitReached) << c.c;
    const auto lines = run.recorder.Of("line");
    const long long xe = Px(end.xe);
    ASSERT_GE(lines.size(), 1u) << c.c;
    EXPECT_EQ(lines[0].v[0], xe) << c.c;
    const bool spiralLog = run.Logged("A1= ") > 0;
    if (c.rings) {
      EXPECT_EQ(lines.size(), 1u) << c.c;
      EXPECT_FALSE(spiralLog) << c.c;
      // Every circle after stage 3's first is a ring about (xe, Origin).
      const auto circles = run.recorder.Circles();
      const auto x = Find(circles, {"circle", {xe, 100, Px(end.X)}, 1, platform::kBlack});
      ASSERT_EQ(x.size(), 1u) << c.c;
      for (std::size_t i = x[0]; i < circles.size(); ++i) {
        EXPECT_EQ(circles[i].v[0], xe) << c.c;
        EXPECT_EQ(circles[i].v[1], 100) << c.c;
      }
    } else {
      ASSERT_EQ(lines.size(), 2u) << c.c;
      EXPECT_TRUE(spiralLog) << c.c;
      if (c.side != 0) {
        EXPECT_EQ(lines[1].v[0] > xe ? 1 : -1, c.side) << c.c;
      }
      // The last circle of the third spiral fell off the canvas: the figure ends by itself.
      EXPECT_EQ(run.recorder.Circles().back().result, 0) << c.c;
    }
  }
}

TEST(CompositionConcentric, WithoutContinuationOnlyTheThirdConstructionGoesOn) {
  for (const char* variant : {"4", "16"}) {  // a third spiral, and rings
    CompositionRun run(CompositionRows{}.With({{8, variant}}));
    EXPECT_FALSE(run.limitReached);
    const auto& stages = run.pacings.stages;
    const auto third = std::find(stages.begin(), stages.end(), 3);
    ASSERT_NE(third, stages.end());
    EXPECT_TRUE(std::all_of(third, stages.end(), [](int s) { return s == 3; })) << variant;
    EXPECT_EQ(run.recorder.Circles().back().result, 0) << variant;
    EXPECT_EQ(run.Flags().FigureDrawn, 1);
  }
}

TEST(CompositionConcentric, ContinuousStagesTakeAStepEachInTurn) {
  CompositionRun run(CompositionRows{}.With({{8, "4"}, {11, "1"}}));
  EXPECT_FALSE(run.limitReached);
  const auto& stages = run.pacings.stages;
  const auto third = std::find(stages.begin(), stages.end(), 3);
  ASSERT_NE(third, stages.end());
  const std::size_t from = static_cast<std::size_t>(third - stages.begin());
  ASSERT_GT(stages.size(), from + 30);
  const int turn[3] = {3, 1, 2};
  for (std::size_t i = from; i < stages.size(); ++i) {
    EXPECT_EQ(stages[i], turn[(i - from) % 3]) << i;
  }
  // Stage 1's circles went off the canvas: stage 2 started anew, its lines logged again.
  EXPECT_GT(run.Logged("E3= "), 1u);
  EXPECT_EQ(run.ReplayDifference(), 0u);
}

TEST(CompositionEccentric, TheDaughterIsRingsOrASpiralByTheRatioOfTheBaseDiameters) {
  struct Case {
    const char* h4;
    bool rings;
    bool e3Smaller;
  };
  // Around the bound 1 - 1.12075101 / 51.82729237 of min(E3, F3) / max(E3, F3), on both sides.
  const Case cases[] = {
      {"10.8", false, true}, {"11", true, true}, {"11.25", true, false}, {"11.5", false, false}};
  for (const Case& c : cases) {
    CompositionRun run(CompositionRows{}.With({{4, c.h4}}));
    EXPECT_FALSE(run.limitReached);
    const auto& v = run.Values();
    ASSERT_GE(v.size(), 6u) << c.h4;
    const double e3 = std::stod(v[3].substr(4, 10));
    const double f3 = std::stod(v[3].substr(19, 10));
    EXPECT_EQ(e3 < f3, c.e3Smaller) << c.h4;
    EXPECT_EQ(std::min(e3, f3) / std::max(e3, f3) >= figures::kRingRatio, c.rings) << c.h4;
    EXPECT_EQ(run.Logged("QN= ") > 0, c.rings) << c.h4;
    EXPECT_EQ(run.Logged("A1= ") > 0, !c.rings) << c.h4;
    EXPECT_EQ(run.recorder.Of("pixel").empty(), !c.rings) << c.h4;
  }
}

TEST(CompositionEccentric, RingDaughterLogsItsRingsAndEndsWhenItsArmsLeaveTheCanvas) {
  for (const char* d12 : {"2", "0", "nan", "-1e-300"}) {
    CompositionRun run(CompositionRows{}.With({{4, "11.25"}, {12, d12}}));
    EXPECT_FALSE(run.limitReached) << d12;
    ASSERT_GT(run.Logged("QN= "), 0u) << d12;
    const auto last = run.recorder.calls.back();
    EXPECT_EQ(last.result, 0) << d12;
    EXPECT_EQ(run.ReplayDifference(), 0u) << d12;
  }
  // The first ring: N = 2, sqrt(2) q, its distance from the daughter's circle, as a fraction.
  CompositionRun run(CompositionRows{}.With({{4, "11.25"}}));
  const auto& v = run.Values();
  const auto at = std::find_if(v.begin(), v.end(),
                               [](const std::string& s) { return s.rfind("QN= ", 0) == 0; });
  ASSERT_NE(at, v.end());
  EXPECT_EQ(at->substr(at->size() - 8), "0.414214");  // DE = sqrt 2 - 1
  EXPECT_EQ(*(at + 1), "sqrt(N)=   1.414214  N=   2.000000");
}

TEST(CompositionEccentric, ContinuousParentsTakeTheirStepsInTurnWithTheDaughter) {
  struct Case {
    const char* h4;
    std::size_t period;  // daughter steps before each step of the parents
  };
  for (const Case& c : {Case{"12", 1}, Case{"11.25", 5}}) {
    CompositionRun run(CompositionRows{}.With({{4, c.h4}, {11, "1"}}));
    EXPECT_FALSE(run.limitReached);
    const auto& stages = run.pacings.stages;
    const auto third = std::find(stages.begin(), stages.end(), 3);
    ASSERT_NE(third, stages.end());
    const std::size_t from = static_cast<std::size_t>(third - stages.begin());
    ASSERT_GT(stages.size(), from + 2 * (c.period + 1)) << c.h4;
    std::size_t run3 = 0;
    for (std::size_t i = from; i < stages.size(); ++i) {
      if (stages[i] == 3) {
        ++run3;
        EXPECT_LE(run3, c.period) << c.h4 << " at " << i;
      } else {
        EXPECT_EQ(stages[i], 2) << c.h4 << " at " << i;
        EXPECT_EQ(run3, c.period) << c.h4 << " at " << i;
        run3 = 0;
      }
    }
    // The parents keep growing in grey once both have turned.
    EXPECT_FALSE(run.recorder.Of("circle").empty());
    EXPECT_TRUE(std::any_of(run.recorder.calls.begin(), run.recorder.calls.end(),
                            [](const auto& call) { return call.colour == platform::kGrey; }));
  }
  // When a step of the parents draws nothing, the daughter starts anew from them: its three
  // lines, its marker line and its first circle again.
  CompositionRun restart(CompositionRows{}.With({{11, "1"}}));
  EXPECT_EQ(restart.Logged("E3= "), 2u);
  EXPECT_EQ(restart.Logged("R0= "), 2u);
  EXPECT_EQ(restart.ReplayDifference(), 0u);
}

TEST(CompositionEccentric, AnticlockwiseMirrorsTheSecondSpiral) {
  CompositionRun cw(CompositionRows{}, 36 + 10);
  CompositionRun acw(CompositionRows{}.Anticlockwise(), 36 + 10);
  const auto a = cw.CallsShown();
  const auto b = acw.CallsShown();
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 20u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != "circle") continue;
    EXPECT_EQ(a[i].v[0], b[i].v[0]) << i;
    EXPECT_EQ(a[i].v[2], b[i].v[2]) << i;
    // The calls alternate between the spirals: the first keeps its place, the second is
    // mirrored in the horizontal through Origin.
    const bool second = (i % 2) == 0;
    if (second) {
      EXPECT_LE(std::llabs(a[i].v[1] + b[i].v[1] - 200), 1) << i;
    } else {
      EXPECT_EQ(a[i].v[1], b[i].v[1]) << i;
    }
  }
}

// ---- Replays that follow the counters ----

struct Config {
  const char* name;
  CompositionRows rows;
};
std::vector<Config> Configs() {
  const CompositionRows plain;
  return {
      {"spiral daughter", plain},
      {"ring daughter", plain.With({{4, "11.25"}})},
      {"spiral daughter, continuous", plain.With({{11, "1"}})},
      {"ring daughter, continuous", plain.With({{4, "11.25"}, {11, "1"}})},
      {"anticlockwise ring daughter, continuous",
       plain.With({{4, "11"}, {11, "1"}}).Anticlockwise()},
      {"concentric", plain.With({{8, "4"}})},
      {"concentric rings", plain.With({{8, "16"}})},
      {"concentric, continuous", plain.With({{8, "4"}, {11, "1"}})},
  };
}

// Pacings worth looking at in a run whose pacings published `stages`: the first few, those
// around every change of stage (a stage's start, a parents' step between daughter steps), and a
// spread over the rest.
std::vector<std::int64_t> PacingsToTry(const std::vector<int>& stages, std::int64_t spread) {
  const std::int64_t total = static_cast<std::int64_t>(stages.size());
  std::vector<std::int64_t> at;
  for (std::int64_t p = 1; p <= std::min<std::int64_t>(total, 6); ++p) at.push_back(p);
  int changes = 0;
  for (std::int64_t p = 2; p <= total && changes < 12; ++p) {
    if (stages[static_cast<std::size_t>(p - 1)] == stages[static_cast<std::size_t>(p - 2)])
      continue;
    ++changes;
    for (std::int64_t q = p - 1; q <= std::min(total, p + 1); ++q) at.push_back(q);
  }
  for (std::int64_t p = 1; p <= total; p += std::max<std::int64_t>(1, total / spread)) {
    at.push_back(p);
  }
  at.push_back(total);
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  return at;
}

TEST(CompositionReplay, StopAnywhereLeavesWhatAReplayDraws) {
  for (const Config& config : Configs()) {
    CompositionRun whole(config.rows);
    EXPECT_EQ(whole.ReplayDifference(), 0u) << config.name;
    const auto& stages = whole.pacings.stages;
    ASSERT_GT(stages.size(), 20u) << config.name;
    for (std::int64_t stop : PacingsToTry(stages, 12)) {
      CompositionRun run(config.rows, stop);
      ASSERT_EQ(run.rig.state.FigureBusy, 0);
      ASSERT_EQ(run.Flags().FigureOn, 1) << config.name << " " << stop;
      ASSERT_EQ(run.ReplayDifference(), 0u) << config.name << ", Stop at pacing " << stop;
    }
  }
}

TEST(CompositionReplay, StopInTheFirstSpiralDrawsItsEndLine) {
  CompositionRun run(CompositionRows{}, 5);  // the base circle, then four circles
  EXPECT_EQ(run.State().Stage1Count.load(), 4.0);
  EXPECT_EQ(run.State().Stage2Count.load(), figures::CompositionState::kStage1Ended);
  const CircleSpiral one = testing::FirstSpiral(30, 20, 100, 100);
  const SpiralCircle fourth = one.Step(4);
  const long long xe = Px(100 + fourth.offset * std::cos(fourth.theta));
  const auto lines = run.recorder.Of("line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].v, (std::vector<long long>{xe, 0, xe, 200}));
  EXPECT_EQ(run.rig.host.EntryNumber(), 1);  // no second entry after Stop
  EXPECT_EQ(run.ReplayDifference(), 0u);
}

// Indietro at pacing `back`, then a look at the canvas, then Play: the canvas shows what it
// showed at the pacing before, and the run goes on to the same end.
struct BackRun {
  std::vector<std::uint32_t> before;  // the canvas at the pacing before
  std::vector<std::uint32_t> afterBack;
  std::vector<std::uint32_t> end;
  int stage = 0;  // of the pacing stepped back
  std::vector<int> stages;

  BackRun(const CompositionRows& rows, std::int64_t back, bool stopAfterBack = false) {
    std::int64_t pacing = 0;
    std::int64_t polls = 0;
    // The extra acts while `run` is being made; its rig is already there.
    CompositionRun run(rows, 0, 200, [&](render::ScriptedHost& host, M m, std::int64_t) {
      if (m == M::Pacing) {
        ++pacing;
        if (pacing == back - 1) before = run.rig.Pixels();
        if (pacing == back) host.Press(CommandButton::Back);
      } else if (m == M::StepWait && pacing == back && ++polls == 2) {
        afterBack = run.rig.Pixels();  // the first poll has stepped back
        host.Press(stopAfterBack ? CommandButton::Stop : CommandButton::Play);
      }
    });
    end = run.rig.Pixels();
    stages = run.pacings.stages;
    if (back >= 1 && static_cast<std::size_t>(back) <= stages.size())
      stage = stages[static_cast<std::size_t>(back - 1)];
    replay = run.rig.ReplayAlone(testing::kComposition);
  }
  std::vector<std::uint32_t> replay;
};

TEST(CompositionReplay, IndietroTakesOffOneStepOfTheCurrentStage) {
  for (const Config& config : Configs()) {
    CompositionRun plain(config.rows);
    const auto finished = plain.rig.Pixels();
    const auto& stages = plain.pacings.stages;
    const bool concentric = config.rows.rows.at(8) != "0";
    // Where a pacing closes more than one step: the first pacing of the second mode's stages 2
    // and 3 (a replay keeps a stage's start once its counter has left its start value), and
    // the pacing of the first mode's two base circles (which still counts the first spiral).
    std::vector<std::int64_t> special;
    for (int s : concentric ? std::vector<int>{2, 3} : std::vector<int>{2}) {
      const auto at = std::find(stages.begin(), stages.end(), s);
      if (at != stages.end()) special.push_back(at - stages.begin() + 1);
    }
    for (std::int64_t back : PacingsToTry(stages, 6)) {
      if (back < 2) continue;
      BackRun b(config.rows, back);
      const bool isSpecial = std::find(special.begin(), special.end(), back) != special.end();
      if (!isSpecial) {
        EXPECT_EQ(b.afterBack, b.before) << config.name << ", Indietro at pacing " << back;
      } else if (!concentric && b.stage == 2) {
        // Before the two base circles the canvas was cleared: nothing is left.
        EXPECT_TRUE(std::all_of(b.afterBack.begin(), b.afterBack.end(),
                                [](std::uint32_t p) { return p == 0xFFFFFFFFu; }))
            << config.name << " " << back;
      }
      EXPECT_EQ(b.end, finished) << config.name << ", Indietro at pacing " << back;
      EXPECT_EQ(b.stages, stages) << config.name << " " << back;
      // Indietro, then Stop: the canvas stays as it is (the first spiral adds its end line, as
      // at every Stop), and it is what a replay draws.
      BackRun stopped(config.rows, back, true);
      if (concentric || stopped.stage != 1) {
        EXPECT_EQ(stopped.end, stopped.afterBack) << config.name << " " << back;
      }
      EXPECT_EQ(stopped.end, stopped.replay) << config.name << " " << back;
    }
  }
}

// ---- Values that no rule refuses ----

TEST(CompositionDegenerate, EveryValueEndsAndReplaysAsDrawn) {
  struct Case {
    const char* name;
    CompositionRows rows;
    bool refusedH4;     // the second data entry can accept no H4: the user stops there
    bool pacedForever;  // only Stop ends it
  };
  const CompositionRows first;
  const CompositionRows second = first.With({{8, "4"}});
  const Case cases[] = {
      {"first mode, R0 = 0", first.With({{2, "0"}}), true, false},
      {"first mode, R0 < 0", first.With({{2, "-30"}}), true, false},
      {"first mode, R0 nan", first.With({{2, "nan"}}), true, false},
      {"first mode, R0 inf", first.With({{2, "inf"}}), false, false},
      {"first mode, R0 huge", first.With({{2, "1e300"}}), false, false},
      {"first mode, A = 1e-9 (cos A is 1)", first.With({{3, "1e-9"}}), false, false},
      {"first mode, A = 1e-4", first.With({{3, "1e-4"}}), false, true},
      {"first mode, D12 = -1", first.With({{4, "11.25"}, {5, "1"}, {12, "-1"}}), false, true},
      {"first mode, KE inf", first.With({{4, "11.25"}, {5, "inf"}}), false, false},
      {"first mode, KE nan, W 1", first.With({{4, "11.25"}, {5, "nan"}, {11, "1"}}), false, false},
      {"second mode, R0 = 0", second.With({{7, "0"}}), false, false},
      {"second mode, R0 huge", second.With({{7, "1e300"}}), false, false},
      {"second mode, AA = 1", second.With({{9, "1"}}), false, false},
      {"second mode, AA = -1", second.With({{9, "-1"}}), false, false},
      {"second mode, AA = 2", second.With({{9, "2"}}), false, false},
      {"second mode, AA = -0.9, W 1", second.With({{9, "-0.9"}, {11, "1"}}), false, false},
      {"second mode, NN < 0", second.With({{8, "-4"}, {2, "30"}}), false, false},
      {"second mode, NN < 0, W 1", second.With({{8, "-4"}, {11, "1"}}), false, false},
      {"second mode, NN nan", second.With({{8, "nan"}}), false, false},
      {"second mode, NN inf", second.With({{8, "inf"}}), false, true},
      {"second mode, NN tiny", second.With({{8, "1e-300"}}), false, false},
  };
  for (const Case& c : cases) {
    CompositionRun run(c.rows, 0, 200, nullptr, {}, 3000);
    EXPECT_EQ(run.rig.state.FigureBusy, 0) << c.name;
    EXPECT_EQ(run.limitReached, c.pacedForever) << c.name;
    if (c.refusedH4) {
      ASSERT_EQ(run.rig.host.DataErrors().size(), 1u) << c.name;
      EXPECT_EQ(run.rig.host.DataErrors()[0], "il valore H4 deve essere compreso tra\n0.0 e AC");
      EXPECT_EQ(run.Flags().FigureOn, 0) << c.name;
    } else {
      EXPECT_TRUE(run.rig.host.DataErrors().empty()) << c.name;
      EXPECT_EQ(run.Flags().FigureDrawn, 1) << c.name;
      EXPECT_EQ(run.ReplayDifference(), 0u) << c.name;
    }
  }
}

}  // namespace
}  // namespace vortema
