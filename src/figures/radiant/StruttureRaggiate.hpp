#pragma once
#include "engine/Figure.hpp"

namespace vortema::figures {

// "Strutture Raggiate": from a base circle about Origin, waves of two mirrored arms of eccentric
// circles (one turning clockwise, one anticlockwise) grow as logarithmic spirals out to a limit
// circle; each wave starts at a further elongation, so that the waves fan out over the circle.
// Optionally the arms slide along the spiral or the wave's direction, only one arm is drawn, each
// wave's diameter is drawn, and pixel spirals close the figure.
class StruttureRaggiate final : public engine::Figure {
 public:
  struct Parameters {
    double R0 = 0;   // radius of the base circle, pixels
    double A = 0;    // construction angle, degrees
    double T = 0;    // angle the arms turn per step, degrees
    double RA = 0;   // radius of the limit circle, pixels
    double E = 0;    // elongation of the first wave, degrees clockwise on the screen
    double ED = 0;   // elongation added from one wave to the next, degrees; 0: a single wave
    double SP = 0;   // 1: the closing pixel spirals
    double TT = 0;   // translation: 1 along the spiral, 2 radial, 3 both, other values none
    double UTS = 0;  // translation along the spiral per step, pixels
    double UTR = 0;  // radial translation per step, pixels
    double VP = 0;   // 0: both arms; otherwise only the arm of the direction
    double DM = 0;   // exactly 1: each wave's diameter
    int orario = 1;  // the direction when the values were accepted
  };

  const engine::FigureDescription& Description() const override;
  void BeginRun() override;
  std::optional<std::string> Accept(const engine::EntryValues& values) override;
  void Draw(engine::Drawing& drawing) override;

  const Parameters& Accepted() const { return accepted_; }

  engine::Counter WaveCount{0};  // the wave reached
  engine::Counter StepCount{0};  // the step reached in that wave
  // What else a replay is bounded by: the most steps a finished wave took, and the closing pass
  // reached with the step reached in it (every pass before it is whole).
  engine::Counter LongestWave{0};
  engine::Counter ClosingPass{0};
  engine::Counter ClosingStep{0};

 private:
  Parameters accepted_;
};

}  // namespace vortema::figures
