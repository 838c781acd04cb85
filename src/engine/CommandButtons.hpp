#pragma once
#include "engine/SharedState.hpp"

namespace vortema::engine {

// The four command buttons: each sets its own flag and clears the other three, in this order.
// Returns whether the Play button stays enabled afterwards.
enum class CommandButton { Play, Stop, Forward, Back };

inline bool PressCommand(SharedState& s, CommandButton button) {
  switch (button) {
    case CommandButton::Play:
      s.BackFlag = 0, s.PlayFlag = 1, s.ForwardFlag = 0, s.StopFlag = 0;
      return false;
    case CommandButton::Stop:
      s.PlayFlag = 0, s.BackFlag = 0, s.ForwardFlag = 0, s.StopFlag = 1;
      return true;
    case CommandButton::Forward:
      s.PlayFlag = 0, s.BackFlag = 0, s.ForwardFlag = 1, s.StopFlag = 0;
      return true;
    case CommandButton::Back:
      s.PlayFlag = 0, s.BackFlag = 1, s.ForwardFlag = 0, s.StopFlag = 0;
      return true;
  }
  return true;
}

}  // namespace vortema::engine
