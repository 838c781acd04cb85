#pragma once
#include "engine/Figure.hpp"
#include "figures/composition/CompositionState.hpp"

namespace vortema::figures {

// "Composizione": spirals of eccentric circles composed into a daughter figure. In the first
// mode ("Eccentrica - Eccentrica") a first spiral grows for a turn, the user places a second
// source at a second data entry, both grow mirrored spirals and the two give a daughter (rings
// with arms, or a third spiral). In the second mode ("Eccentrica - Concentrica") one spiral's
// last circle is divided into rings of equal area and a third construction follows. With W = 1
// the parents keep growing, in grey, while the daughter grows.
class Composition final : public engine::Figure {
 public:
  const engine::FigureDescription& Description() const override;
  void BeginRun() override;
  std::optional<std::string> Accept(const engine::EntryValues& values) override;
  void Draw(engine::Drawing& drawing) override;

  const CompositionParameters& Accepted() const { return state_.accepted; }
  CompositionState& State() { return state_; }

 private:
  CompositionState state_;
};

inline constexpr const char* kCompositionAMessage =
    "il valore A deve essere compreso tra\n0.0 e 51.82729237";
inline constexpr const char* kCompositionWMessage = "il valore W può valere solo 0 o 1";
inline constexpr const char* kCompositionH4Message =
    "il valore H4 deve essere compreso tra\n0.0 e AC";

// The construction angle is refused at and beyond this bound, degrees.
inline constexpr double kCompositionAngleBound = 51.82729237;

}  // namespace vortema::figures
