// Composizione's data entries: the rules on A and W, the choice of the mode, and the second data
// entry for H4 in the middle of the first mode's drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "composition_rig.hpp"
#include "platform/CFormat.hpp"
#include "settings/Settings.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using testing::CompositionRows;
using testing::CompositionRun;
using M = render::ScriptedHost::Moment;

constexpr const char* kA = "il valore A deve essere compreso tra\n0.0 e 51.82729237";
constexpr const char* kW = "il valore W può valere solo 0 o 1";
constexpr const char* kH4 = "il valore H4 deve essere compreso tra\n0.0 e AC";

TEST(CompositionEntry, RowsLabelsAndSection) {
  CompositionRun run(CompositionRows{}, 3);
  const auto& rows = run.rig.host.Rows();
  EXPECT_EQ(rows.RowLabel(1), "  Eccentrica - Eccentrica");
  EXPECT_EQ(rows.RowLabel(2), "R0 : Diametro base");
  EXPECT_EQ(rows.RowLabel(3), "A  : Angolo costruttivo");
  EXPECT_EQ(rows.RowLabel(4), "H4 : Distanza 2a sorgente");
  EXPECT_EQ(rows.RowLabel(5), "KE : Differenza rad.quad.");
  EXPECT_EQ(rows.RowLabel(6), "  Eccentrica - Concentrica");
  EXPECT_EQ(rows.RowLabel(7), "R0 : Raggio base");
  EXPECT_EQ(rows.RowLabel(8), "NN : > 0 per EC-CO");
  EXPECT_EQ(rows.RowLabel(9), "AA : a' / a");
  EXPECT_EQ(rows.RowLabel(11), "W  : 1: Propag. continue");
  for (int row : {10, 12, 13}) EXPECT_EQ(rows.RowLabel(row), " - Non Usato -") << row;
  // Rows 1 to 13 are written back; "Edit13" is never read.
  const platform::ProfileFile& ini = run.rig.host.Settings();
  EXPECT_EQ(settings::LoadRowText(ini, "Composiz", 3), "20");
  EXPECT_EQ(settings::LoadRowText(ini, "Composiz", 13), "0");
  EXPECT_EQ(run.Figure().Description().loadedRows, 12);
}

TEST(CompositionEntry, ValidationOfAThenW) {
  struct Case {
    const char* nn;
    const char* a;
    const char* w;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"0", "0", "0", kA},
      {"0", "-3", "0", kA},
      {"0", "51.82729237", "0", kA},
      {"0", "60", "0", kA},
      {"0", "nan", "0", kA},
      {"0", "abc", "1", kA},
      {"0", "0", "2", kA},  // A is judged first
      {"0", "20", "2", kW},
      {"0", "20", "0.5", kW},
      {"0", "20", "-1", kW},
      {"0", "20", "nan", kW},
      {"0", "51.8272923", "0", nullptr},
      {"0", "1e-9", "1", nullptr},
      // The second mode derives its own angle, and still requires a valid A.
      {"4", "0", "0", kA},
      {"4", "20", "3", kW},
      {"4", "20", "1", nullptr},
  };
  for (const Case& c : cases) {
    CompositionRun run(CompositionRows{}.With({{8, c.nn}, {3, c.a}, {11, c.w}}), 2);
    const auto& errors = run.rig.host.DataErrors();
    if (c.message) {
      ASSERT_EQ(errors.size(), 1u) << c.a << " " << c.w;
      EXPECT_EQ(errors[0], c.message) << c.a << " " << c.w;
      // The user gives up after the message: the figure is switched off, nothing is drawn.
      EXPECT_EQ(run.Flags().FigureOn, 0);
      EXPECT_TRUE(run.recorder.calls.empty());
    } else {
      EXPECT_TRUE(errors.empty()) << c.a << " " << c.w << ": " << errors[0];
      EXPECT_EQ(run.Flags().FigureDrawn, 1);
      EXPECT_FALSE(run.recorder.calls.empty());
    }
  }
}

TEST(CompositionEntry, NNChoosesTheModeAndWhereR0IsRead) {
  struct Case {
    const char* nn;
    bool concentric;
    double R0;  // as the second mode logs it
  };
  const Case cases[] = {{"0", false, 0},   {"-0", false, 0}, {"4", true, 44},
                        {"0.5", true, 44}, {"-4", true, 22}, {"nan", true, 22}};
  for (const Case& c : cases) {
    CompositionRun run(CompositionRows{}.With({{8, c.nn}, {2, "22"}, {7, "44"}}), 40);
    ASSERT_FALSE(run.Values().empty()) << c.nn;
    if (c.concentric) {
      const double r = c.R0 / (1 + 0.7);
      EXPECT_EQ(run.Values()[0],
                platform::CFormat("R0= %10.6lf  A2= %10.6lf  A3= %10.6lf", r, r * 0.7, c.R0))
          << c.nn;
      EXPECT_EQ(run.rig.host.EntryNumber(), 1) << c.nn;
    } else {
      // The first mode asks for the second source once the first spiral has turned.
      EXPECT_EQ(run.Values()[0].substr(0, 4), "AC: ") << c.nn;
      EXPECT_EQ(run.rig.host.EntryNumber(), 2) << c.nn;
    }
    EXPECT_EQ(run.Figure().Accepted().R0, c.concentric ? c.R0 : 22) << c.nn;
  }
}

// The first spiral of the plain rows on the 200 x 200 canvas, and where it ends.
struct FirstSpiralEnd {
  figures::SpiralCircle last;
  double n;
};
FirstSpiralEnd PlainFirstSpiral() {
  const figures::CircleSpiral one = testing::FirstSpiral(30, 20, 100, 100);
  const double n = testing::FullTurnStep(one);
  return {one.Step(n), n};
}

