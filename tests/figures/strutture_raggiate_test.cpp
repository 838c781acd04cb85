// The "Strutture Raggiate" figure, driven through the run protocol by a scripted user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "figures/radiant/ClosingSpirals.hpp"
#include "figures/radiant/StruttureRaggiate.hpp"
#include "render/Render.hpp"
#include "settings/Settings.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema {
namespace render {
// Failures show a call as the trace writes it.
void PrintTo(const RecordedCall& c, std::ostream* out) {
  *out << c.kind;
  for (long long v : c.v) *out << ' ' << v;
  *out << " -> " << c.result;
}
}  // namespace render

namespace {

using engine::CommandButton;
using M = render::ScriptedHost::Moment;
using testing::CallRecorder;
using testing::HeadlessRig;
using testing::RecordedCall;
using Rows = std::map<int, std::string>;

constexpr int kRadiant = 6;

// R0 100, A 30, T 10, RA 120 (four steps a wave), E 40, a single wave, no spirals, no
// translation, both arms, no diameter.
Rows Base(const Rows& changes = {}) {
  Rows rows{{1, "100"}, {2, "30"}, {3, "10"}, {4, "120"}, {5, "40"}, {6, "0"},
            {7, "0"},   {8, "0"},  {9, "0"},  {10, "0"},  {11, "0"}, {12, "0"}};
  for (const auto& [row, text] : changes) rows[row] = text;
  return rows;
}

// One run on a 400x400 canvas (Origin 200, 200): Play at the data entry, Delay 0, Stop pressed
// at the start of pacing `stopAt`, before that pacing looks at Play, so the run ends at that
// pacing (0: never; the figure is stopped after 100000 pacings if it does not end).
struct RadiantRun {
  HeadlessRig rig;
  CallRecorder recorder;

  explicit RadiantRun(const Rows& rows, int orario = 1, std::int64_t stopAt = 0,
                      render::ScriptedUser::Extra extra = nullptr, int size = 400,
                      const std::function<void(HeadlessRig&)>& setup = nullptr)
      : rig(size, size) {
    if (setup) setup(rig);
    render::UserPlan plan{rows, orario, {}, stopAt, 100000};
    rig.Run(kRadiant, plan, std::move(extra), &recorder);
  }

  figures::StruttureRaggiate& F() {
    return *static_cast<figures::StruttureRaggiate*>(rig.figures.Get(kRadiant));
  }
  const std::vector<std::string>& Values() const { return rig.host.Values(); }
  std::vector<RecordedCall> Of(const char* kind) const { return recorder.Of(kind); }
  // The calls a replay of the figure alone makes on a cleared canvas.
  std::vector<RecordedCall> ReplayCalls() {
    CallRecorder replay;
    rig.canvas.ClearCanvas(false);
    rig.canvas.AddObserver(&replay);
    figures::ReplayFigureById(rig.figures, kRadiant, rig.canvas);
    rig.canvas.RemoveObserver(&replay);
    return replay.calls;
  }
  // The run's calls equal a replay's, call by call, and so do the pictures.
  void ExpectReplayEqualsRun(const std::string& what) {
    const auto run = rig.Pixels();
    EXPECT_EQ(ReplayCalls(), recorder.calls) << what;
    EXPECT_EQ(rig.Pixels(), run) << what;
  }
  std::size_t Count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(Values().begin(), Values().end(), line));
  }
};

RecordedCall Circle(long long x, long long y, long long r, int drawn = 1) {
  return {"circle", {x, y, r}, drawn, platform::kBlack};
}

