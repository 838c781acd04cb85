// The propagation figure's main phase, driven through the run protocol by a scripted user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "figures/propagation/Quantities.hpp"
#include "platform/CFormat.hpp"
#include "propagation_rig.hpp"
#include "settings/Settings.hpp"

namespace vortema {
namespace {

using testing::PenCall;
using testing::PropagationRows;
using testing::PropagationRun;

constexpr double kDeg = 0.01745329251994278;

TEST(PropagationMain, WorkedExampleOfEqualArcs) {
  PropagationRows rows;  // AA 0.5, R0 100, equal arcs, VS 0, equatorial, no lines, E 0, NT 0
  const auto q = figures::ComputeQuantities([] {
    figures::PropagationParameters p;
    p.AA = 0.5;
    p.R0 = 100;
    p.N = 1;
    return p;
  }());
  EXPECT_NEAR(q.A, 25.913646, 5e-7);
  EXPECT_NEAR(q.k, 0.234297, 5e-7);
  EXPECT_NEAR(q.v, 11.178594, 5e-7);
  EXPECT_EQ(q.rho, 75.0);
  EXPECT_EQ(q.d, 25.0);

  PropagationRun run(rows, 2);  // Stop at the pacing before step 2
  const std::vector<std::string> expected{
      " Propagazione 1",
      " Z:  76.813602   F:   1.111786",
      "R0: 100.000000  A2:  50.000000  A3: 150.000000",
      "A1= 111.178594  A2=  55.589297  A3= 166.767891",
      "AN PARZ=  25.913646  AN TOT=  25.913646",  // VS 0: the first step turns by exactly A
      platform::CFormat("LU= %10.6lf  %10.6lf  %10.6lf", 11.178594 / std::cos(q.t),
                        11.178594 / std::cos(q.t) / 75, 11.178594),
  };
  EXPECT_EQ(run.Values(), expected);
  EXPECT_EQ(run.Steps(), 1.0);

  // Step 0: the red base circles, the first circle at offset 25; step 1 at its own angle.
  const auto circles = run.recorder.Of("circle");
  ASSERT_EQ(circles.size(), 4u);
  EXPECT_EQ(circles[0], (PenCall{"circle", {200, 200, 100}, 1, platform::kRed}));
  EXPECT_EQ(circles[1], (PenCall{"circle", {200, 200, 99}, 1, platform::kRed}));
  EXPECT_EQ(circles[2], (PenCall{"circle", {225, 200, 75}, 1, platform::kBlack}));
  const double phi = 25.913646 * kDeg;
  EXPECT_EQ(circles[3], (PenCall{"circle",
                                 {static_cast<long long>(200 + std::cos(phi) * 27.794649),
                                  static_cast<long long>(200 + std::sin(phi) * 27.794649), 83},
                                 1,
                                 platform::kBlack}));
}

TEST(PropagationMain, EqualAnglesTurnByExactlyTEAndGrowByAFixedRatio) {
  PropagationRun run(PropagationRows{}.With({{4, "1"}, {2, "10"}}), 6);
  const auto& v = run.Values();
  ASSERT_EQ(v.size(), 3u + 5 * 3);
  double previousA1 = 100;
  for (int n = 1; n <= 5; ++n) {
    const std::string& turn = v[3 + 3 * (n - 1)];
    EXPECT_EQ(turn.substr(0, 16), platform::CFormat("TH/R= %10.6lf", 10.0 * n)) << n;
    const double a1 = std::stod(v[4 + 3 * (n - 1)].substr(4, 10));
    EXPECT_NEAR(a1 / previousA1, 1.041740, 2e-6) << n;
    previousA1 = a1;
  }
  EXPECT_EQ(v[3], "TH/R=  10.000000  A1/R0=   1.041740");
  // No chord yet (and none at all with W = 0): the chord length reads 0.
  EXPECT_EQ(v[5], "CO=   0.000000");
}

TEST(PropagationMain, NegativeBaseRadiusDrawsTheSameFigureWithoutTheRedBase) {
  for (const char* law : {"0", "1"}) {
    const PropagationRows rows = PropagationRows{}.With({{4, law}, {5, "1"}, {6, "4"}});
    PropagationRun plain(rows);
    PropagationRun negative(rows.With({{3, "-150"}}));
    ASSERT_GT(plain.recorder.calls.size(), 10u);
    std::vector<PenCall> withoutBase(plain.recorder.calls.begin() + 2, plain.recorder.calls.end());
    EXPECT_EQ(plain.recorder.calls[0].colour, platform::kRed);
    EXPECT_EQ(negative.recorder.calls, withoutBase) << law;
    EXPECT_EQ(negative.Values()[2], plain.Values()[2]);  // "R0: 100.000000 ..."
    EXPECT_EQ(negative.Figure().Accepted().RedBase, 0);
  }
}

// The same call stream mirrored in the horizontal line through the centre (y = 200).
void ExpectMirrored(const std::vector<PenCall>& a, const std::vector<PenCall>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].kind, b[i].kind) << i;
    for (std::size_t j = 0; j < a[i].v.size(); ++j) {
      const bool isY = (a[i].kind == "circle" && j == 1) || (a[i].kind == "line" && j % 2 == 1);
      if (isY) {
        // Truncation toward zero moves a mirrored coordinate by at most one pixel.
        EXPECT_LE(std::llabs(a[i].v[j] + b[i].v[j] - 400), 1) << i << " " << j;
      } else {
        EXPECT_EQ(a[i].v[j], b[i].v[j]) << i << " " << j;
      }
    }
  }
}

