// The limit phase and the spiral preview that may precede the propagation figure's main phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "propagation_rig.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using testing::PenCall;
using testing::PropagationRows;
using testing::PropagationRun;
using M = render::ScriptedHost::Moment;

constexpr double kDeg = 0.01745329251994278;

// AA 0.99 gives a base angle below 1.12 degrees: the limit phase comes first.
const PropagationRows kLimit = PropagationRows{}.With({{1, "0.99"}, {2, "0.05"}, {3, "50"}});

std::vector<double> LoggedAfter(const std::vector<std::string>& values, const std::string& tag) {
  std::vector<double> out;
  for (const auto& line : values) {
    const auto at = line.find(tag);
    if (at != std::string::npos) out.push_back(std::stod(line.substr(at + tag.size())));
  }
  return out;
}

TEST(PropagationLimitPhase, CircleRadiiGrowAsRootsThenDoubleOnceTheSpacingFallsBelowTE) {
  // Stop at the first pacing: the limit phase runs to its end regardless, then step 0.
  PropagationRun run(kLimit.With({{13, "4"}}), 1, 1200);
  const auto& v = run.Values();
  const auto qn = LoggedAfter(v, "QN=");
  const auto de = LoggedAfter(v, "DE=");
  const auto n = LoggedAfter(v, "  N=");
  ASSERT_GT(qn.size(), 110u);
  EXPECT_EQ(v[0], "QN=  70.710678  DR=  20.710678  DE=   0.414214");
  EXPECT_EQ(v[1], "sqrt(N)=   1.414214  N=   2.000000");
  EXPECT_NEAR(qn[1], 86.602540, 1e-6);
  EXPECT_NEAR(qn[2], 100.0, 1e-6);

  const auto circles = run.recorder.Of("circle");
  EXPECT_EQ(circles[0], (PenCall{"circle", {600, 600, 50}, 1, platform::kBlack}));
  // Circle index N: one circle while DE >= TE...
  const auto first = std::find_if(de.begin(), de.end(), [](double x) { return x < 0.05; });
  ASSERT_NE(first, de.end());
  const std::size_t i = static_cast<std::size_t>(first - de.begin());
  EXPECT_EQ(n[i], 101.0);  // sqrt(101) - 10 = 0.0499
  std::size_t c = 1;
  for (std::size_t j = 0; j < i; ++j, ++c) {
    EXPECT_EQ(circles[c].v[2], static_cast<long long>(std::sqrt(n[j]) * 50)) << j;
  }
  // ...then two (radius and radius + 1), and the index's increment grows by a quarter.
  EXPECT_EQ(circles[c].v[2], static_cast<long long>(std::sqrt(101.0) * 50));
  EXPECT_EQ(circles[c + 1].v[2], static_cast<long long>(std::sqrt(101.0) * 50 + 1));
  EXPECT_EQ(n[i + 1], 102.25);
  // The run ends after the main phase's step 0 (Stop came during the limit phase).
  EXPECT_EQ(run.Steps(), 0.0);
  EXPECT_EQ(v[v.size() - 3], " Propagazione 1");
}

TEST(PropagationLimitPhase, FourSymmetricBlackPixelsPerIterationOnlyWithoutTranslation) {
  PropagationRun still(kLimit, 1, 600);
  const auto pixels = still.recorder.Of("pixel");
  ASSERT_GT(pixels.size(), 400u);
  // Iterations that draw a circle set no pixels, so count groups from the start of the stream.
  std::vector<PenCall> group;
  std::size_t groups = 0;
  for (const auto& call : still.recorder.calls) {
    if (call.kind != "pixel") {
      ASSERT_TRUE(group.empty());
      continue;
    }
    EXPECT_EQ(call.colour, platform::kBlack);
    group.push_back(call);
    if (group.size() < 4) continue;
    // (OX + x, OY - y), (OX - x, OY + y), (OX + x, OY + y), (OX - x, OY - y)
    EXPECT_EQ(group[0].v[0], group[2].v[0]);
    EXPECT_EQ(group[1].v[0], group[3].v[0]);
    EXPECT_EQ(group[0].v[1], group[3].v[1]);
    EXPECT_EQ(group[1].v[1], group[2].v[1]);
    EXPECT_LE(std::llabs(group[0].v[0] + group[1].v[0] - 600), 1);
    EXPECT_LE(std::llabs(group[0].v[1] + group[1].v[1] - 600), 1);
    group.clear();
    ++groups;
  }
  EXPECT_GT(groups, 100u);

  // With a translation: no pixels, and each circle lies NT further right than the one before.
  PropagationRun moving(kLimit.With({{9, "3"}}), 1, 600);
  EXPECT_TRUE(moving.recorder.Of("pixel").empty());
  const auto circles = moving.recorder.Of("circle");
  ASSERT_GT(circles.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i)
    EXPECT_EQ(circles[i].v[0], 300 + 3 * static_cast<long long>(i));
}