TEST(StruttureRaggiate, ValidationOfATheSPThenT) {
  const char* kA = "il valore A deve essere compreso tra\n0.0 e 51.82729237";
  const char* kSP = "il valore SP può valere solo 0 o 1";
  const char* kT = "il valore T deve essere maggiore di 0.0";
  struct Case {
    const char* a;
    const char* sp;
    const char* t;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"0", "0", "10", kA},       {"-3", "0", "10", kA},  {"51.82729237", "0", "10", kA},
      {"nan", "0", "10", kA},     {"abc", "0", "10", kA}, {"51.82729236", "0", "10", nullptr},
      {"30", "0.5", "10", kSP},   {"30", "2", "10", kSP}, {"30", "nan", "10", kSP},
      {"30", "1", "10", nullptr}, {"30", "0", "0", kT},   {"30", "0", "-1", kT},
      {"30", "0", "nan", kT},     {"0", "5", "0", kA},    {"30", "5", "0", kSP},
  };
  for (const Case& c : cases) {
    RadiantRun run(Base({{2, c.a}, {7, c.sp}, {3, c.t}}), 1, 2);
    const std::string what = std::string(c.a) + " " + c.sp + " " + c.t;
    if (c.message) {
      ASSERT_EQ(run.rig.host.DataErrors().size(), 1u) << what;
      EXPECT_EQ(run.rig.host.DataErrors()[0], c.message) << what;
      EXPECT_EQ(run.rig.state.Flags(kRadiant).FigureDrawn, 0) << what;
      EXPECT_TRUE(run.recorder.calls.empty()) << what;
    } else {
      EXPECT_TRUE(run.rig.host.DataErrors().empty()) << what;
      EXPECT_EQ(run.F().WaveCount.load(), 1.0) << what;
    }
  }
  // No other row is judged: a negative base, a limit that is not a number, any TT, VP or DM.
  RadiantRun odd(Base({{1, "-5"}, {4, "nan"}, {6, "-7"}, {8, "9"}, {11, "x"}, {12, "-1"}}), 1, 50);
  EXPECT_TRUE(odd.rig.host.DataErrors().empty());
  EXPECT_EQ(odd.rig.state.Flags(kRadiant).FigureDrawn, 1);
}

TEST(StruttureRaggiate, RowsOneToElevenPersistRowTwelveKeepsItsFieldRowThirteenItsLabel) {
  RadiantRun run(
      {}, 1, 0,
      [](render::ScriptedHost& h, M m, std::int64_t) {
        if (m == M::EntryWait) h.Press(CommandButton::Stop);
      },
      400,
      [](HeadlessRig& rig) {
        const auto& ini = rig.host.Settings();
        for (int row = 1; row <= 12; ++row) {
          settings::SaveRowText(ini, "StellaFloreale", row, std::to_string(row * 10));
        }
        // What an earlier figure left in rows 12 and 13.
        rig.host.SetRowText(12, "1");
        rig.host.SetRowLabel(13, " N : Rid.Lu.");
      });
  const auto& rows = run.rig.host.Rows();
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(rows.RowText(row), std::to_string(row * 10));
  EXPECT_EQ(rows.RowText(12), "1");
  const char* labels[] = {"R0 : Raggio base",
                          "A  : Angolo costruttivo",
                          "T  : Interv. Onde",
                          "RA : Raggio limite",
                          "E  : Elongazione oraria",
                          "ED : Angolo divisore",
                          "SP : 1:Spirali 0:No",
                          "TT : 1:Trasl.Spir.2:Rad.3:Rad-Spir",
                          "UTS: Unità Traslatoria Spirale",
                          "UTR: Unità Traslatoria Radiale",
                          "VP : 0:or e ao 1:Solo or o ao",
                          "DM : 1:Diametri"};
  for (int row = 1; row <= 12; ++row) EXPECT_EQ(rows.RowLabel(row), labels[row - 1]) << row;
  EXPECT_EQ(rows.RowLabel(13), " N : Rid.Lu.");

  // Confirming saves rows 1 to 11 and leaves the section's row 12 alone.
  RadiantRun confirmed(Base({{12, "1"}}), 1, 2, nullptr, 400, [](HeadlessRig& rig) {
    settings::SaveRowText(rig.host.Settings(), "StellaFloreale", 12, "0.5");
  });
  const auto& ini = confirmed.rig.host.Settings();
  EXPECT_EQ(settings::LoadRowText(ini, "StellaFloreale", 4), "120");
  EXPECT_EQ(settings::LoadRowText(ini, "StellaFloreale", 11), "0");
  EXPECT_EQ(settings::LoadRowText(ini, "StellaFloreale", 12), "0.5");
  EXPECT_EQ(confirmed.F().Accepted().DM, 1.0);
}