TEST(PropagationMain, AnticlockwiseMirrorsClockwise) {
  // Radius lines, chain chords, gap circles, critical-angle circles and an elongation.
  const PropagationRows rows =
      PropagationRows{}.With({{5, "1"}, {6, "6"}, {10, "0.4"}, {11, "30"}, {2, "15"}});
  for (const char* law : {"0", "1"}) {
    PropagationRun cw(rows.With({{4, law}}));
    PropagationRun acw(rows.With({{4, law}}).Anticlockwise());
    ASSERT_GT(cw.recorder.Of("line").size(), 10u);
    ExpectMirrored(cw.recorder.calls, acw.recorder.calls);
  }
}

TEST(PropagationMain, PolarViewKeepsCentresOnTheHorizontalAndDrawsNoLines) {
  for (const char* w : {"1", "2", "3"}) {
    PropagationRun run(
        PropagationRows{}.With({{7, "2"}, {5, w}, {6, "10"}, {10, "0.3"}, {11, "40"}}));
    EXPECT_TRUE(run.recorder.Of("line").empty()) << w;
    const auto circles = run.recorder.Of("circle");
    ASSERT_GT(circles.size(), 20u);
    // After the two red base circles: the step-0 circle on the horizontal, its two gap circles
    // at their own angle, then every later circle on the horizontal.
    EXPECT_EQ(circles[2].v[1], 200);
    EXPECT_NE(circles[3].v[1], 200);
    for (std::size_t i = 5; i < circles.size(); ++i)
      EXPECT_EQ(circles[i].v[1], 200) << w << " " << i;
  }
}

TEST(PropagationMain, WithoutCirclesOnlyStepZeroShowsOneAndTheLinesGoOnUntilStop) {
  // TE 0: no critical-angle circles either.
  PropagationRun run(PropagationRows{}.With({{7, "0"}, {5, "1"}, {6, "3"}, {2, "0"}}), 40);
  EXPECT_EQ(run.recorder.Of("circle").size(), 3u);  // the red base pair and step 0's circle
  EXPECT_EQ(run.Steps(), 39.0);
  // Two radius lines a step, plus the three chain chords.
  EXPECT_EQ(run.recorder.Of("line").size(), 2u * 40 + 3);
}

TEST(PropagationMain, CommonChordsReplaceChainChordsAndCriticalCircles) {
  // TE 360 puts every step's turn under the critical angle; N 1000 widens the arc step slowly.
  const PropagationRows rows = PropagationRows{}.With({{2, "360"}, {6, "5"}, {13, "1000"}});
  PropagationRun chain(rows);
  PropagationRun chords(rows.With({{5, "2"}}));
  const double steps = chain.Steps();
  ASSERT_GT(steps, 5.0);
  // Without chords: five chain chords, and a second circle at every step.
  EXPECT_EQ(chain.recorder.Of("line").size(), 5u);
  EXPECT_EQ(chain.recorder.Of("circle").size(), 3u + 2 * static_cast<std::size_t>(steps));
  EXPECT_GT(chords.Steps(), steps);  // unwidened, the arc step takes longer to leave the canvas
  // With chords: one chord a step, no critical-angle circle, no widening of the arc step.
  EXPECT_EQ(chords.recorder.Of("line").size(), static_cast<std::size_t>(chords.Steps()));
  EXPECT_EQ(chords.recorder.Of("circle").size(), 3u + static_cast<std::size_t>(chords.Steps()));
  // Each step's values end with its chord length.
  const auto& v = chords.Values();
  for (std::size_t i = 5; i < v.size(); i += 3) EXPECT_EQ(v[i].substr(0, 4), "CO= ") << i;
  EXPECT_EQ(v[1], " Z:  75.000000   F:   1.111786");  // the value logged with equal arcs and chords
}

