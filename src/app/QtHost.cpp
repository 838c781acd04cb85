/*
 * Serves a figure running on its worker thread. Each panel call captures the panel pointer, runs
 * through UiBridge on the user-interface thread and waits until it has run; ShowDataError waits
 * until the box is dismissed. Sleep keeps the current reason and a count per reason in atomics,
 * which the user-interface thread reads through Sleeping and SleepsBegun. Cancel snapshots the
 * rows before cancelling the bridge, and RowText falls back to that snapshot once the bridge
 * refuses calls.
 */
#include "app/QtHost.hpp"

#include "ui/CommandPanel.hpp"
#include "ui/DataEntryPanel.hpp"
#include "ui/ValuesPanel.hpp"

namespace vortema::app {

// The per-reason counters have four slots; the build fails if Animation's value moves away from 3,
// the last slot.
static_assert(static_cast<int>(engine::SleepReason::Animation) == 3, "one count per reason");

QtHost::QtHost(UiBridge& bridge, Windows windows, const platform::ProfileFile& settings)
    : bridge_(bridge), windows_(std::move(windows)), settings_(settings) {}

void QtHost::Cancel(const std::array<std::string, engine::kParamRows + 1>& rows) {
  {
    // The snapshot is stored before the bridge is cancelled, so a RowText that finds the bridge
    // cancelled already reads the typed rows.
    std::lock_guard lock(rowsMutex_);
    rowsAtCancel_ = rows;
  }
  bridge_.Cancel();
}

void QtHost::SetRowText(int row, const std::string& text) {
  ui::DataEntryPanel* panel = windows_.dataEntry;
  // Capturing text by reference holds because Call returns only after the function has run, or
  // once it will never run.
  bridge_.Call([panel, row, &text] { panel->SetRowText(row, text); });
}

std::string QtHost::RowText(int row) {
  ui::DataEntryPanel* panel = windows_.dataEntry;
  std::string text;
  if (bridge_.Call([panel, row, &text] { text = panel->RowText(row); })) return text;
  // Row 0 and rows past kParamRows give an empty text; row 3, for example, reads rowsAtCancel_[3].
  if (row < 1 || row > engine::kParamRows) return {};
  std::lock_guard lock(rowsMutex_);
  return rowsAtCancel_[static_cast<std::size_t>(row)];
}

void QtHost::SetRowLabel(int row, const std::string& text) {
  ui::DataEntryPanel* panel = windows_.dataEntry;
  bridge_.Call([panel, row, &text] { panel->SetRowLabel(row, text); });
}

void QtHost::ShowCommandPanel() {
  ui::CommandPanel* panel = windows_.command;
  bridge_.Call([panel] { panel->ShowPanel(false); });  // the focus stays where it is
}

void QtHost::ShowDataEntryPanel() {
  ui::DataEntryPanel* panel = windows_.dataEntry;
  bridge_.Call([panel] { panel->ShowPanel(true); });
}

void QtHost::ShowDataEntryPanelInBackground() {
  ui::DataEntryPanel* panel = windows_.dataEntry;
  bridge_.Call([panel] { panel->ShowPanel(false); });
}

void QtHost::ShowValuesPanelInFront() {
  ui::ValuesPanel* panel = windows_.values;
  bridge_.Call([panel] {
    panel->ShowPanel(true);
    panel->raise();
  });
}

void QtHost::CloseValuesPanel() {
  ui::ValuesPanel* panel = windows_.values;
  bridge_.Call([panel] { panel->HidePanel(); });
}

void QtHost::CloseDataEntryPanel() {
  ui::DataEntryPanel* panel = windows_.dataEntry;
  bridge_.Call([panel] { panel->HidePanel(); });
}

void QtHost::CloseCommandPanel() {
  ui::CommandPanel* panel = windows_.command;
  bridge_.Call([panel] { panel->HidePanel(); });
}

void QtHost::EnablePlay() {
  ui::CommandPanel* panel = windows_.command;
  bridge_.Call([panel] { panel->EnablePlay(); });
}

void QtHost::ShowDataError(const std::string& text) {
  const auto& show = windows_.showDataError;
  bridge_.CallUntilFinished([&show, &text](UiBridge::Finish finish) { show(text, finish); });
}

void QtHost::LogValue(const std::string& text) {
  ui::ValuesPanel* panel = windows_.values;
  bridge_.Call([panel, &text] { panel->LogValue(text); });
}

void QtHost::Sleep(int milliseconds, engine::SleepReason reason) {
  const int kind = static_cast<int>(reason);
  // A reason outside 0..3 still sleeps but is neither shown nor counted. The count rises before
  // the sleep, and the reset after it makes Sleeping report nothing between sleeps.
  if (kind >= 0 && kind < kSleepReasons) {
    sleepingFor_ = kind;
    ++sleepsBegun_[static_cast<std::size_t>(kind)];
  }
  bridge_.Sleep(milliseconds);
  sleepingFor_ = -1;
}

std::optional<engine::SleepReason> QtHost::Sleeping() const {
  const int kind = sleepingFor_;
  if (kind < 0) return std::nullopt;
  return static_cast<engine::SleepReason>(kind);
}

int QtHost::SleepsBegun(engine::SleepReason reason) const {
  const int kind = static_cast<int>(reason);
  if (kind < 0 || kind >= kSleepReasons) return 0;
  return sleepsBegun_[static_cast<std::size_t>(kind)];
}

}  // namespace vortema::app