TEST(StruttureRaggiate, WorkedWave) {
  RadiantRun run(Base());  // four steps, then the wave and the figure are over
  // The base and limit circles, then each arm's base circle: k = 0.421154, A2 = 42.115440,
  // X = 71.057720 at 28.942280 from Origin in direction E = 40 degrees (both arms alike).
  // Then the steps, the clockwise arm turning to 50, 60, 70 degrees, the anticlockwise to 30,
  // 20, 10.
  const std::vector<RecordedCall> expected{
      Circle(200, 200, 100), Circle(200, 200, 120), Circle(222, 218, 71), Circle(222, 218, 71),
      Circle(219, 223, 74),  Circle(226, 215, 74),  Circle(215, 227, 78), Circle(229, 210, 78),
      Circle(211, 231, 82),  Circle(232, 205, 82),
  };
  const auto circles = run.Of("circle");
  ASSERT_EQ(circles.size(), expected.size() + 2);  // and the fourth step
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), circles.begin()));
  EXPECT_TRUE(run.Of("line").empty());
  EXPECT_TRUE(run.Of("pixel").empty());

  const auto& v = run.Values();
  ASSERT_EQ(v.size(), 3u + 4 * 2);
  EXPECT_EQ(v[0], " ");
  EXPECT_EQ(v[1], "Propagazione 1");
  EXPECT_EQ(v[2], "R0= 100.000000  A2=  42.115440  A3= 142.115440");
  EXPECT_EQ(v[3], "TH/R=  50.000000  T*N=  10.000000");
  EXPECT_EQ(v[4], "A1= 104.911506  A2=  44.183943  A3= 149.095449");
  EXPECT_EQ(v[7], "TH/R=  70.000000  T*N=  30.000000");
  EXPECT_EQ(v[8], "A1= 115.470054  A2=  48.630722  A3= 164.100775");
  EXPECT_EQ(v[9].substr(0, 16), "TH/R=  80.000000");
  EXPECT_EQ(run.F().WaveCount.load(), 1.0);
  EXPECT_EQ(run.F().StepCount.load(), 4.0);  // the fourth reaches 121.14, beyond RA
  run.ExpectReplayEqualsRun("worked wave");
}

TEST(StruttureRaggiate, ElongationsFanTheWavesOverOneTurn) {
  struct Case {
    const char* E;
    const char* ED;
    double waves;
  };
  const Case cases[] = {
      {"0", "30", 12},       // 0, 30, ..., 330: no thirteenth at 360
      {"0", "0", 1},         // ED 0: a single wave
      {"15", "-90", 4},      // the same fan the other way round
      {"0", "nan", 1},       // no next elongation
      {"100", "1e-300", 1},  // the next elongation would be the same wave again
      {"0", "400", 1},       // beyond a turn at once
      {"nan", "30", 1},      // one wave at no angle
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.E) + " " + c.ED;
    RadiantRun run(Base({{4, "100"}, {5, c.E}, {6, c.ED}}));  // one step a wave
    EXPECT_EQ(run.F().WaveCount.load(), c.waves) << what;
    EXPECT_EQ(run.Count("Propagazione " + std::to_string(static_cast<int>(c.waves))), 1u) << what;
    EXPECT_EQ(run.Count("Propagazione " + std::to_string(static_cast<int>(c.waves) + 1)), 0u)
        << what;
    EXPECT_EQ(run.rig.state.FigureBusy, 0) << what;
    run.ExpectReplayEqualsRun(what);
  }
  // The arms' base circles of twelve waves at 0, 30, ..., 330 degrees: every third one on an
  // axis (the circle's centre at 28.94 from Origin).
  RadiantRun twelve(Base({{4, "100"}, {5, "0"}, {6, "30"}}));
  const auto circles = twelve.Of("circle");
  ASSERT_EQ(circles.size(), 12u * 6);
  EXPECT_EQ(circles[2], Circle(228, 200, 71));
  EXPECT_EQ(circles[6 * 3 + 2], Circle(200, 228, 71));
  EXPECT_EQ(circles[6 * 6 + 2], Circle(171, 200, 71));
  // 270 x 0.01745329251994278 falls short of three quarter turns: its cosine is about -1e-13,
  // and the centre's x, a hair below 200, truncates to 199.
  EXPECT_EQ(circles[6 * 9 + 2], Circle(199, 171, 71));
}

TEST(StruttureRaggiate, ALimitNotBeyondTheFirstStepGivesOneStepAWave) {
  for (const char* ra : {"104.9", "100", "0", "-50", "nan"}) {
    RadiantRun run(Base({{4, ra}, {6, "90"}}));
    EXPECT_EQ(run.F().WaveCount.load(), 4.0) << ra;
    EXPECT_EQ(run.F().StepCount.load(), 1.0) << ra;
    EXPECT_EQ(run.Of("circle").size(), 4u * 6) << ra;  // base, limit, two bases, two arms
    EXPECT_EQ(run.Count("TH/R=  50.000000  T*N=  10.000000"), 1u) << ra;
  }
}

