#pragma once
#include "engine/Figure.hpp"

namespace vortema::figures {

// B/Symm: a triangle on a base of 2K pixels with a circle at each base corner, two mirrored
// chains of circles winding out of the corners along a logarithmic spiral until they reach the
// vertical axis, then rings of radius R1 sqrt(n) about the point where that spiral meets the axis,
// with a mirrored pixel spiral between them. Symmetric about the vertical line through Origin.
class BSymm final : public engine::Figure {
 public:
  struct Parameters {
    double K = 0;   // half the triangle's base, pixels
    double T = 0;   // turn of the chains per step, degrees
    double A = 0;   // opening angle, degrees
    double R0 = 0;  // base radius, pixels
    double KE = 0;  // ring spacing (as a fraction of R1) below which the rings are doubled
    double N = 0;   // divisor of the ring index's growth once they are
    int orario = 1;
  };

  const engine::FigureDescription& Description() const override;
  void BeginRun() override {
    ChainSteps = 0;
    RingSteps = 0;
  }
  std::optional<std::string> Accept(const engine::EntryValues& values) override;
  void Draw(engine::Drawing& drawing) override;

  const Parameters& Accepted() const { return accepted_; }
  engine::Counter ChainSteps{0};  // chain steps drawn
  engine::Counter RingSteps{0};   // steps of the ring phase drawn

 private:
  Parameters accepted_;
};

}  // namespace vortema::figures
