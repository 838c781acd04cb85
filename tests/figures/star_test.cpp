// The turning star driven through the run protocol by a scripted user, every call recorded.
#include "figures/star/Star.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "settings/Settings.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using M = render::ScriptedHost::Moment;
using testing::CallRecorder;
using testing::HeadlessRig;
using testing::RecordedCall;
using Calls = std::vector<RecordedCall>;

constexpr int kStar = 12;
constexpr platform::Colour kWhite = platform::kWhite;

// One run on a 1000x800 canvas (Origin 500, 400): R0 typed, Play at the data entry, Stop at
// pacing `stopAt`, and `extra` at every moment.
struct StarRun {
  using Extra = std::function<void(StarRun&, render::ScriptedHost&, M, std::int64_t)>;

  HeadlessRig rig{1000, 800};
  CallRecorder recorder;

  StarRun(const char* R0, int orario, std::int64_t stopAt, Extra extra = nullptr, int delay = 0) {
    rig.state.Delay = delay;
    render::ScriptedUser::Extra act;
    if (extra) {
      act = [this, extra](render::ScriptedHost& h, M m, std::int64_t count) {
        extra(*this, h, m, count);
      };
    }
    rig.Run(kStar, {{{1, R0}}, orario, {}, stopAt}, act, &recorder);
  }
  figures::Star& Figure() { return *static_cast<figures::Star*>(rig.figures.Get(kStar)); }
  Calls ReplayCalls() {
    CallRecorder replay;
    rig.canvas.AddObserver(&replay);
    figures::ReplayFigureById(rig.figures, kStar, rig.canvas);
    rig.canvas.RemoveObserver(&replay);
    return replay.calls;
  }
};

// The calls from the last time the two circles were drawn in the pen's colour: the star shown.
Calls ShownStar(const Calls& calls) {
  std::size_t from = 0;
  for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
    if (calls[i].kind == "circle" && calls[i].colour == platform::kBlack &&
        calls[i + 1].kind == "circle" && calls[i].v[0] == calls[i + 1].v[0] &&
        calls[i].v[1] == calls[i + 1].v[1] && calls[i].v[2] > calls[i + 1].v[2] &&
        (i == 0 || calls[i - 1].kind != "circle" || calls[i - 1].colour != platform::kBlack)) {
      from = i;
    }
  }
  return Calls(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end());
}

Calls Of(const Calls& calls, const std::string& kind, platform::Colour colour) {
  Calls out;
  for (const auto& c : calls) {
    if (c.kind == kind && c.colour == colour) out.push_back(c);
  }
  return out;
}

TEST(Star, WorkedExample) {
  StarRun run("200", 0, 1);
  const Calls& c = run.recorder.calls;
  EXPECT_TRUE(run.rig.host.Values().empty());  // the star logs nothing, not even a header
  EXPECT_EQ(run.Figure().StarAngle.load(), 0.0);
  // The outer circle and the inner one of radius 200 x 5/37 = 27.03.
  ASSERT_EQ(c.size(), 2u + 10 + 3);
  EXPECT_EQ(c[0], (RecordedCall{"circle", {500, 400, 200}, 1, 0}));
  EXPECT_EQ(c[1], (RecordedCall{"circle", {500, 400, 27}, 1, 0}));
  // The five arms in drawing order: two lines to the tip, then the tip circle if it has one.
  struct Arm {
    long long x, y;  // the tip
    double size;     // the circle's diameter, 0 for none
  };
  const Arm arms[] = {
      {500, 200, 27.03}, {309, 338, 102.91}, {690, 338, 0}, {382, 561, 0}, {617, 561, 52.74}};
  std::size_t at = 2;
  for (const Arm& arm : arms) {
    SCOPED_TRACE(arm.x);
    for (int line = 0; line < 2; ++line, ++at) {
      ASSERT_EQ(c[at].kind, "line");
      EXPECT_EQ(c[at].v[2], arm.x);
      EXPECT_EQ(c[at].v[3], arm.y);
      // From an inner vertex, 27 from the centre.
      EXPECT_NEAR(
          std::hypot(static_cast<double>(c[at].v[0] - 500), static_cast<double>(c[at].v[1] - 400)),
          27.03, 1.5);
    }
    if (arm.size == 0) continue;
    ASSERT_EQ(c[at].kind, "circle");
    EXPECT_EQ(c[at].v[2], static_cast<long long>(arm.size * 0.5));
    // Its diameter runs from the centre of the star along the arm.
    const double dx = static_cast<double>(c[at].v[0] - 500),
                 dy = static_cast<double>(c[at].v[1] - 400);
    EXPECT_NEAR(std::hypot(dx, dy), arm.size * 0.5, 1.5);
    EXPECT_NEAR(std::atan2(dy, dx),
                std::atan2(static_cast<double>(arm.y - 400), static_cast<double>(arm.x - 500)),
                0.08);
    ++at;
  }

  // " Orario" mirrors the star left to right.
  StarRun cw("200", 1, 1);
  const Calls& m = cw.recorder.calls;
  ASSERT_EQ(m.size(), c.size());
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_LE(std::llabs(m[i].v[0] + c[i].v[0] - 1000), 1) << i;
    EXPECT_EQ(m[i].v[1], c[i].v[1]) << i;
  }
}

