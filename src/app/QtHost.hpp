#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "app/UiBridge.hpp"
#include "engine/Host.hpp"
#include "engine/SharedState.hpp"
#include "platform/Profile.hpp"

namespace vortema::ui {
class CommandPanel;
class DataEntryPanel;
class ValuesPanel;
}  // namespace vortema::ui

namespace vortema::app {

// What a running figure asks of the window program. Every call is one synchronous call into the
// user-interface thread (UiBridge), so the windows are only ever touched there; every wait ends
// at once when the program quits.
class QtHost final : public engine::Host {
 public:
  struct Windows {
    ui::DataEntryPanel* dataEntry;
    ui::CommandPanel* command;
    ui::ValuesPanel* values;
    // Opens the "Errore Dati" box and calls `finish` when the user has dismissed it.
    std::function<void(const std::string& text, UiBridge::Finish finish)> showDataError;
  };

  QtHost(UiBridge& bridge, Windows windows, const platform::ProfileFile& settings);

  // The program is quitting (user-interface thread): `rows` are the data-entry rows as they are
  // now, which answer the figure's reads from here on, so that a figure saving its rows at that
  // moment still saves what the user typed.
  void Cancel(const std::array<std::string, engine::kParamRows + 1>& rows);

  // engine::Host
  void SetRowText(int row, const std::string& text) override;
  std::string RowText(int row) override;
  void SetRowLabel(int row, const std::string& text) override;
  void ShowCommandPanel() override;
  void ShowDataEntryPanel() override;
  void ShowDataEntryPanelInBackground() override;
  void CloseDataEntryPanel() override;
  void ShowValuesPanelInFront() override;
  void CloseValuesPanel() override;
  void CloseCommandPanel() override;
  void EnablePlay() override;
  void ShowDataError(const std::string& text) override;
  void LogValue(const std::string& text) override;
  void Sleep(int milliseconds, engine::SleepReason reason) override;
  bool Cancelled() const override { return bridge_.Cancelled(); }
  const platform::ProfileFile& Settings() override { return settings_; }

  // What the running figure sleeps for at this moment (nothing between two sleeps), and how
  // many sleeps of a kind it has begun: where a run stands, seen from the user-interface thread.
  std::optional<engine::SleepReason> Sleeping() const;
  int SleepsBegun(engine::SleepReason reason) const;

 private:
  static constexpr int kSleepReasons = 4;
  std::atomic<int> sleepingFor_{-1};
  std::array<std::atomic<int>, kSleepReasons> sleepsBegun_{};

  UiBridge& bridge_;
  Windows windows_;
  const platform::ProfileFile& settings_;
  std::mutex rowsMutex_;
  std::array<std::string, engine::kParamRows + 1> rowsAtCancel_{};
};

}  // namespace vortema::app