TEST(PropagationMain, ValidationRulesInTheirOrder) {
  const char* kAA = "il valore AA deve essere compreso tra\n0.0 e 1.00";
  const char* kD1 = "il valore D1 può valere solo 0 o 1";
  const char* kD3 = "il valore D3 può valere solo 0 o 1";
  const char* kW = "il valore W può valere solo 0, 1, 2, 3 o 4";
  const char* kD2 = "il valore D2 può valere solo 0, 1 o 2";
  const char* kTE = "in modalita ANGOLI EGUALI il valore\nTE deve essere maggiore di 0.0";
  const char* kVS = "il valore VS può valere solo 0 o 1";
  const char* kN = "il valore N deve essere > di 0";
  struct Case {
    std::map<int, std::string> rows;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {{{1, "0"}}, kAA},
      {{{1, "1"}}, kAA},
      {{{1, "nan"}}, kAA},
      {{{1, "1"}, {4, "2"}, {13, "0"}}, kAA},
      {{{4, "0.5"}}, kD1},
      {{{4, "2"}, {8, "2"}}, kD1},
      {{{8, "-1"}, {5, "7"}}, kD3},
      {{{5, "2.5"}, {7, "3"}}, kW},
      {{{7, "3"}, {4, "1"}, {2, "0"}}, kD2},
      {{{4, "1"}, {2, "0"}, {12, "2"}}, kTE},
      {{{4, "1"}, {2, "-3"}}, kTE},
      {{{4, "0"}, {2, "0"}, {12, "2"}}, kVS},  // TE 0 is fine with equal arcs
      {{{12, "1"}, {13, "0"}}, kN},
      {{{13, "-1"}}, kN},
      {{{5, "4"}, {7, "0"}, {8, "1"}, {12, "1"}, {13, "0.001"}}, nullptr},
      {{{1, "0.999999"}, {3, "-20"}}, nullptr},
  };
  for (const Case& c : cases) {
    PropagationRun run(PropagationRows{}.With(c.rows), 3);
    if (c.message) {
      ASSERT_EQ(run.rig.host.DataErrors().size(), 1u) << c.message;
      EXPECT_EQ(run.rig.host.DataErrors()[0], c.message);
      EXPECT_EQ(run.rig.state.Flags(3).FigureDrawn, 0);
      EXPECT_TRUE(run.recorder.calls.empty());
    } else {
      EXPECT_TRUE(run.rig.host.DataErrors().empty()) << run.rig.host.DataErrors()[0];
      EXPECT_EQ(run.rig.state.Flags(3).FigureDrawn, 1);
    }
  }
}

TEST(PropagationMain, RowsLabelsAndSectionAreSharedByTheSixVariants) {
  PropagationRun first(PropagationRows{}.With({{6, "2.5"}}), 2, 400, 3);
  const auto& rows = first.rig.host.Rows();
  EXPECT_EQ(rows.RowLabel(1), "AA : Rapporto a'/a");
  EXPECT_EQ(rows.RowLabel(9), "NT : Velocità di Traslazione");
  EXPECT_EQ(rows.RowLabel(13), " N : Rid.Lu.");
  // All thirteen rows were saved; the next variant started finds them.
  EXPECT_EQ(settings::LoadRowText(first.rig.host.Settings(), "Spirale", 13), "1");
  EXPECT_EQ(settings::LoadRowText(first.rig.host.Settings(), "Spirale", 6), "2.5");
}