TEST(Star, OneEntryWithoutRulesThatLeavesPlayAlone) {
  // A host that counts how often the figure enables Play.
  struct CountingHost : render::ScriptedHost {
    using ScriptedHost::ScriptedHost;
    int enables = 0;
    void EnablePlay() override {
      ++enables;
      ScriptedHost::EnablePlay();
    }
  };
  for (int id : {kStar, 1}) {  // against Tetraspirale, whose entry enables Play
    testing::TempDir dir("vortema-test");
    canvas::Canvas canvas(300, 300);
    engine::SharedState state;
    figures::FigureSet figureSet;
    CountingHost host(state, platform::ProfileFile((dir.Path() / "Vatrone.INI").string()));
    host.SetScript([](render::ScriptedHost& h, M m, std::int64_t) {
      if (m == M::EntryWait) {
        h.Type(1, "not a number");  // no rule refuses it: R0 is 0
        h.Type(2, "30");
        h.Type(3, "10");
        h.Type(11, "eleven");
        h.Type(12, "twelve");
        h.Press(CommandButton::Play);
      }
      if (m == M::Pacing) h.Press(CommandButton::Stop);
    });
    state.FigureId = id;
    state.Flags(id).FigureOn = 1;
    state.FigureBusy = 1;
    figures::RunFigureById(figureSet, state, canvas, host);
    if (id == kStar) {
      EXPECT_EQ(host.enables, 0);
      EXPECT_TRUE(host.DataErrors().empty());
      EXPECT_EQ(state.Flags(kStar).FigureDrawn, 1);
      EXPECT_EQ(host.Rows().RowLabel(1), "R0 : Raggio base");
      for (int row = 2; row <= 13; ++row) EXPECT_EQ(host.Rows().RowLabel(row), " - Non Usato -");
      const platform::ProfileFile& ini = host.Settings();
      EXPECT_EQ(settings::LoadRowText(ini, "StellaVatronica", 1), "not a number");
      EXPECT_EQ(settings::LoadRowText(ini, "StellaVatronica", 11), "eleven");
      EXPECT_EQ(settings::LoadRowText(ini, "StellaVatronica", 12), "0.0");  // not kept
      EXPECT_TRUE(host.Values().empty());
    } else {
      EXPECT_EQ(host.enables, 1);
    }
  }
}