TEST(StruttureRaggiate, VPDrawsOneArmChosenByTheDirection) {
  struct Case {
    const char* vp;
    int orario;
    bool clockwise;
    bool anticlockwise;
  };
  const Case cases[] = {
      {"0", 1, true, true},  {"0", 0, true, true},   {"1", 1, true, false},
      {"1", 0, false, true}, {"-2", 1, true, false}, {"0.5", 0, false, true},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.vp) + " " + std::to_string(c.orario);
    RadiantRun run(Base({{11, c.vp}}), c.orario, 3);  // stopped after the second step
    std::vector<RecordedCall> expected{Circle(200, 200, 100), Circle(200, 200, 120)};
    const auto arms = [&](RecordedCall cw, RecordedCall acw) {
      if (c.clockwise) expected.push_back(cw);
      if (c.anticlockwise) expected.push_back(acw);
    };
    arms(Circle(222, 218, 71), Circle(222, 218, 71));
    arms(Circle(219, 223, 74), Circle(226, 215, 74));  // 50 and 30 degrees
    arms(Circle(215, 227, 78), Circle(229, 210, 78));  // 60 and 20 degrees
    EXPECT_EQ(run.Of("circle"), expected) << what;
    run.ExpectReplayEqualsRun(what);
  }
}

TEST(StruttureRaggiate, TranslationsAlongTheSpiralAndTheRadius) {
  struct Case {
    const char* tt;
    RecordedCall clockwise;  // the second step's circles
    RecordedCall anticlockwise;
    const char* logged;  // the second step's radii
  };
  const char* kPlain = "A1= 110.064242  A2=  46.354040  A3= 156.418282";
  const char* kAlong = "A1= 120.064242  A2=  36.354040  A3= 156.418282";
  const Case cases[] = {
      {"0", Circle(215, 227, 78), Circle(229, 210, 78), kPlain},
      {"1", Circle(220, 236, 78), Circle(239, 214, 78), kAlong},  // 2 x 5 along each arm
      {"2", Circle(226, 236, 78), Circle(240, 219, 78), kPlain},  // 2 x 7 along 40 degrees
      {"3", Circle(231, 245, 78), Circle(250, 223, 78), kAlong},
      {"5", Circle(215, 227, 78), Circle(229, 210, 78), kPlain},
      {"-1", Circle(215, 227, 78), Circle(229, 210, 78), kPlain},
  };
  for (const Case& c : cases) {
    RadiantRun run(Base({{4, "1000"}, {8, c.tt}, {9, "5"}, {10, "7"}}), 1, 3);
    const auto circles = run.Of("circle");
    ASSERT_EQ(circles.size(), 8u) << c.tt;
    EXPECT_EQ(circles[6], c.clockwise) << c.tt;
    EXPECT_EQ(circles[7], c.anticlockwise) << c.tt;
    ASSERT_EQ(run.Values().size(), 7u) << c.tt;
    EXPECT_EQ(run.Values()[6], c.logged) << c.tt;
    run.ExpectReplayEqualsRun(c.tt);
  }
  // The translated radius is the one that meets the limit: 104.91 + 5 reaches RA = 108 at once.
  RadiantRun along(Base({{4, "108"}, {8, "1"}, {9, "5"}}));
  EXPECT_EQ(along.F().StepCount.load(), 1.0);
}

TEST(StruttureRaggiate, DiameterOnlyForDMExactlyOne) {
  for (const char* dm : {"1", "0.5", "0", "1.0000001", "2"}) {
    RadiantRun run(Base({{6, "90"}, {12, dm}}));
    const auto lines = run.Of("line");
    if (std::string(dm) == "1") {
      // From A2 = 42.115 behind Origin to R0 ahead, in each wave's direction 40, 130, 220, 310.
      ASSERT_EQ(lines.size(), 4u);
      EXPECT_EQ(lines[0].v, (std::vector<long long>{167, 172, 276, 264}));
      EXPECT_EQ(lines[2].v, (std::vector<long long>{232, 227, 123, 135}));
    } else {
      EXPECT_TRUE(lines.empty()) << dm;
    }
    run.ExpectReplayEqualsRun(dm);
  }
}

