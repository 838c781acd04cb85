// B/Symm driven through the run protocol by a scripted user, with every drawing call recorded.
#include "figures/bsymm/BSymm.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "figures/bsymm/BSymmGeometry.hpp"
#include "figures/common/SpiralConstants.hpp"
#include "settings/Settings.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using M = render::ScriptedHost::Moment;
using testing::CallRecorder;
using testing::HeadlessRig;
using testing::RecordedCall;
using Rows = std::map<int, std::string>;
using Calls = std::vector<RecordedCall>;

constexpr int kBSymm = 2;

// The worked example: K 20, T 5, A 45, R0 10, no doubled rings, N 1.
const Rows kWorked{{1, "20"}, {2, "5"}, {3, "45"}, {4, "10"}, {5, "0"}, {7, "1"}};

Rows With(Rows rows, const Rows& changes) {
  for (const auto& [row, text] : changes) rows[row] = text;
  return rows;
}

// One run on a 1000x800 canvas (Origin at its centre, 500, 400): Play at the data entry, Stop at
// pacing `stopAt` (0: never), and `extra` at every moment.
struct BSymmRun {
  HeadlessRig rig{1000, 800};
  CallRecorder recorder;

  using Extra = std::function<void(BSymmRun&, render::ScriptedHost&, M, std::int64_t)>;

  explicit BSymmRun(const Rows& rows, int orario = 0, std::int64_t stopAt = 0,
                    Extra extra = nullptr) {
    render::ScriptedUser::Extra act;
    if (extra) {
      act = [this, extra](render::ScriptedHost& h, M m, std::int64_t count) {
        extra(*this, h, m, count);
      };
    }
    rig.Run(kBSymm, {rows, orario, {}, stopAt}, act, &recorder);
  }
  figures::BSymm& Figure() { return *static_cast<figures::BSymm*>(rig.figures.Get(kBSymm)); }
  const std::vector<std::string>& Values() const { return rig.host.Values(); }
  // The calls of a replay of the figure alone on a cleared canvas.
  Calls ReplayCalls() {
    CallRecorder replay;
    rig.canvas.ClearCanvas(false);
    rig.canvas.AddObserver(&replay);
    figures::ReplayFigureById(rig.figures, kBSymm, rig.canvas);
    rig.canvas.RemoveObserver(&replay);
    return replay.calls;
  }
};

// The number after `label` in a logged line.
double Logged(const std::string& line, const std::string& label) {
  const std::size_t at = line.find(label);
  EXPECT_NE(at, std::string::npos) << label << " in " << line;
  return at == std::string::npos ? NAN : std::strtod(line.c_str() + at + label.size(), nullptr);
}

// The calls of one kind from `first` on.
Calls Of(const Calls& calls, const std::string& kind, std::size_t first = 0) {
  Calls out;
  for (std::size_t i = first; i < calls.size(); ++i) {
    if (calls[i].kind == kind) out.push_back(calls[i]);
  }
  return out;
}

