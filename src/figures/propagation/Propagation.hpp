#pragma once
#include "engine/Figure.hpp"
#include "figures/propagation/PropagationState.hpp"

namespace vortema::figures {

// One of the six "Propagazione" entries: a chain of eccentric circles growing along a
// logarithmic spiral, with its optional lines, chords and gap circles, after an optional limit
// phase or spiral preview. The six share one construction and the section "Spirale"; each keeps
// its own accepted values and counters.
class Propagation final : public engine::Figure {
 public:
  explicit Propagation(const PropagationVariant& variant) : variant_(variant) {}

  const engine::FigureDescription& Description() const override;
  void BeginRun() override {
    state_.StepCount = 0;
    state_.LimitStepCount = 0;
  }
  std::optional<std::string> Accept(const engine::EntryValues& values) override;
  void Draw(engine::Drawing& drawing) override;

  const PropagationVariant& Variant() const { return variant_; }
  const PropagationParameters& Accepted() const { return state_.accepted; }
  PropagationState& State() { return state_; }

 private:
  const PropagationVariant& variant_;
  PropagationState state_;
};

// The first validation rule that the values break, with this variant's W message; none when
// all hold. The values are taken as accepted (R0 already transformed).
std::optional<std::string> CheckPropagation(const PropagationParameters& p,
                                            const PropagationVariant& variant);

}  // namespace vortema::figures