TEST(Star, IndietroAtAngleZeroTurnsTheStarItselfBack) {
  // R0 2000: the inner radius 270.27 tells the tip circles apart by their size.
  std::vector<double> seen;
  StarRun run("2000", 0, 2, [&](StarRun& r, render::ScriptedHost& h, M m, std::int64_t count) {
    if (m == M::EntryWait) h.Press(CommandButton::Forward);  // instead of the plan's Play
    if (m != M::StepWait) return;
    if (count == 1) {
      h.Press(CommandButton::Back);
    } else {
      seen.push_back(r.Figure().StarAngle.load());
      h.Press(CommandButton::Forward);
    }
  });
  EXPECT_EQ(seen, (std::vector<double>{-1}));
  EXPECT_EQ(run.Figure().StarAngle.load(), 0.0);

  const Calls& c = run.recorder.calls;
  // The step back cleared the canvas and redrew it with the star at -1 degree...
  std::size_t clear = 0;
  while (clear < c.size() && c[clear].kind != "clear") ++clear;
  ASSERT_LT(clear, c.size());
  const Calls back(c.begin() + static_cast<std::ptrdiff_t>(clear) + 1,
                   c.begin() + static_cast<std::ptrdiff_t>(clear) + 3 + 10 + 4);
  // ...whose first arm points at 89 degrees, and whose tip circle, of the negative remainder
  // -1, is smaller than the inner circle.
  ASSERT_EQ(back[2].kind, "line");
  EXPECT_EQ(back[2].v[2], static_cast<long long>(500 + 2000 * std::cos(89 * 0.01745329251994278)));
  ASSERT_EQ(back[4].kind, "circle");
  EXPECT_LT(back[4].v[2], 135);
  EXPECT_GT(back[4].v[2], 130);
  // Avanti then erased that star, the one shown, and drew the star at 0.
  const Calls erased = Of(c, "line", kWhite);
  const Calls backLines = Of(back, "line", platform::kBlack);
  ASSERT_EQ(erased.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(erased[i].v, backLines[i].v) << i;
  const Calls shown = ShownStar(c);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[2].v[2], 500);  // the first arm straight up again
  EXPECT_EQ(shown[2].v[3], 400 - 2000);
}

TEST(Star, StopInAPlaySleepActsOneStarLater) {
  // Delay 3: 30 ms a star. Stop pressed as the fifth pacing begins ends the run on the fifth
  // star; pressed in the fifth star's sleep, the run erases it and ends on the sixth.
  struct Case {
    M where;
    double angle;            // the star left on the canvas
    std::int64_t elapsedMs;  // one entry poll, then the sleeps
  };
  const Case cases[] = {{M::Pacing, 4, 200 + 4 * 30}, {M::PlayDelay, 5, 200 + 5 * 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.where));
    StarRun run(
        "150", 0, 0,
        [&](StarRun&, render::ScriptedHost& h, M m, std::int64_t count) {
          if (m == c.where && count == 5) h.Press(CommandButton::Stop);
        },
        3);
    EXPECT_EQ(run.Figure().StarAngle.load(), c.angle);
    EXPECT_EQ(run.rig.host.ElapsedMs(), c.elapsedMs);
    // Every star but the last was erased, and the last stays.
    EXPECT_EQ(Of(run.recorder.calls, "line", kWhite).size(),
              static_cast<std::size_t>(c.angle) * 10);
    EXPECT_EQ(Of(run.recorder.calls, "line", platform::kBlack).size(),
              static_cast<std::size_t>(c.angle + 1) * 10);
    const auto pixels = run.rig.Pixels();
    EXPECT_EQ(run.rig.ReplayAlone(kStar), pixels);
  }
}

TEST(Star, TheEraserWhitensWhatLayUnderTheStarUntilTheNextRepaint) {
  // The axes through Origin, then two stars: erasing the first takes pixels of the vertical axis
  // with it, and only a repaint brings them back.
  StarRun run("200", 0, 2, [](StarRun& r, render::ScriptedHost&, M m, std::int64_t) {
    if (m == M::EntryWait && !r.rig.state.Assi) {
      r.rig.state.Assi = 1;
      r.rig.canvas.DrawAxes(platform::kBlue);
    }
  });
  const auto whiteOnTheAxis = [&] {
    const auto pixels = run.rig.Pixels();
    int white = 0;
    for (int y = 0; y < 800; ++y) {
      if (pixels[static_cast<std::size_t>(y * 1000 + 500)] == platform::ToArgb(kWhite)) ++white;
    }
    return white;
  };
  EXPECT_EQ(run.Figure().StarAngle.load(), 1.0);
  EXPECT_GT(whiteOnTheAxis(), 0);
  run.rig.canvas.ClearCanvas(true);
  EXPECT_EQ(whiteOnTheAxis(), 0);
}

