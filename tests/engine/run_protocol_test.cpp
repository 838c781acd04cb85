// The run protocol, driven through the Tetraspirale figure by a scripted user.
#include <gtest/gtest.h>

#include "figures/tetraspirale/Tetraspirale.hpp"
#include "settings/Settings.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using M = render::ScriptedHost::Moment;
using testing::CallRecorder;
using testing::HeadlessRig;

constexpr int kTetra = 1;

struct ProtocolTest : ::testing::Test {
  HeadlessRig rig;
  CallRecorder recorder;
  figures::Tetraspirale& tetra = *static_cast<figures::Tetraspirale*>(rig.figures.Get(kTetra));

  // A small spiral that leaves the 200x200 canvas after a few dozen steps.
  void TypeGoodValues(render::ScriptedHost& h) {
    h.Type(1, "20");
    h.Type(2, "30");
    h.Type(3, "10");
  }
  // Steps drawn = circles drawn / 4.
  std::size_t StepsTraced() const { return recorder.Circles().size() / 4; }
};

TEST_F(ProtocolTest, AvantiInsteadOfPlayDrawsOneStepAndWaits) {
  rig.host.SetScript([&](render::ScriptedHost& h, M m, std::int64_t count) {
    if (m == M::EntryWait) {
      TypeGoodValues(h);
      h.Press(CommandButton::Forward);
    }
    // The single-step wait keeps polling: nothing more is drawn until Stop.
    if (m == M::StepWait && count == 25) h.Press(CommandButton::Stop);
  });
  rig.canvas.AddObserver(&recorder);
  rig.Run(kTetra);
  EXPECT_EQ(StepsTraced(), 1u);
  EXPECT_EQ(tetra.StepCount.load(), 1.0);
  EXPECT_EQ(rig.host.Count(M::Pacing), 1);
  EXPECT_EQ(rig.host.ElapsedMs(), 200 + 25 * 200);  // one entry poll, 25 step polls
  EXPECT_EQ(rig.state.Flags(kTetra).FigureOn, 1);
  EXPECT_EQ(rig.state.Flags(kTetra).FigureDrawn, 1);
  EXPECT_EQ(rig.state.FigureBusy, 0);
  EXPECT_EQ(rig.state.CommandPanelShown, 0);
}

TEST_F(ProtocolTest, IndietroDuringDataEntryDoesNotEndTheWait) {
  rig.host.SetScript([&](render::ScriptedHost& h, M m, std::int64_t count) {
    if (m == M::EntryWait && count == 1) h.Press(CommandButton::Back);
    if (m == M::EntryWait && count == 4) {
      EXPECT_EQ(h.State().BackFlag, 1);
      TypeGoodValues(h);
      h.Press(CommandButton::Play);
    }
  });
  rig.Run(kTetra);
  EXPECT_EQ(rig.host.Count(M::EntryWait), 4);
  EXPECT_EQ(rig.state.BackFlag, 0);  // Play cleared it
  EXPECT_GT(tetra.StepCount.load(), 5.0);
}

TEST_F(ProtocolTest, StepBackBelowZeroThenAvantiRestoresAllStepsAndDrawsTheNext) {
  std::vector<double> countsSeen;
  std::vector<std::uint32_t> blank;
  rig.host.SetScript([&](render::ScriptedHost& h, M m, std::int64_t count) {
    if (m == M::EntryWait) {
      TypeGoodValues(h);
      h.Press(CommandButton::Forward);
    }
    if (m != M::StepWait) return;
    // First wait (after step 0): Avanti twice more, so three steps are drawn.
    const std::int64_t pacing = h.Count(M::Pacing);
    if (pacing < 3) {
      h.Press(CommandButton::Forward);
    } else if (pacing == 3 && count <= 7) {
      h.Press(CommandButton::Back);  // five presses: 3 -> -2
      countsSeen.push_back(tetra.StepCount.load());
      if (count == 7) {
        blank = rig.Pixels();
        h.Press(CommandButton::Forward);
      }
    } else if (pacing == 4) {
      h.Press(CommandButton::Stop);
    }
  });
  rig.Run(kTetra);
  // Each poll sees the step back of the previous press.
  EXPECT_EQ(countsSeen, (std::vector<double>{3, 2, 1, 0, -1}));
  // The replay of a negative count draws nothing.
  EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](auto p) { return p == 0xFFFFFFFFu; }));
  // Avanti restored the three steps and drew the fourth.
  EXPECT_EQ(tetra.StepCount.load(), 4.0);
  const auto run = rig.Pixels();
  EXPECT_EQ(run, rig.ReplayAlone(kTetra));
  EXPECT_NE(run, blank);
}

TEST_F(ProtocolTest, StopWhilePlayingKeepsTheStepsAndTheReplayShowsThem) {
  rig.state.Delay = 3;
  rig.host.SetScript([&](render::ScriptedHost& h, M m, std::int64_t count) {
    if (m == M::EntryWait) {
      TypeGoodValues(h);
      h.Press(CommandButton::Play);
    }
    if (m == M::Pacing && count == 5) h.Press(CommandButton::Stop);
  });
  rig.canvas.AddObserver(&recorder);
  rig.Run(kTetra);
  rig.canvas.RemoveObserver(&recorder);
  EXPECT_EQ(tetra.StepCount.load(), 5.0);
  EXPECT_EQ(StepsTraced(), 5u);
  EXPECT_EQ(rig.host.ElapsedMs(), 200 + 4 * 300);  // Stop came at the fifth pacing: no pause
  EXPECT_EQ(rig.state.Flags(kTetra).FigureOn, 1);
  const auto run = rig.Pixels();
  EXPECT_EQ(run, rig.ReplayAlone(kTetra));
}