// Stop is pressed at pacing 20, the one after the fifth step of the third wave (each wave: its
// start, then six steps with RA 130).
TEST(StruttureRaggiate, ReplayOfARunStoppedInTheThirdWaveAtTheFifthStep) {
  RadiantRun run(Base({{4, "130"}, {6, "30"}, {7, "1"}}), 1, 20);
  auto& f = run.F();
  EXPECT_EQ(f.WaveCount.load(), 3.0);
  EXPECT_EQ(f.StepCount.load(), 5.0);
  EXPECT_EQ(run.rig.host.Count(M::Pacing), 20);
  EXPECT_EQ(run.Count("Propagazione 3"), 1u);
  // Waves 1 and 2 whole (base, limit, two bases, six steps of two arms), wave 3 to its fifth
  // step, and no closing spirals.
  const auto replay = run.ReplayCalls();
  const auto circles = std::count_if(replay.begin(), replay.end(),
                                     [](const RecordedCall& c) { return c.kind == "circle"; });
  EXPECT_EQ(circles, 2 * (4 + 12) + (4 + 10));
  EXPECT_EQ(replay, run.recorder.calls);
  EXPECT_TRUE(run.Of("pixel").empty());
}

TEST(StruttureRaggiate, StopWhilePlayingTakesEffectOneStepLater) {
  // Stop in the delay after the second step: the third is drawn, then the run ends.
  RadiantRun run(Base({{4, "1000"}}), 1, 0, [](render::ScriptedHost& h, M m, std::int64_t n) {
    if (m == M::EntryWait) h.State().Delay = 3;
    if (m == M::PlayDelay && n == 3) h.Press(CommandButton::Stop);
  });
  EXPECT_EQ(run.F().StepCount.load(), 3.0);
  EXPECT_EQ(run.rig.host.Count(M::Pacing), 4);
  EXPECT_EQ(run.rig.host.ElapsedMs(), 200 + 3 * 300);
  run.ExpectReplayEqualsRun("stopped");

  // Stop at the start of a wave's pacing while single-stepping ends the run there: the replay
  // shows the new wave's base circles and none of its steps.
  RadiantRun atStart(
      Base({{4, "100"}, {6, "90"}}), 1, 0, [](render::ScriptedHost& h, M m, std::int64_t) {
        if (m == M::EntryWait) h.Press(CommandButton::Forward);
        if (m != M::StepWait) return;
        h.Press(h.Count(M::Pacing) < 3 ? CommandButton::Forward : CommandButton::Stop);
      });
  EXPECT_EQ(atStart.F().WaveCount.load(), 2.0);
  EXPECT_EQ(atStart.F().StepCount.load(), 0.0);
  EXPECT_EQ(atStart.Of("circle").size(), 6u + 4);
  atStart.ExpectReplayEqualsRun("stopped at a wave's start");
}

TEST(StruttureRaggiate, IndietroResumesAtTheLoweredStepWhileTheRadiusGoesOn) {
  // An uninterrupted run's lines, for comparison: steps 1 to 5.
  RadiantRun plain(Base({{4, "1000"}}), 1, 6);
  const auto& p = plain.Values();
  ASSERT_GE(p.size(), 3u + 5 * 2);
  const auto step = [&](int n) { return std::make_pair(p[1 + 2 * n], p[2 + 2 * n]); };

  // Single steps: three steps, Indietro, then Avanti in a later poll, then Stop.
  int polls = 0;
  double countAfterBack = 0;
  RadiantRun back(Base({{4, "1000"}}), 1, 0, [&](render::ScriptedHost& h, M m, std::int64_t) {
    if (m == M::EntryWait) h.Press(CommandButton::Forward);
    if (m != M::StepWait) return;
    const std::int64_t pacing = h.Count(M::Pacing);
    if (pacing < 4) {
      h.Press(CommandButton::Forward);
    } else if (pacing == 4) {
      if (++polls == 1) {
        h.Press(CommandButton::Back);
      } else {
        countAfterBack = back.F().StepCount.load();
        h.Press(CommandButton::Forward);
      }
    } else {
      h.Press(CommandButton::Stop);
    }
  });
  const auto& v = back.Values();
  ASSERT_EQ(v.size(), 3u + 4 * 2);
  // The step taken back is drawn again at its own angle, with the radius of the step after it.
  EXPECT_EQ(v[9], step(3).first);
  EXPECT_EQ(v[10], step(4).second);
  EXPECT_EQ(countAfterBack, 2.0);
  EXPECT_EQ(back.F().StepCount.load(), 3.0);
  // The canvas: steps 1 and 2 replayed after the step back, then the new third step, whose
  // circles have the fourth step's radius at the third step's angle.
  const auto circles = back.Of("circle");
  const auto plainCircles = plain.Of("circle");
  ASSERT_EQ(plainCircles.size(), 4u + 2 * 5);
  EXPECT_EQ(circles.back().v[2], plainCircles[4 + 2 * 3].v[2]);
  EXPECT_NE(circles.back().v, plainCircles[5 + 2 * 2].v);

  // Indietro and Avanti within one poll: the catch-up restores the step, and the next is the
  // fourth.
  bool armed = false;
  RadiantRun same(
      Base({{4, "1000"}}), 1, 0,
      [&](render::ScriptedHost& h, M m, std::int64_t) {
        if (m == M::EntryWait) h.Press(CommandButton::Forward);
        if (m != M::StepWait) return;
        const std::int64_t pacing = h.Count(M::Pacing);
        if (pacing < 4) {
          h.Press(CommandButton::Forward);
        } else if (pacing == 4) {
          h.Press(CommandButton::Back);
          armed = true;  // Avanti comes while the step back repaints
        } else {
          h.Press(CommandButton::Stop);
        }
      },
      400,
      [&](HeadlessRig& rig) {
        rig.canvas.SetRepaintHandler([&rig, &armed] {
          figures::ReplayShownFigures(rig.figures, rig.state, rig.canvas);
          if (armed) rig.host.Press(CommandButton::Forward);
          armed = false;
        });
      });
  const auto& s = same.Values();
  ASSERT_EQ(s.size(), 3u + 4 * 2);
  EXPECT_EQ(s[9], step(4).first);
  EXPECT_EQ(s[10], step(4).second);
  EXPECT_EQ(same.F().StepCount.load(), 4.0);
}

