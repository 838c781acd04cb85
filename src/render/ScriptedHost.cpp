/*
 * Implements the windowless host's hooks. Panel and button actions update SharedState and the Play
 * flag. Each sleep only advances the virtual clock and, for the three polled reasons, gives the
 * script its turn.
 */
#include "render/ScriptedHost.hpp"

namespace vortema::render {

ScriptedHost::ScriptedHost(engine::SharedState& state, platform::ProfileFile settings)
    : state_(state), settings_(std::move(settings)), rows_(state) {}

void ScriptedHost::Press(engine::CommandButton button) {
  // Play stays enabled only as far as PressCommand answers.
  playEnabled_ = engine::PressCommand(state_, button);
}

// Showing or hiding the command panel makes Play available again.
void ScriptedHost::ShowCommandPanel() {
  state_.CommandPanelShown = 1;
  playEnabled_ = true;
}

void ScriptedHost::ShowDataEntryPanel() {
  state_.DataEntryShown = 1;
  ++entries_;
}

void ScriptedHost::CloseCommandPanel() {
  state_.CommandPanelShown = 0;
  playEnabled_ = true;
}

void ScriptedHost::Sleep(int milliseconds, engine::SleepReason reason) {
  ++sleeps_;
  elapsedMs_ += milliseconds;
  switch (reason) {
    case engine::SleepReason::EntryPoll:
      Act(Moment::EntryWait);
      break;
    case engine::SleepReason::StepPoll:
      Act(Moment::StepWait);
      break;
    case engine::SleepReason::PlayDelay:
      Act(Moment::PlayDelay);
      break;
    case engine::SleepReason::Animation:
      // Animation sleeps pass virtual time but give the script no turn.
      break;
  }
}

void ScriptedHost::Act(Moment m) {
  const std::int64_t count = ++counts_[static_cast<int>(m)];
  if (script_) script_(*this, m, count);
}

}  // namespace vortema::render