TEST_F(ProtocolTest, RejectedValueShowsTheMessageThenTheFixedValueIsDrawn) {
  rig.host.SetScript([&](render::ScriptedHost& h, M m, std::int64_t count) {
    if (m == M::EntryWait && count == 1) {
      TypeGoodValues(h);
      h.Type(2, "0");
      h.Press(CommandButton::Play);
    } else if (m == M::EntryWait && count == 2) {
      // The panel stays open with the user's text, and the section already holds it.
      EXPECT_EQ(h.Rows().RowText(2), "0");
      EXPECT_EQ(settings::LoadRowText(h.Settings(), "Spirale4", 2), "0");
      h.Type(2, "30");
      h.Press(CommandButton::Play);
    }
  });
  rig.Run(kTetra);
  ASSERT_EQ(rig.host.DataErrors().size(), 1u);
  EXPECT_EQ(rig.host.DataErrors()[0], "il valore A deve essere compreso tra\n0.0 e 51.827292");
  EXPECT_EQ(settings::LoadRowText(rig.host.Settings(), "Spirale4", 2), "30");
  EXPECT_GT(tetra.StepCount.load(), 5.0);
  EXPECT_EQ(rig.state.DataEntryShown, 0);
  EXPECT_EQ(rig.state.EntryActive, 0);
}

TEST_F(ProtocolTest, StopDuringDataEntrySwitchesTheFigureOffAndDrawsNothing) {
  rig.host.SetScript([&](render::ScriptedHost& h, M m, std::int64_t) {
    if (m == M::EntryWait) {
      h.Type(1, "123abc");
      h.Press(CommandButton::Stop);
    }
  });
  rig.canvas.AddObserver(&recorder);
  rig.Run(kTetra);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(rig.host.Values().empty());
  EXPECT_EQ(rig.state.Flags(kTetra).FigureOn, 0);
  EXPECT_EQ(rig.state.Flags(kTetra).FigureDrawn, 0);
  EXPECT_EQ(rig.state.FigureBusy, 0);
  EXPECT_EQ(rig.state.EntryActive, 0);
  // The section keeps the fields as they were, all eleven rows.
  EXPECT_EQ(settings::LoadRowText(rig.host.Settings(), "Spirale4", 1), "123abc");
  EXPECT_EQ(settings::LoadRowText(rig.host.Settings(), "Spirale4", 11), "0.0");
}

TEST_F(ProtocolTest, TheValuesListIsNotEmptiedBetweenRuns) {
  rig.host.SetScript([&](render::ScriptedHost& h, M m, std::int64_t count) {
    if (m == M::EntryWait) {
      TypeGoodValues(h);
      h.Press(CommandButton::Play);
    }
    if (m == M::Pacing && count % 2 == 0) h.Press(CommandButton::Stop);
  });
  rig.Run(kTetra);
  rig.Run(kTetra);
  const auto& v = rig.host.Values();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], " Tetraspirale");
  EXPECT_EQ(v[3], " Tetraspirale");
}

TEST_F(ProtocolTest, RowsAndLabelsComeFromTheSection) {
  settings::SaveRowText(rig.host.Settings(), "Spirale4", 3, "12.5");
  rig.host.SetScript([&](render::ScriptedHost& h, M m, std::int64_t) {
    if (m == M::EntryWait) h.Press(CommandButton::Stop);
  });
  rig.Run(kTetra);
  const auto& rows = rig.host.Rows();
  EXPECT_EQ(rows.RowText(3), "12.5");
  EXPECT_EQ(rig.state.ParamSlots[3].load(), 12.5);
  EXPECT_EQ(rows.RowText(1), "0.0");
  EXPECT_EQ(rows.RowLabel(1), "R0 : Raggio Base");
  EXPECT_EQ(rows.RowLabel(2), "A  : 0 < A <= 51.827292");
  EXPECT_EQ(rows.RowLabel(4), " - Non Usato -");
  EXPECT_EQ(rows.RowLabel(13), " - Non Usato -");
  EXPECT_EQ(rows.RowLabel(14), " a'/a");  // row 2 was filled last of rows 1 and 2
}

TEST_F(ProtocolTest, QuittingEndsEveryWait) {
  for (M where : {M::EntryWait, M::StepWait}) {
    HeadlessRig quitRig;
    quitRig.host.SetSleepLimit(where == M::EntryWait ? 3 : 10);
    quitRig.host.SetScript([&](render::ScriptedHost& h, M m, std::int64_t) {
      if (m == M::EntryWait && where == M::StepWait) {
        TypeGoodValues(h);
        h.Press(CommandButton::Forward);
      }
    });
    quitRig.Run(kTetra);
    EXPECT_EQ(quitRig.state.FigureBusy, 0);
    EXPECT_LE(quitRig.host.ElapsedMs(), 10 * 200);
  }
}

TEST(ScriptedUserTest, TypesItsRowsAtItsOwnFirstEntryOnAHostThatServedEarlierRuns) {
  HeadlessRig rig;
  render::UserPlan first;
  first.rows = {{1, "20"}, {2, "30"}, {3, "10"}};
  rig.Run(kTetra, first);
  rig.state.Flags(kTetra).FigureOn = 0;
  rig.host.ClearValues();
  // The second run's user must type its own rows, although the host has seen an entry before.
  render::UserPlan second;
  second.rows = {{1, "40"}, {2, "30"}, {3, "10"}};
  rig.Run(kTetra, second);
  ASSERT_GE(rig.host.Values().size(), 2u);
  EXPECT_EQ(rig.host.Values()[1], "TT:  10.000000  A1:  41.964603");  // 40 e^(k t)
}

}  // namespace
}  // namespace vortema