// A wave whose radius stays at R0 (an angle too small for growth) while the translation pulls
// it back by one pixel a step never reaches RA as a replay draws it. In the run, sixty presses of
// Indietro before its first step moved the step number to -59, whose translation pushed it beyond
// RA at once: the finished wave is replayed no longer than the run drew it.
TEST(StruttureRaggiate, ReplayOfAWaveIndietroShortenedIsBoundedByTheRun) {
  int backs = 0;
  RadiantRun run(Base({{2, "1e-7"}, {4, "150"}, {6, "90"}, {8, "1"}, {9, "-1"}}), 1, 0,
                 [&](render::ScriptedHost& h, M m, std::int64_t) {
                   if (m == M::EntryWait) h.Press(CommandButton::Forward);
                   if (m != M::StepWait) return;
                   const std::int64_t pacing = h.Count(M::Pacing);
                   if (pacing == 1 && backs < 60) {
                     ++backs;
                     h.Press(CommandButton::Back);
                   } else {
                     h.Press(pacing <= 2 ? CommandButton::Forward : CommandButton::Stop);
                   }
                 });
  EXPECT_EQ(run.Count("TH/R= -550.000000  T*N= -590.000000"), 1u);
  EXPECT_EQ(run.Count("A1= 159.000000  A2=  41.000000  A3= 200.000000"), 1u);
  EXPECT_EQ(run.F().WaveCount.load(), 2.0);
  EXPECT_EQ(run.F().LongestWave.load(), 1.0);
  const auto replay = run.ReplayCalls();
  EXPECT_EQ(replay.size(), 6u + 4);  // wave 1 with its one step, wave 2's start
}

TEST(StruttureRaggiate, PixelReachBoundsEveryPixelOfTheCanvas) {
  // Wherever Origin is, a point beyond the reach sets no pixel, and the reach is not loose by
  // more than the margin: a point just inside it at the farthest corner sets one.
  const std::pair<int, int> origins[] = {{5, 5}, {0, 0}, {10, 10}, {-30, 4}, {7, 1000}};
  for (const auto& [x, y] : origins) {
    canvas::Canvas canvas(10, 10);
    canvas.SetOrigin(x, y);
    platform::DeviceContext dc(canvas.Pixels());
    const double reach = figures::PixelReach(canvas, x, y);
    for (int i = 0; i < 3600; ++i) {
      const double a = i * 0.1 * 0.01745329251994278;
      EXPECT_EQ(canvas.PutPixel(dc, x + reach * std::cos(a), y + reach * std::sin(a), 0), 0)
          << x << "," << y << " " << i;
    }
    const double fx = x <= 5 ? 10.5 : -0.5;
    const double fy = y <= 5 ? 10.5 : -0.5;
    const double corner = std::hypot(fx - x, fy - y);
    EXPECT_LE(reach - corner, 3.0) << x << "," << y;
    EXPECT_EQ(canvas.PutPixel(dc, fx, fy, 0), 1);
  }
}