TEST(PropagationLimitPhase, PacedWithTheCircleIndexAndStopIsNotLookedAt) {
  // Single steps: each iteration waits for Avanti, with LimitStepCount showing the circle index
  // (2, then one more for every circle drawn while the increment is 1).
  figures::Propagation* figure = nullptr;
  std::vector<double> counts;
  std::vector<double> expected;
  PropagationRun run(
      kLimit, 0, 600, 3,
      [&](render::ScriptedHost& h, M m, std::int64_t count) {
        if (m == M::EntryWait) h.Press(CommandButton::Forward);
        if (m != M::StepWait) return;
        counts.push_back(figure->State().LimitStepCount.load());
        expected.push_back(2.0 + static_cast<double>(LoggedAfter(h.Values(), "  N=").size()));
        h.Press(count < 200 ? CommandButton::Forward : CommandButton::Stop);
      },
      [&](testing::HeadlessRig& rig) {
        figure = static_cast<figures::Propagation*>(rig.figures.Get(3));
      });
  ASSERT_EQ(counts.size(), 200u);
  EXPECT_EQ(counts, expected);
  EXPECT_GT(counts.back(), 5.0);
  // Stop came at the 200th wait: the phase ran on to its end without waiting, then step 0, and
  // the run ended at the main phase's first test.
  EXPECT_EQ(run.rig.host.Count(M::StepWait), 200);
  EXPECT_EQ(run.Steps(), 0.0);
  // The phase ended on a report of nothing drawn, just before step 0's red base circle.
  const auto& calls = run.recorder.calls;
  const auto red = std::find_if(calls.begin(), calls.end(),
                                [](const PenCall& c) { return c.colour == platform::kRed; });
  ASSERT_NE(red, calls.end());
  ASSERT_NE(red, calls.begin());
  EXPECT_EQ((red - 1)->result, 0);
  // A replay draws the whole phase, whatever the counter says.
  EXPECT_EQ(run.recorder.calls, run.ReplayCalls());
}

TEST(PropagationLimitPhase, AStepBackRemovesNothing) {
  // A step back repaints the figure, and a replay draws the whole limit phase: what was on the
  // canvas stays, and more appears.
  testing::HeadlessRig* rig = nullptr;
  figures::Propagation* figure = nullptr;
  std::vector<std::uint32_t> before, after;
  double countBefore = 0, countAfter = 0;
  PropagationRun run(
      kLimit, 0, 600, 3,
      [&](render::ScriptedHost& h, M m, std::int64_t count) {
        if (m == M::EntryWait) h.Press(CommandButton::Forward);
        if (m != M::StepWait) return;
        if (count < 60) {
          h.Press(CommandButton::Forward);
        } else if (count == 60) {
          before = rig->Pixels();
          countBefore = figure->State().LimitStepCount.load();
          h.Press(CommandButton::Back);
        } else if (count == 61) {
          after = rig->Pixels();
          countAfter = figure->State().LimitStepCount.load();
          h.Press(CommandButton::Stop);
        }
      },
      [&](testing::HeadlessRig& r) {
        rig = &r;
        figure = static_cast<figures::Propagation*>(r.figures.Get(3));
      });
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(countAfter, countBefore - 1);
  const auto inked = [](const std::vector<std::uint32_t>& p) {
    return std::count_if(p.begin(), p.end(), [](std::uint32_t c) { return c != 0xFFFFFFFFu; });
  };
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] != 0xFFFFFFFFu) {
      ASSERT_NE(after[i], 0xFFFFFFFFu) << i;
    }
  }
  EXPECT_GT(inked(after), inked(before));
  EXPECT_EQ(run.recorder.Of("clear").size(), 1u);
}

TEST(PropagationLimitPhase, ATranslatedPhasePacesEveryBlankIterationOfAnOrdinaryWalk) {
  // With a translation the spiral draws nothing, but each of its iterations is still paced:
  // Avanti and a renderer's Stop count them. Only a walk too long to take (a tiny N) may go
  // straight to its circle.
  int limitPacings = 0;
  const auto countLimitPacings = [&](render::ScriptedHost& h, M m, std::int64_t) {
    const auto& v = h.Values();
    if (m == M::Pacing && std::find(v.begin(), v.end(), " Propagazione 1") == v.end()) {
      ++limitPacings;
    }
  };
  PropagationRun run(kLimit.With({{9, "0.001"}, {13, "1"}}), 340, 400, 3, countLimitPacings);
  EXPECT_EQ(limitPacings, 340);
  EXPECT_EQ(run.recorder.Of("pixel").size(), 0u);
}

TEST(PropagationLimitPhase, EveryLoopEndsWithDegenerateValues) {
  // A tiny N widens the index increment to infinity at the first doubled circle; with a
  // translation no iteration could draw again. The phase ends there.
  PropagationRun overflow(kLimit.With({{2, "1"}, {13, "1e-300"}, {9, "1"}}), 3, 600);
  EXPECT_LE(overflow.recorder.Of("circle").size(), 8u);
  // A base radius under one pixel skips the phase (its spiral would need millions of paced
  // iterations to leave the canvas).
  PropagationRun tiny(kLimit.With({{3, "1e-9"}, {4, "1"}}), 3, 600);
  EXPECT_TRUE(tiny.recorder.Of("pixel").empty());
  EXPECT_EQ(tiny.Figure().State().LimitStepCount.load(), 0.0);
  // Origin near an edge: the phase ends as soon as an iteration's last pixel is off.
  PropagationRun edge(kLimit, 1, 600, 3, nullptr,
                      [](testing::HeadlessRig& rig) { rig.canvas.SetOrigin(300, 40); });
  const auto pixels = edge.recorder.Of("pixel");
  ASSERT_GE(pixels.size(), 4u);
  EXPECT_EQ(pixels.back().result, 0);
  EXPECT_LT(pixels.size(), 4u * 60);  // about 40 pixels up from the centre at 0.46 a degree
}

