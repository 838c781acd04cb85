#include "render/ScriptedUser.hpp"

namespace vortema::render {

using engine::CommandButton;

ScriptedHost::Script ScriptedUser::Script() {
  return
      [this](ScriptedHost& host, Moment moment, std::int64_t count) { Act(host, moment, count); };
}

void ScriptedUser::Act(ScriptedHost& host, Moment moment, std::int64_t count) {
  if (moment == Moment::EntryWait) {
    if (!host.DataErrors().empty()) {
      // A refused entry: the user gives up, as a caller who cannot retype would.
      host.Press(CommandButton::Stop);
    } else {
      // Entries are counted from the first one this user sees: a host may have served others.
      if (entriesBefore_ < 0) entriesBefore_ = host.EntryNumber() - 1;
      if (typedAtEntry_ != host.EntryNumber()) {
        typedAtEntry_ = host.EntryNumber();
        const bool first = typedAtEntry_ - entriesBefore_ <= 1;
        for (const auto& [row, text] : first ? plan_.rows : plan_.laterRows) host.Type(row, text);
        if (first) host.State().Orario = plan_.orario;
      }
      host.Press(CommandButton::Play);
    }
  } else if (moment == Moment::Pacing) {
    if (plan_.stopAtPacing != 0 && count == plan_.stopAtPacing) host.Press(CommandButton::Stop);
    if (plan_.pacingLimit != 0 && count >= plan_.pacingLimit && !host.State().StopFlag) {
      limitReached_ = true;
      host.Press(CommandButton::Stop);
    }
  }
  if (extra_) extra_(host, moment, count);
}

}  // namespace vortema::render