// The closing spirals: R0 100 (or as the case says), A, RA 60 for the pixels, on a 200x200
// canvas whose farthest corner is 144.8 pixels away. The waves end at their first step: a
// translation of 1000 along the spiral takes the arms beyond RA at once.
struct ClosingCase {
  const char* what;
  Rows rows;
  std::size_t atLeast;  // steps of the pass
  std::size_t atMost;
};

TEST(StruttureRaggiate, ClosingSpiralsEndForEveryInput) {
  const auto rows = [](Rows changes) {
    Rows r = Base({{1, "20"}, {4, "60"}, {5, "0"}, {7, "1"}, {8, "1"}, {9, "1000"}});
    for (const auto& [row, text] : changes) r[row] = text;
    return r;
  };
  const ClosingCase cases[] = {
      // As written: the outer pair from 20 to 60, 1.0048 a degree: 230 steps.
      {"plain", rows({}), 230, 230},
      // R0 = 0: the outer pair stays at Origin for ever; the inner one, from 1, leaves the
      // canvas after about 1038 steps.
      {"R0 0", rows({{1, "0"}}), 1030, 1045},
      // Not a number: nothing grows, the written end comes at the first step.
      {"R0 nan", rows({{1, "nan"}}), 1, 1},
      {"RA nan", rows({{4, "nan"}}), 1, 1},
      // A huge limit with a small angle: millions of steps as written (billions for smaller
      // angles); here both pairs leave the canvas, the inner one last, after
      // ln(144.8) / 0.000152 = about 32700 steps.
      {"RA huge", rows({{2, "1"}, {4, "1e300"}, {9, "1e301"}}), 32000, 33500},
      {"RA inf", rows({{2, "1"}, {4, "inf"}, {9, "inf"}}), 32000, 33500},
      // An angle so small that the radius does not grow at all: one step.
      {"A tiny", rows({{2, "1e-7"}}), 1, 1},
      // The inner pair starts at e^50, far off the canvas: the outer one alone decides.
      {"E 50", rows({{5, "50"}}), 230, 230},
  };
  for (const ClosingCase& c : cases) {
    RadiantRun run(c.rows, 1, 0, nullptr, 200);
    EXPECT_EQ(run.rig.state.FigureBusy, 0) << c.what;
    EXPECT_EQ(run.F().WaveCount.load(), 1.0) << c.what;
    EXPECT_EQ(run.F().ClosingPass.load(), 2.0) << c.what;  // the one pass is whole
    const auto pixels = run.Of("pixel");
    ASSERT_EQ(pixels.size() % 4, 0u) << c.what;
    const std::size_t steps = pixels.size() / 4;
    EXPECT_GE(steps, c.atLeast) << c.what;
    EXPECT_LE(steps, c.atMost) << c.what;
    // 2 ms a step on the virtual clock, besides the entry poll.
    EXPECT_EQ(run.rig.host.ElapsedMs(), 200 + 2 * static_cast<std::int64_t>(steps)) << c.what;
    run.ExpectReplayEqualsRun(c.what);
  }
}

TEST(StruttureRaggiate, ClosingPassesFollowTheElongations) {
  RadiantRun run(Base({{1, "20"}, {4, "60"}, {5, "0"}, {6, "90"}, {7, "1"}}), 1, 0, nullptr, 200);
  EXPECT_EQ(run.F().WaveCount.load(), 4.0);
  EXPECT_EQ(run.F().ClosingPass.load(), 5.0);
  const auto pixels = run.Of("pixel");
  ASSERT_EQ(pixels.size(), 4u * 4 * 230);
  // Each pass begins one degree past its elongation: the outer pair at 20.1 from Origin.
  EXPECT_EQ(pixels[0].v, (std::vector<long long>{120, 100}));
  EXPECT_EQ(pixels[4 * 230].v, (std::vector<long long>{99, 120}));
  EXPECT_EQ(pixels[2 * 4 * 230].v, (std::vector<long long>{79, 99}));
  run.ExpectReplayEqualsRun("four passes");
}