TEST(PropagationMain, TheSixVariantsDifferOnlyInPenHeaderAndWMessage) {
  const PropagationRows rows =
      PropagationRows{}.With({{5, "2"}, {10, "0.3"}, {11, "20"}, {2, "12"}});
  PropagationRun reference(rows, 0, 400, 3);
  const char* headers[] = {" Propagazione 1", " Propagazione 2", " Propagazione 3",
                           " Propagazione 4", " Propagazione 5", " Propagazione 5"};
  const platform::Colour pens[] = {platform::kBlack, platform::kBlack, platform::kGrey,
                                   platform::kBlue,  platform::kGreen, platform::kGreen};
  const int ids[] = {3, 7, 8, 9, 10, 11};
  for (int i = 0; i < 6; ++i) {
    PropagationRun run(rows, 0, 400, ids[i]);
    ASSERT_EQ(run.recorder.calls.size(), reference.recorder.calls.size()) << ids[i];
    for (std::size_t c = 0; c < run.recorder.calls.size(); ++c) {
      const PenCall& call = run.recorder.calls[c];
      EXPECT_EQ(call.v, reference.recorder.calls[c].v);
      EXPECT_EQ(call.colour, c < 2 ? platform::kRed : pens[i]) << ids[i] << " " << c;
    }
    std::vector<std::string> values = run.Values();
    EXPECT_EQ(values[0], headers[i]);
    values[0] = reference.Values()[0];
    EXPECT_EQ(values, reference.Values());
    EXPECT_EQ(run.Steps(), reference.Steps());

    PropagationRun badW(rows.With({{5, "5"}}), 0, 400, ids[i]);
    ASSERT_EQ(badW.rig.host.DataErrors().size(), 1u);
    EXPECT_EQ(badW.rig.host.DataErrors()[0], i == 0 ? "il valore W può valere solo 0, 1, 2, 3 o 4"
                                                    : "il valore W può valere solo 0, 1, 2,3 o 4");
  }
}

TEST(PropagationMain, ReplayEqualsTheRunForEachLawAndOption) {
  const std::map<int, std::string> cases[] = {
      {},                                           // equal arcs, VS 0
      {{12, "1"}, {5, "1"}, {6, "8"}},              // VS 1, radius lines, chain chords
      {{5, "2"}, {11, "30"}},                       // common chords
      {{4, "1"}, {5, "2"}, {2, "25"}},              // equal angles with chords
      {{4, "1"}, {9, "3"}, {10, "0.5"}, {5, "3"}},  // equal angles, translation, gap circles
      {{9, "-2"}, {10, "0.2"}, {7, "2"}},           // equal arcs, translation, polar view
      {{8, "1"}, {5, "1"}},                         // the preview first
      {{1, "0.99"}, {3, "30"}, {2, "20"}, {7, "2"}, {4, "1"}},  // the limit phase first
  };
  for (const auto& c : cases) {
    PropagationRun run(PropagationRows{}.With(c));
    ASSERT_GT(run.Steps(), 2.0);
    const auto pixels = run.rig.Pixels();
    // The same calls, the step that ended the run included (it was drawn after the last pacing),
    // and so the same pixels.
    EXPECT_EQ(run.ReplayCalls(), run.recorder.calls);
    EXPECT_EQ(run.rig.Pixels(), pixels);
  }
}

TEST(PropagationMain, SingleStepsStepBackAndCatchUp) {
  using M = PropagationRun::M;
  const PropagationRows rows = PropagationRows{}.With({{5, "1"}});
  figures::Propagation* figure = nullptr;
  testing::HeadlessRig* rig = nullptr;
  std::vector<double> counts;
  std::vector<std::uint32_t> afterBack;
  PropagationRun run(
      rows, 0, 400, 3,
      [&](render::ScriptedHost& h, M m, std::int64_t) {
        if (m == M::EntryWait) h.Press(engine::CommandButton::Forward);
        if (m != M::StepWait) return;
        counts.push_back(figure->State().StepCount.load());
        if (counts.size() < 4) {
          h.Press(engine::CommandButton::Forward);  // steps 1, 2, 3
        } else if (counts.size() < 6) {
          h.Press(engine::CommandButton::Back);  // 3 -> 2 -> 1
        } else if (counts.size() == 6) {
          afterBack = rig->Pixels();
          h.Press(engine::CommandButton::Forward);  // restores 3 steps, then draws step 4
        } else {
          h.Press(engine::CommandButton::Stop);
        }
      },
      [&](testing::HeadlessRig& r) {
        rig = &r;
        figure = static_cast<figures::Propagation*>(r.figures.Get(3));
      });
  // The counter is set before each step's wait: 0, 1, 2, 3, two steps back, then 4.
  EXPECT_EQ(counts, (std::vector<double>{0, 1, 2, 3, 2, 1, 4}));
  EXPECT_EQ(run.Steps(), 4.0);
  // Two steps back showed step 0 and step 1 only, as a run stopped there does.
  PropagationRun stoppedAtOne(rows, 2);
  EXPECT_EQ(afterBack, stoppedAtOne.rig.Pixels());
  // Avanti restored the three steps and drew the fourth: the canvas is the replay of four.
  const auto finalPixels = run.rig.Pixels();
  EXPECT_EQ(finalPixels, run.rig.ReplayAlone(3));
  PropagationRun stoppedAtFour(rows, 5);
  EXPECT_EQ(finalPixels, stoppedAtFour.rig.Pixels());
}

