#pragma once
#include "engine/Figure.hpp"

namespace vortema::figures {

// Four logarithmic spirals of equal circles winding out of Origin a quarter turn apart.
class Tetraspirale final : public engine::Figure {
 public:
  struct Parameters {
    double R0 = 0;  // outer reach of the first circles, pixels
    double A = 0;   // opening angle, degrees
    double T = 0;   // turn per step, degrees
    int orario = 1;
  };

  const engine::FigureDescription& Description() const override;
  void BeginRun() override { StepCount = 0; }
  std::optional<std::string> Accept(const engine::EntryValues& values) override;
  void Draw(engine::Drawing& drawing) override;

  const Parameters& Accepted() const { return accepted_; }
  engine::Counter StepCount{0};

 private:
  Parameters accepted_;
};

}  // namespace vortema::figures
