// The first mode's second data entry: the distance H4 of the second source, asked for once the
// first spiral has ended, with the values that bound it in view.
#include "engine/DataEntry.hpp"
#include "figures/composition/Composition.hpp"
#include "figures/composition/Modes.hpp"
#include "settings/Settings.hpp"

namespace vortema::figures {

using namespace vortema::engine;

namespace {
constexpr int kH4Row = 4;
}  // namespace

bool AskSecondSource(Drawing& d, double AC, double UO,
                     const std::function<void(double H4)>& publish) {
  d.LogFormat("AC: %10.6lf   UO: %10.6lf", AC, UO);
  d.Log(" ");
  d.Log(" Inserire alla voce H4 un valore > di 0 e < di AC");

  Host& host = d.RunHost();
  SharedState& s = d.RunState();
  // The panels come up without taking the focus; the values list comes to the front, so that
  // AC is in view while H4 is typed.
  host.ShowCommandPanel();
  host.ShowDataEntryPanelInBackground();
  host.ShowValuesPanelInFront();
  s.VisValori = 1;
  s.DataEntryShown = 1;
  s.CommandPanelShown = 1;
  s.EntryActive = 1;

  double H4 = 0;
  const EntryOutcome outcome = ConfirmEntry(s, host, EntryRule{}, nullptr, [&] {
    H4 = s.ParamSlots.at(kH4Row);
    std::optional<std::string> broken;
    if (!(H4 > 0 && H4 < AC)) broken = kCompositionH4Message;
    return broken;
  });
  switch (outcome) {
    case EntryOutcome::Quit:
      s.EntryActive = 0;
      return false;
    case EntryOutcome::Stopped:
      AbandonEntry(d.Flags(), s, host);
      return false;
    case EntryOutcome::Accepted:
      break;
  }

  settings::SaveRowText(host.Settings(), d.Section(), kH4Row, host.RowText(kH4Row));
  // The first spiral gives way to the two sources: the figure leaves the paint replays while the
  // canvas is cleared, and comes back with its new state whole.
  d.Withdraw();
  host.CloseDataEntryPanel();
  host.CloseValuesPanel();
  s.EntryActive = 0;
  d.Canvas().ClearCanvas(true);
  d.Publish([&] { publish(H4); });
  return true;
}

}  // namespace vortema::figures
