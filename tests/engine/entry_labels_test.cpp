// The labels a data entry writes: a figure may leave the last rows' labels as it found them.
#include <gtest/gtest.h>

#include "engine/DataEntry.hpp"
#include "platform/Profile.hpp"
#include "platform/TempFolder.hpp"
#include "render/ScriptedHost.hpp"

namespace vortema {
namespace {

using engine::CommandButton;
using M = render::ScriptedHost::Moment;

// A figure whose entry labels its first rows only, and is abandoned with Stop.
class LabelledFigure final : public engine::Figure {
 public:
  explicit LabelledFigure(int labelledRows) { description_.labelledRows = labelledRows; }
  const engine::FigureDescription& Description() const override { return description_; }
  void BeginRun() override {}
  std::optional<std::string> Accept(const engine::EntryValues&) override { return std::nullopt; }
  void Draw(engine::Drawing&) override {}

 private:
  engine::FigureDescription description_{11, 11, {"R0 : uno", "A  : due"}};
};

TEST(EntryLabels, RowsAfterTheLabelledOnesKeepWhatAnEarlierFigureLeft) {
  for (int labelled : {13, 12, 1}) {
    platform::TempFolder dir("vortema-test");
    engine::SharedState state;
    render::ScriptedHost host(state, platform::ProfileFile((dir.Path() / "Vatrone.INI").string()));
    for (int row = 1; row <= 14; ++row) host.SetRowLabel(row, "earlier");
    host.SetScript([](render::ScriptedHost& h, M m, std::int64_t) {
      if (m == M::EntryWait) h.Press(CommandButton::Stop);
    });
    LabelledFigure figure(labelled);
    engine::FigureFlags flags;
    EXPECT_EQ(engine::OpeningEntry(figure, "Labels", flags, state, host),
              engine::EntryOutcome::Stopped);
    const auto& rows = host.Rows();
    EXPECT_EQ(rows.RowLabel(1), "R0 : uno");
    for (int row = 3; row <= 13; ++row) {
      EXPECT_EQ(rows.RowLabel(row), row <= labelled ? " - Non Usato -" : "earlier")
          << labelled << " " << row;
    }
    EXPECT_EQ(rows.RowLabel(2), labelled >= 2 ? "A  : due" : "earlier");
  }
}

}  // namespace
}  // namespace vortema