// The preview: AA 0.5, R0 40, D3 1.
const PropagationRows kPreview = PropagationRows{}.With({{3, "40"}, {8, "1"}});

TEST(PropagationPreview, BaseCirclesByLaw) {
  struct Case {
    std::map<int, std::string> rows;
    std::vector<std::pair<long long, platform::Colour>> base;  // radius and pen
  };
  const Case cases[] = {
      {{}, {{40, platform::kRed}, {39, platform::kRed}}},
      {{{3, "-60"}}, {}},  // R0 = 60 / 1.5 = 40, no red base
      {{{4, "1"}}, {{40, platform::kBlack}, {39, platform::kBlack}, {41, platform::kBlack}}},
      {{{4, "1"}, {3, "-60"}},
       {{40, platform::kBlack}, {39, platform::kBlack}, {41, platform::kBlack}}},
  };
  for (const Case& c : cases) {
    PropagationRun run(kPreview.With(c.rows), 1);
    const auto circles = run.recorder.Of("circle");
    ASSERT_GT(circles.size(), c.base.size() + 1);
    for (std::size_t i = 0; i < c.base.size(); ++i) {
      EXPECT_EQ(circles[i].v, (std::vector<long long>{200, 200, c.base[i].first}));
      EXPECT_EQ(circles[i].colour, c.base[i].second);
    }
    // Then the step-0 circle (offset 10, radius 30), then the spirals' pixels.
    EXPECT_EQ(circles[c.base.size()].v, (std::vector<long long>{210, 200, 30}));
    EXPECT_EQ(run.recorder.calls[c.base.size() + 1].kind, "pixel");
  }
}

TEST(PropagationPreview, AnInnerSpiralThatCannotGrowDoesNotHoldThePreview) {
  // q R0 rounds to 0: the inner spiral's pixel stays at the centre. The preview is unpaced, so
  // only the outer spiral leaving the canvas can end it.
  PropagationRun run(kPreview.With({{3, "4.9e-324"}, {7, "1"}, {13, "1"}}), 1);
  const auto pixels = run.recorder.Of("pixel");
  ASSERT_GE(pixels.size(), 2u);
  const PenCall& inner = pixels.back();
  EXPECT_EQ(inner.v, (std::vector<long long>{200, 200}));
  const PenCall& outer = pixels[pixels.size() - 2];
  EXPECT_EQ(outer.result, 0);
}

TEST(PropagationPreview, EndsWhenTheLastPixelOfAnIterationLeavesTheCanvas) {
  const double k = 0.2342967, q = 0.5;
  // W 3: only the outer spiral; it ends the preview when it leaves the canvas.
  PropagationRun outer(kPreview.With({{5, "3"}}), 1);
  std::vector<PenCall> pixels = outer.recorder.Of("pixel");
  ASSERT_GT(pixels.size(), 100u);
  for (std::size_t i = 0; i + 1 < pixels.size(); ++i) {
    ASSERT_EQ(pixels[i].result, 1) << i;
    // On the spiral R0 exp(k m degrees), m = i + 1, turning from the elongation (0).
    const double m = static_cast<double>(i + 1);
    const double r = 40 * std::exp(k * m * kDeg);
    EXPECT_LE(std::fabs(static_cast<double>(pixels[i].v[0]) - (200 + std::cos(m * kDeg) * r)), 1.0);
    EXPECT_LE(std::fabs(static_cast<double>(pixels[i].v[1]) - (200 + std::sin(m * kDeg) * r)), 1.0);
  }
  EXPECT_EQ(pixels.back().result, 0);
  const PenCall& last = pixels.back();
  EXPECT_TRUE(last.v[0] < 0 || last.v[0] > 400 || last.v[1] < 0 || last.v[1] > 400);

  // W 1: the inner spiral too, opposite the outer; it is the iteration's last pixel, so the
  // preview goes on while it stays on the canvas.
  PropagationRun both(kPreview.With({{5, "1"}}), 1);
  pixels = both.recorder.Of("pixel");
  ASSERT_EQ(pixels.size() % 2, 0u);
  EXPECT_GT(pixels.size(), 2 * (outer.recorder.Of("pixel").size()));
  EXPECT_EQ(pixels.back().result, 0);
  const PenCall& inner = pixels[1];
  const double r2 = q * 40 * std::exp(k * kDeg);
  EXPECT_LE(std::fabs(static_cast<double>(inner.v[0]) - (200 - std::cos(kDeg) * r2)), 1.0);
}

}  // namespace
}  // namespace vortema