TEST(BSymm, WorkedExample) {
  BSymmRun run(kWorked);
  figures::BSymm& f = run.Figure();
  const Calls& calls = run.recorder.calls;

  // The triangle: base from 480 to 520 on y 400, apex 20 sqrt(1.618...) = 25.44 below it.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0], (RecordedCall{"line", {480, 400, 520, 400}, 0, 0}));
  EXPECT_EQ(calls[1], (RecordedCall{"line", {480, 400, 500, 425}, 0, 0}));
  EXPECT_EQ(calls[2], (RecordedCall{"line", {520, 400, 500, 425}, 0, 0}));
  // The corner circles: radius m = 5.66 at h = 4.34 inside each corner.
  EXPECT_EQ(calls[3], (RecordedCall{"circle", {484, 400, 5}, 1, 0}));
  EXPECT_EQ(calls[4], (RecordedCall{"circle", {515, 400, 5}, 1, 0}));

  // Sixty mirrored pairs: the sixtieth (300 degrees) has its left centre past the axis.
  EXPECT_EQ(f.ChainSteps.load(), 60.0);
  const Calls circles = Of(calls, "circle", 5);
  ASSERT_GE(circles.size(), 121u);
  for (std::size_t i = 0; i < 120; i += 2) {
    EXPECT_EQ(circles[i].v[0] + circles[i + 1].v[0], 999) << i;  // 480 + x and 520 - x
    EXPECT_EQ(circles[i].v[1], circles[i + 1].v[1]) << i;
    EXPECT_EQ(circles[i].v[2], circles[i + 1].v[2]) << i;
  }
  EXPECT_LT(circles[116].v[0], 500);
  EXPECT_GE(circles[118].v[0], 500);

  // The meeting point and its lengths.
  const auto& v = run.Values();
  ASSERT_GE(v.size(), 5u);
  EXPECT_EQ(v[0].substr(0, 4), " D: ");
  EXPECT_NEAR(Logged(v[0], "D:"), 62.2797, 5e-5);
  EXPECT_NEAR(Logged(v[0], "H:"), 38.0617, 5e-5);
  EXPECT_NEAR(Logged(v[0], "J:"), 42.9964, 5e-5);
  EXPECT_EQ(v[1].substr(0, 4), "R1: ");
  EXPECT_NEAR(Logged(v[1], "R1:"), 56.0430, 5e-5);
  EXPECT_EQ(v[2].substr(0, 19), "LU/R1:   1.035288  ");
  // The first ring: R1 sqrt 2, DE = sqrt 2 - 1.
  EXPECT_EQ(v[3].substr(0, 4), "QN: ");
  EXPECT_EQ(v[3].substr(v[3].size() - 17), "   DE:   0.414214");
  EXPECT_EQ(v[4], "sqrt(N):  1.414214   N:  2.000000");

  // The ring R1 about the meeting point (500, 400 - 38.06), then the spiral's first pixel pair.
  EXPECT_EQ(circles[120], (RecordedCall{"circle", {500, 361, 56}, 1, 0}));
  const Calls pixels = Of(calls, "pixel");
  ASSERT_GE(pixels.size(), 2u);
  EXPECT_EQ(pixels[0].v[0] + pixels[1].v[0], 1000 - 1);  // 500 + px and 500 - px, truncated
  EXPECT_EQ(pixels[0].v[1], pixels[1].v[1]);
  for (const auto& p : pixels) EXPECT_EQ(p.colour, platform::kBlack);
  EXPECT_GT(f.RingSteps.load(), 45.0);
}

TEST(BSymm, ThePixelSpiralAlwaysStartsAtTheSameAngle) {
  // 1.8961189 rad whatever R1: the spiral's pitch is R1 over a constant.
  for (const char* k : {"20", "60", "150"}) {
    BSymmRun run(With(kWorked, {{1, k}}), 0, 1);  // Stop in the first pacing of the chains
    const double H = Logged(run.Values().at(0), "H:");
    const double R1 = Logged(run.Values().at(1), "R1:");
    const Calls pixels = Of(run.recorder.calls, "pixel");
    ASSERT_EQ(pixels.size(), 4u) << k;  // the start's pair and the first step's
    const double dx = static_cast<double>(pixels[0].v[0]) - 500;
    const double dy = static_cast<double>(pixels[0].v[1]) - (400 - H);
    // Truncation moves the pixel by less than a pixel in each direction.
    EXPECT_NEAR(std::atan2(dy, dx), 1.8961189, 1.5 / R1 + 1e-7) << k;
    EXPECT_NEAR(std::hypot(dx, dy), R1, 1.5) << k;
  }
}

TEST(BSymm, ValidationRulesInTheirOrder) {
  const char* kT = "il valore T deve essere maggiore di 0.0";
  const char* kA = "il valore A deve essere compreso tra\n0.0 e 51.827292";
  const char* kN = "il valore N deve essere maggiore di 0.0";
  struct Case {
    const char* T;
    const char* A;
    const char* N;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"0", "60", "1", kT},          {"-1", "45", "0", kT},        {"nan", "45", "1", kT},
      {"5", "0", "0", kA},           {"5", "51.8272921", "1", kA}, {"5", "-3", "1", kA},
      {"5", "abc", "1", kA},         {"5", "nan", "1", kA},        {"5", "45", "0", kN},
      {"5", "45", "-2", kN},         {"5", "45", "nan", kN},       {"5", "51.827292", "1", nullptr},
      {"inf", "45", "inf", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.T) + " " + c.A + " " + c.N);
    BSymmRun run(With(kWorked, {{2, c.T}, {3, c.A}, {7, c.N}}), 0, 2);
    if (c.message) {
      ASSERT_EQ(run.rig.host.DataErrors().size(), 1u);
      EXPECT_EQ(run.rig.host.DataErrors()[0], c.message);
      EXPECT_TRUE(run.recorder.calls.empty());
      EXPECT_EQ(run.rig.state.Flags(kBSymm).FigureDrawn, 0);
    } else {
      EXPECT_TRUE(run.rig.host.DataErrors().empty());
      EXPECT_EQ(run.rig.state.Flags(kBSymm).FigureDrawn, 1);
    }
  }
}