TEST(CompositionEntry, SecondEntryShowsItsPanelsAndLinesAndWaits) {
  const FirstSpiralEnd end = PlainFirstSpiral();
  const double AC = end.last.radius;
  const double UO = end.last.offset * std::cos(end.last.theta);
  bool checked = false;
  CompositionRun run(CompositionRows{}, 0, 200, [&](render::ScriptedHost& host, M m, std::int64_t) {
    if (m != M::EntryWait || host.EntryNumber() != 2 || checked) return;
    checked = true;
    engine::SharedState& s = host.State();
    EXPECT_EQ(s.EntryActive, 1);
    EXPECT_EQ(s.DataEntryShown, 1);
    EXPECT_EQ(s.CommandPanelShown, 1);
    EXPECT_EQ(s.VisValori, 1);
    EXPECT_EQ(s.Flags(testing::kComposition).FigureDrawn, 1);
  });
  ASSERT_TRUE(checked);
  const std::vector<std::string> expected{platform::CFormat("AC: %10.6lf   UO: %10.6lf", AC, UO),
                                          " ", " Inserire alla voce H4 un valore > di 0 e < di AC"};
  ASSERT_GE(run.Values().size(), 3u);
  EXPECT_EQ(std::vector<std::string>(run.Values().begin(), run.Values().begin() + 3), expected);
  EXPECT_TRUE(run.rig.host.DataErrors().empty());
  EXPECT_EQ(run.State().second.SecondSourceSet, 1);
  EXPECT_EQ(run.State().second.H4, 12.0);
  EXPECT_EQ(run.State().second.stage1Last, end.n);
  // Afterwards: panels closed, entry over, the canvas cleared once with a repaint.
  EXPECT_EQ(run.rig.state.EntryActive, 0);
  EXPECT_EQ(run.rig.state.DataEntryShown, 0);
  EXPECT_EQ(run.rig.state.VisValori, 0);
  EXPECT_EQ(run.recorder.Of("clear").size(), 1u);
  EXPECT_EQ(run.recorder.Of("clear")[0].result, 1);
}

TEST(CompositionEntry, TheH4Rule) {
  const double AC = PlainFirstSpiral().last.radius;
  struct Case {
    double h4;
    bool accepted;
  };
  const Case cases[] = {{0, false},
                        {-1, false},
                        {AC, false},
                        {AC + 1, false},
                        {NAN, false},
                        {INFINITY, false},
                        {std::nextafter(AC, 0.0), true},
                        {1e-300, true},
                        {AC / 2, true}};
  for (const Case& c : cases) {
    // The user enters H4 as an exact value, then, after a refusal, a valid one.
    CompositionRun run(CompositionRows{}, 0, 200,
                       [&](render::ScriptedHost& host, M m, std::int64_t) {
                         if (m != M::EntryWait || host.EntryNumber() != 2) return;
                         if (host.DataErrors().empty()) {
                           host.State().ParamSlots[4] = c.h4;
                         } else {
                           host.Type(4, "12");
                           host.Press(CommandButton::Play);
                         }
                       });
    const auto& errors = run.rig.host.DataErrors();
    if (c.accepted) {
      EXPECT_TRUE(errors.empty()) << c.h4;
      EXPECT_EQ(run.State().second.H4, c.h4);
    } else {
      ASSERT_EQ(errors.size(), 1u) << c.h4;
      EXPECT_EQ(errors[0], kH4) << c.h4;
      // Waiting again, the corrected value is taken.
      EXPECT_EQ(run.State().second.H4, 12.0) << c.h4;
    }
    EXPECT_EQ(run.State().second.SecondSourceSet, 1);
    EXPECT_GT(run.State().Stage3Count.load(), 0) << c.h4;
  }
}

TEST(CompositionEntry, StopAtTheSecondEntrySwitchesTheFigureOff) {
  CompositionRun run(CompositionRows{}.With({{4, "7"}}), 0, 200,
                     [](render::ScriptedHost& host, M m, std::int64_t) {
                       if (m == M::EntryWait && host.EntryNumber() == 2) {
                         host.Type(4, "9");
                         host.Press(CommandButton::Stop);
                       }
                     });
  EXPECT_EQ(run.Flags().FigureOn, 0);
  EXPECT_EQ(run.Flags().FigureDrawn, 0);
  EXPECT_EQ(run.rig.state.EntryActive, 0);
  EXPECT_EQ(run.rig.state.DataEntryShown, 0);
  EXPECT_EQ(run.rig.state.FigureBusy, 0);
  EXPECT_EQ(run.State().second.SecondSourceSet, 0);
  EXPECT_TRUE(run.recorder.Of("clear").empty());
  // Row 4 is saved only when H4 is accepted: the section keeps the first entry's text.
  EXPECT_EQ(settings::LoadRowText(run.rig.host.Settings(), "Composiz", 4), "7");
}

TEST(CompositionEntry, AcceptedH4AloneIsSaved) {
  CompositionRun run(CompositionRows{}.With({{4, "5"}}), 0, 200, nullptr, {{4, "12.5"}, {2, "99"}});
  EXPECT_TRUE(run.rig.host.DataErrors().empty());
  EXPECT_EQ(run.State().second.H4, 12.5);
  const platform::ProfileFile& ini = run.rig.host.Settings();
  EXPECT_EQ(settings::LoadRowText(ini, "Composiz", 4), "12.5");
  EXPECT_EQ(settings::LoadRowText(ini, "Composiz", 2), "30");  // typed, but not saved
  EXPECT_EQ(run.Figure().Accepted().R0, 30.0);                 // nor taken
}

}  // namespace
}  // namespace vortema
