#pragma once
#include <string>

namespace vortema::platform {
class ProfileFile;
}

namespace vortema::engine {

// Why a running figure sleeps: a scripted user acts on these moments, a window just sleeps.
enum class SleepReason {
  EntryPoll,  // waiting for Play, Avanti or Stop during the data entry
  PlayDelay,  // the Delay pause between two steps while playing
  StepPoll,   // waiting for a command between single steps
  Animation,  // a short pause of an unpaced phase, so that its drawing can be watched
};

// What a running figure needs from the program around it. The window program maps each call to
// one synchronous call into its user-interface thread; the headless renderer and the tests answer
// with a scripted user and a virtual clock.
class Host {
 public:
  virtual ~Host() = default;

  // Data-entry rows 1..14: value text (setting it also parses it into ParamSlots) and label.
  virtual void SetRowText(int row, const std::string& text) = 0;
  virtual std::string RowText(int row) = 0;  // at most 15 characters
  virtual void SetRowLabel(int row, const std::string& text) = 0;

  // Panels. Showing sets the shown flags, closing clears them (the panels do that themselves).
  virtual void ShowCommandPanel() = 0;  // without activating it
  virtual void ShowDataEntryPanel() = 0;
  // The same, for a data entry in the middle of a drawing: the focus stays where it is.
  virtual void ShowDataEntryPanelInBackground() = 0;
  virtual void CloseDataEntryPanel() = 0;
  // The values list, shown and brought to the front so that the lines just logged are in view.
  virtual void ShowValuesPanelInFront() = 0;
  virtual void CloseValuesPanel() = 0;
  virtual void CloseCommandPanel() = 0;
  virtual void EnablePlay() = 0;

  // The "Errore Dati" warning; returns when the user has dismissed it.
  virtual void ShowDataError(const std::string& text) = 0;
  // Appends one line to the values list.
  virtual void LogValue(const std::string& text) = 0;
  // False when nobody will read the values (a headless render that writes no values file): the
  // figure then spends nothing on formatting them.
  virtual bool KeepsValues() const { return true; }

  virtual void Sleep(int milliseconds, SleepReason reason) = 0;
  // Called at the start of every pacing after a step (and of every paced preliminary iteration).
  virtual void OnPacing() {}
  // True once the program is quitting: every wait ends and the figure returns at once.
  virtual bool Cancelled() const { return false; }

  // The settings file that figure sections are read from and written to.
  virtual const platform::ProfileFile& Settings() = 0;
};

}  // namespace vortema::engine