TEST(BSymm, RowsLabelsAndTheirSection) {
  BSymmRun run(With(kWorked, {{6, "six"}, {12, "twelve"}, {13, "13"}}), 0, 1);
  const auto& rows = run.rig.host.Rows();
  const char* labels[] = {"K  : Triangolo",   "T  : angolo costante",  "A  : angolo costruttivo",
                          "R0 : Raggio Base", "KE : Distanza Critica", " - Non Usato -",
                          "N : Rid.Lu.",      " - Non Usato -"};
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(rows.RowLabel(row), labels[row - 1]) << row;
  EXPECT_EQ(rows.RowLabel(12), " - Non Usato -");
  EXPECT_EQ(rows.RowLabel(13), " - Non Usato -");
  const platform::ProfileFile& ini = run.rig.host.Settings();
  EXPECT_EQ(settings::LoadRowText(ini, "BSymm", 1), "20");
  EXPECT_EQ(settings::LoadRowText(ini, "BSymm", 6), "six");
  EXPECT_EQ(settings::LoadRowText(ini, "BSymm", 12), "twelve");
  EXPECT_EQ(settings::LoadRowText(ini, "BSymm", 13), "0.0");  // not kept
}

TEST(BSymm, OrarioMirrorsTheWholeFigureAboutTheBase) {
  BSymmRun acw(kWorked, 0, 200);
  BSymmRun cw(kWorked, 1, 200);
  const Calls& a = acw.recorder.calls;
  const Calls& b = cw.recorder.calls;
  ASSERT_EQ(a.size(), b.size());
  // The apex below the base for " AntiOrario", above it for " Orario".
  EXPECT_EQ(a[1].v[3], 425);
  EXPECT_EQ(b[1].v[3], 374);
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].kind, b[i].kind) << i;
    EXPECT_EQ(a[i].v[0], b[i].v[0]) << i;
    // y about the base line 400, to within the truncation.
    EXPECT_LE(std::llabs(a[i].v[1] + b[i].v[1] - 800), 1) << i;
    if (a[i].kind == "circle") {
      EXPECT_EQ(a[i].v[2], b[i].v[2]) << i;
    }
  }
  EXPECT_NEAR(Logged(cw.Values()[0], "H:"), -Logged(acw.Values()[0], "H:"), 1e-9);
  EXPECT_EQ(acw.Values()[1], cw.Values()[1]);
}

TEST(BSymm, DoubledRingsAndTheIndexAcceleration) {
  // KE 0.2: rings are doubled from the first whose spacing is below 0.2 R1 (index 7); from
  // then on the index step grows by 1 + 1/N at each doubled ring.
  BSymmRun run(With(kWorked, {{5, "0.2"}, {7, "2"}}));
  const auto& v = run.Values();
  const Calls& calls = run.recorder.calls;
  // The ring circles after the ring R1, in order; each ring's logged radius finds its circle.
  const Calls circles = Of(calls, "circle", 0);
  std::size_t at = 0;
  while (at < circles.size() && !(circles[at].v[1] == 361 && circles[at].v[2] == 56)) ++at;
  ASSERT_LT(at, circles.size());
  ++at;
  double sigma = 1;
  double previousN = 0;
  int doubled = 0;
  for (std::size_t line = 3; line + 1 < v.size(); line += 2) {
    const double QN = Logged(v[line], "QN:");
    const double DE = Logged(v[line], "DE:");
    const double n = Logged(v[line + 1], "N:");
    if (previousN > 0) {
      EXPECT_NEAR(n - previousN, sigma, 1e-5) << v[line + 1];
    }
    ASSERT_LT(at, circles.size());
    EXPECT_EQ(circles[at].v[2], static_cast<long long>(QN)) << v[line];
    ++at;
    if (DE < 0.2) {
      ++doubled;
      ASSERT_LT(at, circles.size());
      EXPECT_EQ(circles[at].v[2], static_cast<long long>(QN + 1)) << v[line];
      ++at;
      sigma = sigma + sigma / 2;
    }
    previousN = n;
  }
  EXPECT_EQ(Logged(v[3 + 2 * 5 + 1], "N:"), 7.0);  // the ring of index 7 is the first doubled...
  EXPECT_GT(Logged(v[3 + 2 * 4], "DE:"), 0.2);
  EXPECT_NEAR(Logged(v[3 + 2 * 6 + 1], "N:"), 8.5, 1e-6);  // ...and the next index is 7 + 1.5
  EXPECT_GT(doubled, 3);
  EXPECT_EQ(at, circles.size());  // every ring circle was accounted for
}