TEST(PropagationMain, AnIndietroPressedBeforeTheWaitIsDropped) {
  using M = PropagationRun::M;
  figures::Propagation* figure = nullptr;
  std::vector<double> seen;
  PropagationRun run(
      PropagationRows{}, 0, 400, 3,
      [&](render::ScriptedHost& h, M m, std::int64_t count) {
        // Indietro while playing, in the delay before step 3: the play ends, step 3 is drawn,
        // and the wait that follows drops the step back (a kept one would act after the first
        // poll and lower the counter by the second).
        if (m == M::PlayDelay && count == 3) h.Press(engine::CommandButton::Back);
        if (m == M::StepWait) {
          seen.push_back(figure->State().StepCount.load());
          if (count == 2) h.Press(engine::CommandButton::Stop);
        }
      },
      [&](testing::HeadlessRig& r) {
        r.state.Delay = 2;
        figure = static_cast<figures::Propagation*>(r.figures.Get(3));
      });
  EXPECT_EQ(seen, (std::vector<double>{3, 3}));
  EXPECT_EQ(run.Steps(), 3.0);
  EXPECT_TRUE(run.recorder.Of("clear").empty());
}

TEST(PropagationMain, TheRunEndsWhenAStepsLastCircleLeavesTheCanvas) {
  // TE 0: no critical-angle circles. Without gap circles a step draws one circle, with them
  // three, and the step's last circle alone decides whether the next step comes.
  for (const char* fr : {"0", "0.9"}) {
    PropagationRun run(PropagationRows{}.With({{2, "0"}, {10, fr}, {11, "90"}}));
    const std::size_t perStep = std::string(fr) == "0" ? 1 : 3;
    const auto circles = run.recorder.Of("circle");
    const std::size_t steps = static_cast<std::size_t>(run.Steps());
    ASSERT_EQ(circles.size(), 2 + perStep * (steps + 1)) << fr;
    for (std::size_t step = 0; step <= steps; ++step) {
      const int last = circles[2 + perStep * step + perStep - 1].result;
      EXPECT_EQ(last, step == steps ? 0 : 1) << fr << " " << step;
    }
  }
}

TEST(PropagationMain, SpiralAngleConvergesForEveryRatio) {
  for (double AA : {1e-15, 1e-9, 0.01, 0.3, 0.5, 0.9, 0.978375273747, 0.99, 0.999999, 1 - 1e-15}) {
    const double Ar = figures::BaseAngleDegrees(AA) * kDeg;
    int iterations = 0;
    const double t = figures::SpiralAngle(Ar, &iterations);
    EXPECT_LT(iterations, 30) << AA;
    const double k = std::log(1 / std::cos(Ar)) * (1 / Ar);
    // The root satisfies tan t = 1 / k, i.e. cos t = k sin t.
    EXPECT_NEAR(std::cos(t) - k * std::sin(t), 0, 1e-6) << AA;
  }
  EXPECT_NEAR(figures::SpiralAngle(figures::BaseAngleDegrees(0.5) * kDeg) / kDeg, 76.8136, 5e-5);
}

TEST(PropagationMain, ZeroBaseRadiusNeverHangs) {
  // Every circle is a point at the centre, and the first step's centre is not a number (its
  // direction or its translation divides 0 by 0): the circle has no pixel and the run ends.
  for (const char* law : {"0", "1"}) {
    PropagationRun run(PropagationRows{}.With({{3, "0"}, {4, law}}), 300);
    EXPECT_EQ(run.Steps(), 1.0) << law;
  }
  // The preview and the limit phase are skipped.
  for (const auto& rows : {PropagationRows{}.With({{3, "0"}, {8, "1"}, {4, "1"}}),
                           PropagationRows{}.With({{3, "0"}, {1, "0.99"}, {4, "1"}})}) {
    PropagationRun run(rows, 50);
    EXPECT_TRUE(run.recorder.Of("pixel").empty());
    EXPECT_EQ(run.Figure().State().LimitStepCount.load(), 0.0);
    EXPECT_EQ(run.Steps(), 1.0);
  }
}

}  // namespace
}  // namespace vortema
