#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "render/ScriptedHost.hpp"

namespace vortema::render {

// What a scripted user does in a run: types rows and presses Play at each data entry, keeps Play
// pressed, and presses Stop at a chosen pacing. The renderer, the tests and the benchmarks all
// drive figures with it.
struct UserPlan {
  std::map<int, std::string> rows;       // typed at the first data entry
  int orario = 1;                        // chosen at the first data entry
  std::map<int, std::string> laterRows;  // typed at every later data entry of the same run
  std::int64_t stopAtPacing = 0;         // Stop at the start of this pacing (0: never)
  std::int64_t pacingLimit = 0;          // Stop here if nothing else has ended the run (0: none)
};

class ScriptedUser {
 public:
  using Moment = ScriptedHost::Moment;
  // More that the user does, at every moment, after the plan.
  using Extra = std::function<void(ScriptedHost& host, Moment moment, std::int64_t count)>;

  explicit ScriptedUser(UserPlan plan, Extra extra = nullptr)
      : plan_(std::move(plan)), extra_(std::move(extra)) {}

  // The script for a host; the user must outlive the run.
  ScriptedHost::Script Script();

  // The run reached plan.pacingLimit.
  bool LimitReached() const { return limitReached_; }

 private:
  void Act(ScriptedHost& host, Moment moment, std::int64_t count);

  UserPlan plan_;
  Extra extra_;
  int entriesBefore_ = -1;  // the host's entries before this user's run
  int typedAtEntry_ = 0;
  bool limitReached_ = false;
};

}  // namespace vortema::render