TEST(BSymm, StopDuringTheChainsEndsThemOnly) {
  BSymmRun run(kWorked, 0, 10);
  figures::BSymm& f = run.Figure();
  EXPECT_EQ(f.ChainSteps.load(), 10.0);
  // The meeting point is still logged; the rings' start is drawn and their first step taken
  // (a pixel pair), paced, and the run ends there.
  EXPECT_EQ(run.Values().size(), 3u);
  EXPECT_EQ(f.RingSteps.load(), 1.0);
  EXPECT_EQ(run.rig.host.Count(M::Pacing), 11);
  const Calls& calls = run.recorder.calls;
  ASSERT_EQ(calls.size(), 3u + 2 + 20 + 1 + 4);
  EXPECT_EQ(calls[25], (RecordedCall{"circle", {500, 361, 56}, 1, 0}));
  EXPECT_EQ(Of(calls, "pixel").size(), 4u);
  EXPECT_EQ(run.rig.state.Flags(kBSymm).FigureOn, 1);
  EXPECT_EQ(run.rig.state.FigureBusy, 0);
}

TEST(BSymm, ARunIsItsReplayWhereverItEnded) {
  // To its end, Stop in the chains, Stop in the rings.
  for (std::int64_t stopAt : {0, 10, 100}) {
    SCOPED_TRACE(stopAt);
    BSymmRun run(kWorked, 0, stopAt);
    const auto pixels = run.rig.Pixels();
    EXPECT_EQ(run.ReplayCalls(), run.recorder.calls);
    EXPECT_EQ(run.rig.Pixels(), pixels);
  }
}

TEST(BSymm, ReplayOfNoRingStepsDrawsNoRingAndOfNoChainStepsTheFirstPair) {
  BSymmRun run(kWorked, 0, 100);
  figures::BSymm& f = run.Figure();
  const Calls full = run.ReplayCalls();

  f.RingSteps = 0;  // as while the chains are drawn
  const Calls chains = run.ReplayCalls();
  ASSERT_EQ(chains.size(), 3u + 2 + 2 * 60);
  EXPECT_TRUE(Of(chains, "pixel").empty());
  EXPECT_TRUE(std::equal(chains.begin(), chains.end(), full.begin()));

  f.ChainSteps = 0;  // Indietro at the first chain step
  const Calls first = run.ReplayCalls();
  ASSERT_EQ(first.size(), 3u + 2 + 2);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), full.begin()));
}

TEST(BSymm, IndietroAndAvantiActOnTheCounterOfThePhase) {
  std::vector<std::pair<double, double>> seen;  // (ChainSteps, RingSteps) after each Indietro
  bool backPressed = false;
  BSymmRun run(kWorked, 0, 0, [&](BSymmRun& r, render::ScriptedHost& h, M m, std::int64_t) {
    const std::int64_t pacing = h.Count(M::Pacing);
    if (m == M::EntryWait) h.Press(CommandButton::Forward);  // instead of the plan's Play
    if (m == M::Pacing && pacing == 65) h.Press(CommandButton::Forward);  // ends the Play
    if (m != M::StepWait) return;
    if (pacing < 4) {
      h.Press(CommandButton::Forward);
    } else if (!backPressed) {
      h.Press(CommandButton::Back);  // at the fourth chain step, then at the fifth ring step
      backPressed = true;
    } else {
      seen.emplace_back(r.Figure().ChainSteps.load(), r.Figure().RingSteps.load());
      backPressed = false;
      // Play restores the fourth chain step and plays on; Stop ends the run without restoring.
      h.Press(pacing == 4 ? CommandButton::Play : CommandButton::Stop);
    }
  });
  EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{3, 0}, {60, 4}}));
  EXPECT_EQ(run.Figure().ChainSteps.load(), 60.0);
  EXPECT_EQ(run.Figure().RingSteps.load(), 4.0);
  EXPECT_EQ(run.Values().size(), 3u);  // a replay logs nothing
  const auto shown = run.rig.Pixels();
  EXPECT_EQ(run.rig.ReplayAlone(kBSymm), shown);
}

