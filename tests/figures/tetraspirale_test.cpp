#include "figures/tetraspirale/Tetraspirale.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/CFormat.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using M = render::ScriptedHost::Moment;
using testing::CallRecorder;
using testing::HeadlessRig;

constexpr int kTetra = 1;

// Runs Tetraspirale with the given rows, playing, and stops at the given pacing.
struct TetraRun {
  HeadlessRig rig;
  CallRecorder recorder;

  TetraRun(const char* r0, const char* a, const char* t, int orario = 1, int stopAt = 0,
           int size = 200)
      : rig(size, size) {
    rig.Run(kTetra, {{{1, r0}, {2, a}, {3, t}}, orario, {}, stopAt}, nullptr, &recorder);
  }
  double Steps() const {
    return static_cast<figures::Tetraspirale*>(const_cast<HeadlessRig&>(rig).figures.Get(kTetra))
        ->StepCount.load();
  }
};

TEST(Tetraspirale, ValidationMessagesInTheirOrder) {
  const char* kA = "il valore A deve essere compreso tra\n0.0 e 51.827292";
  const char* kT = "il valore T deve essere maggiore di 0.0";
  struct Case {
    const char* a;
    const char* t;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"0", "10", kA},   {"-1", "10", kA},  {"52", "10", kA},
      {"abc", "10", kA}, {"nan", "10", kA}, {"51.827292", "10", nullptr},
      {"30", "0", kT},   {"30", "-5", kT},  {"0", "0", kA},
      {"10", "nan", kT},
  };
  for (const Case& c : cases) {
    TetraRun run("20", c.a, c.t, 1, 3);
    if (c.message) {
      ASSERT_EQ(run.rig.host.DataErrors().size(), 1u) << c.a << " " << c.t;
      EXPECT_EQ(run.rig.host.DataErrors()[0], c.message) << c.a << " " << c.t;
      EXPECT_EQ(run.rig.state.Flags(kTetra).FigureDrawn, 0);
    } else {
      EXPECT_TRUE(run.rig.host.DataErrors().empty()) << c.a;
      EXPECT_EQ(run.Steps(), 3.0);
    }
  }
}

TEST(Tetraspirale, FirstLoggedLineShowsTheTurnAndTheNextReach) {
  TetraRun run("100", "30", "10", 1, 2);
  const auto& v = run.rig.host.Values();
  ASSERT_GE(v.size(), 2u);
  EXPECT_EQ(v[0], " Tetraspirale");
  const double a = 30 * 0.01745329251994278, t = 10 * 0.01745329251994278;
  const double a1 = 100 * std::exp(std::log(1 / std::cos(a)) / a * t);
  EXPECT_EQ(v[1], platform::CFormat("TT: %10.6lf  A1: %10.6lf", 10.0, a1));
  EXPECT_EQ(v[1].substr(0, 16), "TT:  10.000000  ");
}

TEST(Tetraspirale, FirstStepCirclesFollowTheRatio) {
  // Near the largest angle the ratio is about 0: radius and centre distance both about R0/2.
  TetraRun wide("100", "51.827292", "10", 1, 1);
  auto c = wide.recorder.Circles();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].v[2], 50);                                  // radius
  EXPECT_EQ(c[0].v, (std::vector<long long>{50, 100, 50}));  // (Ox - d, Oy) with d ~ 50
  EXPECT_EQ(c[1].v, (std::vector<long long>{100, 149, 50}));
  EXPECT_EQ(c[2].v, (std::vector<long long>{149, 100, 50}));
  EXPECT_EQ(c[3].v, (std::vector<long long>{100, 50, 50}));
  // A small angle gives a ratio near 1: four nearly coincident circles of radius near R0.
  TetraRun narrow("80", "0.01", "10", 1, 1);
  for (const auto& circle : narrow.recorder.Circles()) {
    EXPECT_LE(std::llabs(circle.v[0] - 100), 1);
    EXPECT_LE(std::llabs(circle.v[1] - 100), 1);
    EXPECT_EQ(circle.v[2], 79);
  }
}

TEST(Tetraspirale, AnticlockwiseIsTheMirrorImageInTheHorizontalAxis) {
  TetraRun cw("20", "30", "17", 1);
  TetraRun acw("20", "30", "17", 0);
  const auto a = cw.recorder.Circles();
  const auto b = acw.recorder.Circles();
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 40u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].v[0], b[i].v[0]);
    EXPECT_EQ(a[i].v[2], b[i].v[2]);
    // Truncation toward zero moves a mirrored coordinate by at most one pixel.
    EXPECT_LE(std::llabs(a[i].v[1] + b[i].v[1] - 200), 1) << i;
  }
}

TEST(Tetraspirale, EndsWhenTheFourthCircleLeavesTheCanvas) {
  TetraRun run("20", "30", "10");
  const auto c = run.recorder.Circles();
  ASSERT_EQ(c.size() % 4, 0u);
  EXPECT_EQ(c.back().result, 0);
  for (std::size_t i = 3; i + 4 < c.size(); i += 4) EXPECT_EQ(c[i].result, 1);
  EXPECT_EQ(run.Steps(), static_cast<double>(c.size() / 4));
  const auto drawn = run.rig.Pixels();  // read before the replay clears the canvas
  EXPECT_EQ(drawn, run.rig.ReplayAlone(kTetra));
}

TEST(Tetraspirale, DegenerateRadiiEndOrRunUntilStop) {
  // R0 = 0: every circle is a point at Origin that never leaves the canvas.
  TetraRun zero("0", "30", "10", 1, 500);
  EXPECT_EQ(zero.Steps(), 500.0);
  // A negative R0 has no logarithm: the first step's circles (of the radius's magnitude) are
  // drawn, the next have no pixels and the figure ends.
  TetraRun negative("-10", "30", "10");
  EXPECT_EQ(negative.Steps(), 2.0);
  EXPECT_EQ(negative.recorder.Circles().back().result, 0);
  // A huge R0 starts off the canvas in every direction.
  TetraRun huge("1e300", "30", "10");
  EXPECT_EQ(huge.Steps(), 1.0);
}

}  // namespace
}  // namespace vortema