TEST(Star, AReplayDrawsTheTwoCirclesAndTheStarShown) {
  Calls midRun, shownThen;
  StarRun run("150", 0, 10, [&](StarRun& r, render::ScriptedHost&, M m, std::int64_t count) {
    if (m == M::Pacing && count == 7) {
      shownThen = ShownStar(r.recorder.calls);
      midRun = r.ReplayCalls();  // a repaint while the seventh star is shown
    }
  });
  EXPECT_EQ(run.Figure().StarAngle.load(), 9.0);
  ASSERT_EQ(midRun.size(), 2u + 10 + 3);
  EXPECT_EQ(midRun, shownThen);
  const Calls after = run.ReplayCalls();
  EXPECT_EQ(after, ShownStar(run.recorder.calls));
  EXPECT_NE(after, midRun);
}

TEST(Star, DegenerateRadii) {
  // R0 0: the star is its centre point, every line and circle of length and radius 0.
  StarRun zero("0", 0, 3);
  for (const auto& call : zero.recorder.calls) {
    const std::vector<long long> point = call.kind == "line"
                                             ? std::vector<long long>{500, 400, 500, 400}
                                             : std::vector<long long>{500, 400, 0};
    EXPECT_EQ(call.v, point) << call.kind;
  }
  // R0 < 0: the lines are those of the star of |R0| reflected through the centre. Each tip
  // circle's size has the sign of R0 and is drawn while it is at most R0, that is for the arms
  // whose circle has vanished from the star of |R0|: at 0 degrees arms 3 and 4, on the far side.
  StarRun positive("200", 0, 1);
  StarRun negative("-200", 0, 1);
  const Calls p = Of(positive.recorder.calls, "line", platform::kBlack);
  const Calls n = Of(negative.recorder.calls, "line", platform::kBlack);
  ASSERT_EQ(p.size(), n.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_LE(std::llabs(p[i].v[k] + n[i].v[k] - (k % 2 == 0 ? 1000 : 800)), 1) << i << k;
    }
  }
  const Calls& nc = negative.recorder.calls;
  std::vector<std::size_t> armsWithCircle;
  std::size_t lines = 0;
  for (std::size_t i = 2; i < nc.size(); ++i) {
    if (nc[i].kind == "line") ++lines;
    if (nc[i].kind == "circle") armsWithCircle.push_back(lines / 2);  // after its arm's lines
  }
  EXPECT_EQ(armsWithCircle, (std::vector<std::size_t>{3, 4}));
  // Not a number and huge radii draw nothing and end at Stop like any star.
  for (const char* r0 : {"nan", "1e300", "-inf"}) {
    StarRun odd(r0, 0, 4);
    EXPECT_EQ(odd.Figure().StarAngle.load(), 3.0) << r0;
    for (const auto& call : odd.recorder.calls) {
      if (call.kind == "circle") {
        EXPECT_EQ(call.result, 0) << r0;
      }
    }
  }
}

TEST(Star, TheExampleSettingsEnableItsMenuEntry) {
  // A new user who copies the example file can open the star.
  const platform::ProfileFile example(VORTEMA_SOURCE_DIR "/examples/Vatrone.INI");
  settings::GeneralSettings general;
  settings::SettingsLoad(example, general, 640, 480, nullptr);
  EXPECT_EQ(general.StellaVatronica, 1);
  EXPECT_EQ(settings::LoadRowText(example, "StellaVatronica", 1), "200");
}

}  // namespace
}  // namespace vortema