TEST(BSymm, MeetingAngleOfChainsThatNeverReachTheAxisWithinATurn) {
  // K 100 is far beyond the spiral's reach after a turn: f is negative at 0 and at a quarter
  // turn, the search climbs to the quarter turn and ends within 1e-07 below it.
  figures::BSymm::Parameters p{100, 5, 45, 10, 0, 1, 0};
  const auto g = figures::bsymm::ComputeQuantities(p);
  const auto z = figures::bsymm::ComputeMeeting(p, g);
  EXPECT_LT(z.D, figures::kQuarterTurn);
  EXPECT_GE(z.D, figures::kQuarterTurn - 1e-07);
  EXPECT_GT(z.J / p.K, 5e6);
  EXPECT_LT(z.J / p.K, 5e7);
  EXPECT_GT(z.H / p.K, 5e6);
}

TEST(BSymm, MeetingAngleEndsWhenTheSearchMeetsNoNumbers) {
  // Beyond about 1e150 the squares overflow and f is inf - inf: the interval never narrows.
  for (double big : {1e200, HUGE_VAL, std::nan("")}) {
    figures::BSymm::Parameters p{big, 5, 45, big, 0, 1, 0};
    const double D = figures::bsymm::MeetingAngle(p, figures::bsymm::ComputeQuantities(p));
    EXPECT_GE(D, 0.0) << big;
    EXPECT_LE(D, figures::kQuarterTurn) << big;
  }
}

TEST(BSymm, EveryInputEndsAndIsReplayedAsDrawn) {
  constexpr std::int64_t kLimit = 3000;  // pacings before the user presses Stop
  enum Ending { Itself, StopInChains, StopInRings };
  struct Case {
    Rows changes;
    Ending ending;
  };
  const Case cases[] = {
      {{{1, "nan"}}, Itself},
      {{{4, "nan"}}, Itself},
      {{{1, "inf"}}, Itself},
      {{{4, "inf"}}, Itself},
      {{{1, "1e300"}}, Itself},
      {{{4, "1e300"}}, Itself},
      {{{1, "1e200"}, {4, "1e200"}}, Itself},  // the search for the meeting point meets no numbers
      {{{4, "-10"}}, Itself},                  // no chains: the logarithm of R0 is not a number
      {{{2, "1e300"}}, Itself},
      {{{5, "1e300"}, {7, "1e-300"}}, Itself},  // every ring doubled, the index step explodes
      {{{5, "nan"}}, Itself},
      {{{4, "0"}}, StopInChains},  // chains of points at the corners
      {{{1, "0"}}, StopInRings},   // the triangle collapses, and so do the rings, to a point
  };
  for (const Case& c : cases) {
    std::string name;
    for (const auto& [row, text] : c.changes) name += std::to_string(row) + "=" + text + " ";
    SCOPED_TRACE(name);
    BSymmRun run(With(kWorked, c.changes), 0, kLimit);
    figures::BSymm& f = run.Figure();
    EXPECT_EQ(run.rig.state.FigureBusy, 0);
    EXPECT_GE(run.Values().size(), 3u);
    switch (c.ending) {
      case Itself:
        EXPECT_LT(run.rig.host.Count(M::Pacing), kLimit);
        break;
      case StopInChains:
        EXPECT_EQ(f.ChainSteps.load(), static_cast<double>(kLimit));
        EXPECT_EQ(f.RingSteps.load(), 1.0);
        break;
      case StopInRings:
        EXPECT_EQ(f.ChainSteps.load() + f.RingSteps.load(), static_cast<double>(kLimit));
        break;
    }
    EXPECT_EQ(run.ReplayCalls(), run.recorder.calls);
  }
}

}  // namespace
}  // namespace vortema
