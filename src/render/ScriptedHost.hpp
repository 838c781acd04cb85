#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/CommandButtons.hpp"
#include "engine/Host.hpp"
#include "engine/SharedState.hpp"
#include "figures/common/DataEntryModel.hpp"
#include "platform/Profile.hpp"

namespace vortema::render {

// A host without windows: a scripted user acts at the moments a figure waits, and time is a
// virtual clock, so a thousand paced steps take no real time at all.
class ScriptedHost : public engine::Host {
 public:
  enum class Moment {
    EntryWait,  // a poll of the data-entry wait
    Pacing,     // the start of a pacing after a step
    StepWait,   // a poll of the single-step wait
    PlayDelay,  // the pause between two steps while playing
  };
  // Called at each moment with how many times that moment has come so far (from 1).
  using Script = std::function<void(ScriptedHost& host, Moment moment, std::int64_t count)>;

  ScriptedHost(engine::SharedState& state, platform::ProfileFile settings);

  void SetScript(Script script) { script_ = std::move(script); }
  // The user's hands.
  void Press(engine::CommandButton button);
  void Type(int row, const std::string& text) { rows_.SetRowText(row, text); }
  // After this many sleeps the program counts as quitting: a script that forgets to act can
  // never hang a test.
  void SetSleepLimit(std::int64_t sleeps) { sleepLimit_ = sleeps; }

  // What the figure did to the user interface.
  const figures::DataEntryModel& Rows() const { return rows_; }
  const std::vector<std::string>& Values() const { return values_; }
  void ClearValues() { values_.clear(); }
  // Whether the lines the figure logs are kept (and so formatted at all); they are by default.
  void SetKeepValues(bool keep) { keepValues_ = keep; }
  const std::vector<std::string>& DataErrors() const { return errors_; }
  std::int64_t ElapsedMs() const { return elapsedMs_; }
  std::int64_t Count(Moment m) const { return counts_[static_cast<int>(m)]; }
  bool PlayEnabled() const { return playEnabled_; }
  // How many data entries the figure has opened so far (a figure may ask twice in one run).
  int EntryNumber() const { return entries_; }
  engine::SharedState& State() { return state_; }

  // engine::Host
  void SetRowText(int row, const std::string& text) override { rows_.SetRowText(row, text); }
  std::string RowText(int row) override { return rows_.RowText(row); }
  void SetRowLabel(int row, const std::string& text) override { rows_.SetRowLabel(row, text); }
  void ShowCommandPanel() override;
  void ShowDataEntryPanel() override;
  void ShowDataEntryPanelInBackground() override { ShowDataEntryPanel(); }
  void CloseDataEntryPanel() override { state_.DataEntryShown = 0; }
  void ShowValuesPanelInFront() override { state_.VisValori = 1; }
  void CloseValuesPanel() override { state_.VisValori = 0; }
  void CloseCommandPanel() override;
  void EnablePlay() override { playEnabled_ = true; }
  void ShowDataError(const std::string& text) override { errors_.push_back(text); }
  void LogValue(const std::string& text) override {
    if (keepValues_) values_.push_back(text);
  }
  bool KeepsValues() const override { return keepValues_; }
  void Sleep(int milliseconds, engine::SleepReason reason) override;
  void OnPacing() override { Act(Moment::Pacing); }
  bool Cancelled() const override { return sleeps_ >= sleepLimit_; }
  const platform::ProfileFile& Settings() override { return settings_; }

 private:
  void Act(Moment m);

  engine::SharedState& state_;
  platform::ProfileFile settings_;
  figures::DataEntryModel rows_;
  Script script_;
  std::vector<std::string> values_;
  bool keepValues_ = true;
  std::vector<std::string> errors_;
  std::int64_t counts_[4] = {0, 0, 0, 0};
  std::int64_t elapsedMs_ = 0;
  std::int64_t sleeps_ = 0;
  std::int64_t sleepLimit_ = 50'000'000;
  bool playEnabled_ = true;
  int entries_ = 0;
};

}  // namespace vortema::render
