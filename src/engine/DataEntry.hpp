#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Figure.hpp"
#include "engine/Host.hpp"
#include "engine/SharedState.hpp"

namespace vortema::engine {

// How a data entry ended.
enum class EntryOutcome {
  Accepted,  // the check passed (or there was none)
  Stopped,   // the user pressed Stop: nothing is to be drawn
  Quit,      // the program is quitting
};

// The heart of every data entry, at the start of a run or in the middle of a drawing: enable Play
// (unless the rule says not to), clear Avanti, Stop and Play, wait for one of them (Indietro does
// not end the wait), `save` whatever the outcome, then `check`; a refusal is shown in the
// "Errore Dati" box and the wait starts again. The panels are the caller's business.
EntryOutcome ConfirmEntry(SharedState& state, Host& host, const EntryRule& rule,
                          const std::function<void()>& save,
                          const std::function<std::optional<std::string>()>& check);

// Stop during a data entry: the data-entry panel closes, the figure is switched off (nothing of it
// is replayed) and the entry is over.
void AbandonEntry(FigureFlags& flags, SharedState& state, Host& host);

// The data entry that begins a run: the figure's rows loaded from its section and labelled, the
// command and data-entry panels shown, FigureBusy and EntryActive set, then ConfirmEntry with
// the figure's rows saved and its Accept() as the check (under the publication lock). On
// acceptance the data-entry panel closes and FigureDrawn is set; on Stop the panel closes and the
// figure is switched off.
EntryOutcome OpeningEntry(Figure& figure, std::string_view section, FigureFlags& flags,
                          SharedState& state, Host& host);

}  // namespace vortema::engine
