#include "figures/star/Star.hpp"

#include <cmath>

#include "engine/Drawing.hpp"
#include "figures/common/FigureCanvas.hpp"
#include "figures/common/SpiralConstants.hpp"

namespace vortema::figures {

using namespace vortema::engine;

const FigureDescription& Star::Description() const {
  // No rules: the entry runs once, and it leaves the Play button as it was.
  static const FigureDescription description{11, 11, {"R0 : Raggio base"}, EntryRule{false}};
  return description;
}

std::optional<std::string> Star::Accept(const EntryValues& values) {
  accepted_ = Parameters{values.Row(1), values.orario};
  return std::nullopt;
}

namespace {

// Playing, a star stays Delay x 10 ms; a Stop pressed meanwhile lets the next star be drawn; in
// the single-step wait Indietro turns the star itself back.
constexpr PaceRule kStarPace{
    .delayUnitMs = 10, .stopTestAfterDelay = false, .stepFollowsCounter = true};

// The tip of each arm, from the star's angle, and the phase of its pulsing circle, degrees, in
// the order the arms are drawn.
struct Arm {
  double tip;
  double phase;
};
constexpr Arm kArms[] = {{90, 0}, {162, 144}, {18, 216}, {234, 288}, {-54, 72}};

// The inner circle's radius over the outer's: 5 / 37.
constexpr double kInnerRatio = 0.13513513513513511;
// A tip circle grows by the golden ratio for every this many degrees of its phase.
constexpr double kGoldenRatio = 1.618033989;
constexpr double kPulseDegrees = 51.82729237;

class StarDrawing {
 public:
  StarDrawing(Drawing& drawing, const Star::Parameters& p)
      : c_(drawing, p.orario),
        R0_(p.R0),
        ri_(p.R0 * kInnerRatio),
        dir_(p.orario == 1 ? 1.0 : -1.0),
        X0_(drawing.OriginX()),
        Y0_(drawing.OriginY()) {}

  FigureCanvas& Canvas() { return c_; }

  void Circles() {
    c_.Circle(X0_, Y0_, R0_);
    c_.Circle(X0_, Y0_, ri_);
  }

  // The star at `alpha` degrees with the pen selected.
  void StarAt(double alpha) {
    for (const Arm& arm : kArms) {
      const double tau = alpha + arm.tip;
      const Point tip = P(tau, R0_);
      c_.Line(P(tau + 36, ri_), tip);
      c_.Line(P(tau - 36, ri_), tip);
      // The circle on the arm through the centre; it vanishes once it outgrows the outer circle.
      const double sz =
          ri_ * std::pow(kGoldenRatio, std::fmod(alpha + arm.phase, 360) / kPulseDegrees);
      if (sz <= R0_) c_.Circle(P(tau, sz * 0.5), sz * 0.5);
    }
  }

 private:
  // The point at distance rho in the direction tau (degrees; 90 is straight up). The clockwise
  // star is the anticlockwise one mirrored left to right.
  Point P(double tau, double rho) const {
    return {X0_ - dir_ * rho * std::cos(tau * kDegToRad), Y0_ - rho * std::sin(tau * kDegToRad)};
  }

  FigureCanvas c_;
  const double R0_;
  const double ri_;
  const double dir_;
  const double X0_;
  const double Y0_;
};

}  // namespace

void Star::Draw(Drawing& drawing) {
  StarDrawing star(drawing, accepted_);
  star.Circles();
  if (!drawing.Running()) {
    // A replay shows the star of the moment alone: the one the run has on the canvas.
    star.StarAt(StarAngle.load());
    return;
  }
  for (double alpha = 0; alpha < kStarAngleLimit; alpha = alpha + 1) {
    star.StarAt(alpha);
    // Stop ends the run here, with this star on the canvas; Indietro may turn alpha back.
    if (drawing.PaceStep(StarAngle, alpha, kStarPace)) return;
    // Whatever lay under the star is whitened with it until the next repaint.
    star.Canvas().WithPen(EraserPen.colour, [&] { star.StarAt(alpha); });
    star.Circles();
  }
}

}  // namespace vortema::figures