TEST(StruttureRaggiate, StopEndsTheClosingSpiralsAndTheReplayDrawsWhatWasDrawn) {
  // Quitting in the middle of the second pass (after 230 + 100 steps' sleeps).
  RadiantRun run(
      Base({{1, "20"}, {4, "60"}, {5, "0"}, {6, "90"}, {7, "1"}}), 1, 0,
      [](render::ScriptedHost& h, M m, std::int64_t) {
        // The waves do not sleep at Delay 0: every sleep after the entry's is a step.
        if (m == M::EntryWait) h.SetSleepLimit(1 + 330);
      },
      200);
  EXPECT_EQ(run.F().ClosingPass.load(), 2.0);
  EXPECT_EQ(run.F().ClosingStep.load(), 100.0);
  EXPECT_EQ(run.Of("pixel").size(), 4u * 330);
  run.ExpectReplayEqualsRun("quit in the spirals");

  // Stop pressed in the delay after the last wave's step reaches the spirals before any step.
  RadiantRun stopped(
      Base({{1, "20"}, {4, "60"}, {5, "0"}, {7, "1"}}), 1, 0,
      [](render::ScriptedHost& h, M m, std::int64_t) {
        if (m == M::EntryWait) h.State().Delay = 1;
        if (m == M::PlayDelay && h.Count(M::Pacing) == 24) {
          h.Press(CommandButton::Stop);
        }
      },
      200);
  EXPECT_EQ(stopped.F().StepCount.load(), 23.0);  // the wave's last step
  EXPECT_EQ(stopped.F().ClosingPass.load(), 1.0);
  EXPECT_EQ(stopped.F().ClosingStep.load(), 0.0);
  EXPECT_TRUE(stopped.Of("pixel").empty());
  stopped.ExpectReplayEqualsRun("stopped before the spirals");
}

TEST(StruttureRaggiate, EndlessWavesAreStoppedAndTheReplayIsBoundedByWhatWasDrawn) {
  // ED so small against E that each wave moves on, but a turn takes forever.
  RadiantRun run(Base({{4, "100"}, {5, "0"}, {6, "1e-9"}, {7, "1"}}), 1, 401);
  EXPECT_EQ(run.F().WaveCount.load(), 201.0);  // two pacings a wave: 401 is the 201st start
  EXPECT_TRUE(run.Of("pixel").empty());
  run.ExpectReplayEqualsRun("endless waves");
  // R0 = 0: a wave of circles that never grow, until Stop.
  RadiantRun zero(Base({{1, "0"}, {7, "1"}}), 1, 301);
  EXPECT_EQ(zero.F().WaveCount.load(), 1.0);
  EXPECT_EQ(zero.F().StepCount.load(), 300.0);
  zero.ExpectReplayEqualsRun("R0 0");
}

TEST(StruttureRaggiate, RendererTypesRowTwelveAndCountsTheWaveStarts) {
  testing::TempDir dir;
  const auto trace = dir.Path() / "trace.txt";
  const auto values = dir.Path() / "values.txt";
  std::string error;
  const auto options = render::ParseRenderOptions({"strutture-raggiate",
                                                   "--canvas",
                                                   "400x400",
                                                   "--row",
                                                   "1=100",
                                                   "--row",
                                                   "2=30",
                                                   "--row",
                                                   "3=10",
                                                   "--row",
                                                   "4=130",
                                                   "--row",
                                                   "5=40",
                                                   "--row",
                                                   "6=90",
                                                   "--row",
                                                   "12=1",
                                                   "--stop-after",
                                                   "9",
                                                   "--trace",
                                                   trace.string(),
                                                   "--values",
                                                   values.string(),
                                                   "--replay-check"},
                                                  error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(render::RenderFigure(*options), render::kRenderOk);
  std::ifstream in(trace);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    if (line.rfind("line", 0) == 0) lines.push_back(line);
  }
  // Pacing 9 follows the second wave's first step: Stop ends the run there.
  EXPECT_EQ(lines, (std::vector<std::string>{"line 167 172 276 264 000000",
                                             "line 227 167 135 276 000000"}));
  std::ifstream valuesIn(values);
  std::stringstream all;
  all << valuesIn.rdbuf();
  EXPECT_NE(all.str().find("Propagazione 2\nR0= 100.000000"), std::string::npos);
  EXPECT_EQ(all.str().find("Propagazione 3"), std::string::npos);
  EXPECT_EQ(all.str().substr(all.str().size() - 47),
            "A1= 104.911506  A2=  44.183943  A3= 149.095449\n");
}

}  // namespace
}  // namespace vortema
