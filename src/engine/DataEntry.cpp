/*
 * Runs the data entry that opens a figure's run. OpeningEntry loads and labels the figure's rows,
 * shows both panels and sets the run flags. It then hands ConfirmEntry two callbacks: one writes
 * the rows back to the section, the other snapshots ParamSlots and Orario under the publication
 * lock and passes the snapshot to the figure's Accept. ConfirmEntry repeats its wait until a check
 * passes, Stop is pressed or the host cancels, and OpeningEntry sets the figure's flags by that
 * outcome.
 */
#include "engine/DataEntry.hpp"

#include <vector>

#include "settings/Settings.hpp"

namespace vortema::engine {
namespace {

// Waits for the button that confirms or abandons the data entry. Indietro does not end it.
// Returns false when the program is quitting.
bool WaitForConfirmation(SharedState& s, Host& host) {
  for (;;) {
    // Avanti and Stop are tested before the cancel check and the sleep, so a press already made
    // ends the wait with no pause; Play is seen only after a 200 ms sleep.
    if (s.ForwardFlag || s.StopFlag) return true;
    if (host.Cancelled()) return false;
    host.Sleep(200, SleepReason::EntryPoll);
    if (s.PlayFlag) return true;
  }
}

void LoadRows(const FigureDescription& d, std::string_view section, Host& host) {
  const std::vector<std::string> texts =
      settings::LoadRowTexts(host.Settings(), section, d.loadedRows);
  // Row r reads index r - 1, and at() throws if fewer than loadedRows texts came back.
  for (int row = 1; row <= d.loadedRows; ++row) {
    host.SetRowText(row, texts.at(static_cast<std::size_t>(row - 1)));
  }
  // The bound of 13 matches the size of labels, so a labelledRows above 13 stops at row 13 instead
  // of throwing from at().
  for (int row = 1; row <= d.labelledRows && row <= 13; ++row) {
    const char* label = d.labels.at(static_cast<std::size_t>(row - 1));
    host.SetRowLabel(row, label ? label : kUnusedRowLabel);
  }
}

void SaveRows(const FigureDescription& d, std::string_view section, Host& host) {
  std::vector<std::string> texts;
  for (int row = 1; row <= d.savedRows; ++row) texts.push_back(host.RowText(row));
  settings::SaveRowTexts(host.Settings(), section, texts);
}

EntryValues Snapshot(const SharedState& s) {
  EntryValues v;
  for (int row = 1; row <= kParamRows; ++row) {
    v.slots.at(static_cast<std::size_t>(row)) = s.ParamSlots.at(static_cast<std::size_t>(row));
  }
  v.orario = s.Orario;
  return v;
}

}  // namespace

EntryOutcome ConfirmEntry(SharedState& s, Host& host, const EntryRule& rule,
                          const std::function<void()>& save,
                          const std::function<std::optional<std::string>()>& check) {
  for (;;) {
    if (rule.enablesPlay) host.EnablePlay();
    // Clearing before each wait keeps a stale press, or the one that led to a refused check, from
    // ending the new wait at once.
    s.ForwardFlag = 0;
    s.StopFlag = 0;
    s.PlayFlag = 0;
    if (!WaitForConfirmation(s, host)) return EntryOutcome::Quit;
    if (save) save();
    if (s.StopFlag) return EntryOutcome::Stopped;
    const std::optional<std::string> broken = check ? check() : std::nullopt;
    if (!broken) return EntryOutcome::Accepted;
    host.ShowDataError(*broken);
    // A program that quits while the error box is up gets Quit instead of another wait.
    if (host.Cancelled()) return EntryOutcome::Quit;
  }
}

void AbandonEntry(FigureFlags& flags, SharedState& s, Host& host) {
  host.CloseDataEntryPanel();
  flags.FigureOn = 0;
  flags.FigureDrawn = 0;
  s.EntryActive = 0;
}

EntryOutcome OpeningEntry(Figure& figure, std::string_view section, FigureFlags& flags,
                          SharedState& s, Host& host) {
  const FigureDescription& d = figure.Description();
  LoadRows(d, section, host);
  host.ShowCommandPanel();
  host.ShowDataEntryPanel();
  s.CommandPanelShown = 1;
  s.DataEntryShown = 1;
  s.FigureBusy = 1;
  s.EntryActive = 1;
  const EntryOutcome outcome = ConfirmEntry(
      s, host, d.entry,
      // Whatever the outcome, the section keeps what the user typed.
      [&] { SaveRows(d, section, host); },
      [&] {
        std::lock_guard publication(flags.Publication);
        return figure.Accept(Snapshot(s));
      });
  switch (outcome) {
    case EntryOutcome::Quit:
      // Quit clears only EntryActive and leaves the figure's FigureOn and FigureDrawn as they
      // were.
      s.EntryActive = 0;
      break;
    case EntryOutcome::Stopped:
      AbandonEntry(flags, s, host);
      break;
    case EntryOutcome::Accepted:
      host.CloseDataEntryPanel();
      s.EntryActive = 0;
      flags.FigureDrawn = 1;
      break;
  }
  return outcome;
}

}  // namespace vortema::engine
