#include "engine/Drawing.hpp"
#include "settings/Settings.hpp"

namespace vortema::engine {
namespace {

// Waits for the button that confirms or abandons the data entry. Indietro does not end it.
// Returns false when the program is quitting.
bool WaitForConfirmation(SharedState& s, Host& host) {
  for (;;) {
    if (s.ForwardFlag || s.StopFlag) return true;
    if (host.Cancelled()) return false;
    host.Sleep(200, SleepReason::EntryPoll);
    if (s.PlayFlag) return true;
  }
}

void LoadRows(const FigureDescription& d, Host& host) {
  for (int row = 1; row <= d.persistedRows; ++row) {
    host.SetRowText(row, settings::LoadRowText(host.Settings(), d.section, row));
  }
  for (int row = 1; row <= 13; ++row) {
    const char* label = d.labels.at(static_cast<std::size_t>(row - 1));
    host.SetRowLabel(row, label ? label : kUnusedRowLabel);
  }
}

void SaveRows(const FigureDescription& d, Host& host) {
  std::vector<std::string> texts;
  for (int row = 1; row <= d.persistedRows; ++row) texts.push_back(host.RowText(row));
  settings::SaveRowTexts(host.Settings(), d.section, texts);
}

EntryValues Snapshot(const SharedState& s) {
  EntryValues v;
  for (int row = 1; row <= kParamRows; ++row) {
    v.slots.at(static_cast<std::size_t>(row)) = s.ParamSlots.at(static_cast<std::size_t>(row));
  }
  v.orario = s.Orario;
  return v;
}

// The data entry: returns true when the parameters were accepted, false when the user stopped
// it (the figure is switched off) or the program is quitting.
bool DataEntry(Figure& figure, FigureFlags& flags, SharedState& s, Host& host) {
  const FigureDescription& d = figure.Description();
  LoadRows(d, host);
  host.ShowCommandPanel();
  host.ShowDataEntryPanel();
  s.CommandPanelShown = 1;
  s.DataEntryShown = 1;
  s.FigureBusy = 1;
  s.EntryActive = 1;
  for (;;) {
    host.EnablePlay();
    s.ForwardFlag = 0;
    s.StopFlag = 0;
    s.PlayFlag = 0;
    if (!WaitForConfirmation(s, host)) {
      s.EntryActive = 0;
      return false;
    }
    SaveRows(d, host);  // whatever the outcome: the section keeps what the user typed
    if (s.StopFlag) {
      host.CloseDataEntryPanel();
      flags.FigureOn = 0;
      flags.FigureDrawn = 0;
      s.EntryActive = 0;
      return false;
    }
    if (auto broken = figure.Accept(Snapshot(s))) {
      host.ShowDataError(*broken);
      if (host.Cancelled()) {
        s.EntryActive = 0;
        return false;
      }
      continue;
    }
    host.CloseDataEntryPanel();
    s.EntryActive = 0;
    flags.FigureDrawn = 1;
    return true;
  }
}

}  // namespace

void RunFigure(Figure& figure, FigureFlags& flags, platform::Colour pen, canvas::Canvas& canvas,
               SharedState& state, Host& host) {
  figure.BeginRun();
  if (DataEntry(figure, flags, state, host)) {
    Drawing::RunContext run{state, host};
    Drawing drawing(figure, pen, canvas, &run);
    figure.Draw(drawing);
  }
  state.FigureBusy = 0;
  host.CloseCommandPanel();
}

}  // namespace vortema::engine
