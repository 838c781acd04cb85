#pragma once
#include "engine/Figure.hpp"
#include "platform/Surface.hpp"

namespace vortema::figures {

// A five-pointed star turning about Origin by one degree a step between two fixed circles, a
// circle pulsing at the tip of each arm. Each star is erased, once paced, by drawing it again in
// white before the next is drawn.
class Star final : public engine::Figure {
 public:
  struct Parameters {
    double R0 = 0;  // radius of the outer circle and length of the arms, pixels
    int orario = 1;
  };

  const engine::FigureDescription& Description() const override;
  void BeginRun() override { StarAngle = 0; }
  std::optional<std::string> Accept(const engine::EntryValues& values) override;
  void Draw(engine::Drawing& drawing) override;

  const Parameters& Accepted() const { return accepted_; }
  // The star shown: its rotation in degrees, which is also the step count.
  engine::Counter StarAngle{0};

 private:
  Parameters accepted_;
};

// The pen that erases a star.
inline constexpr platform::Pen EraserPen = platform::Pen::Solid(platform::kWhite);

// A run turns the star this many degrees at most.
inline constexpr double kStarAngleLimit = 1000000;

}  // namespace vortema::figures
