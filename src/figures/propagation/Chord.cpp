#include "figures/propagation/Chord.hpp"

#include <cmath>

#include "figures/common/SpiralConstants.hpp"

namespace vortema::figures {

namespace {

bool Finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Whatever degenerates, the user sees no line rather than one to a point that is not on the two
// circles (or across the canvas), and a length of 0: there is no common chord to measure.
Chord Without(Chord chord) {
  chord.drawn = false;
  chord.CO = 0;
  return chord;
}

}  // namespace

Chord GeneralChord(const ChordCircle& previous, const ChordCircle& current, double turn) {
  Chord chord;
  const double rp = previous.rho, dp = previous.d;
  const double rn = current.rho, dn = current.d;
  const double px = previous.centre.x, py = previous.centre.y;
  const double nx = current.centre.x, ny = current.centre.y;

  const double h = turn * 0.5;
  // The angle at the previous centre of the triangle figure centre, previous, current centre.
  const double gamma = std::atan((dn - dp) / (std::tan(h) * (dp + dn))) + kQuarterTurn - h;
  const double L = std::sin(turn) * dn / std::sin(gamma);
  const double x0 = (rn * rn - rp * rp - L * L) / (2 * L);
  chord.L = L;
  chord.x0 = x0;

  const double radicand = rp * rp - x0 * x0;
  // Circles that do not meet, or a chord whose foot lies on a centre: the half-angles below have
  // no meaning there.
  if (!(radicand >= 0) || x0 == 0 || x0 + L == 0) return Without(chord);
  const double hh = std::sqrt(radicand);
  chord.CO = 2 * hh;

  const double betaP = std::atan(hh / x0);
  const double betaN = std::atan(hh / (x0 + L));
  const double alpha = (px - nx == 0) ? kQuarterTurn : std::fabs(std::atan((py - ny) / (px - nx)));

  Point e1, e2;
  if (px >= nx && py >= ny) {
    chord.quadrant = 1;
    e1 = {nx + rn * std::cos(betaN - alpha), ny - rn * std::sin(betaN - alpha)};
    e2 = {nx + rn * std::cos(alpha + betaN), ny + rn * std::sin(alpha + betaN)};
  } else if (!(px > nx)) {
    if (py >= ny) {
      chord.quadrant = 2;
      e1 = {nx - rn * std::cos(betaN - alpha), ny - rn * std::sin(betaN - alpha)};
      e2 = {nx - rn * std::cos(alpha + betaN), ny + rn * std::sin(alpha + betaN)};
    } else {
      chord.quadrant = 3;
      e1 = {px - rp * std::cos(betaP - alpha), py + rp * std::sin(betaP - alpha)};
      e2 = {px - rp * std::cos(alpha + betaP), py - rp * std::sin(alpha + betaP)};
    }
  } else {
    chord.quadrant = 4;
    e1 = {px + rp * std::cos(betaP - alpha), py + rp * std::sin(betaP - alpha)};
    e2 = {px + rp * std::cos(alpha + betaP), py - rp * std::sin(alpha + betaP)};
  }
  if (!std::isfinite(chord.CO) || !Finite(e1) || !Finite(e2)) return Without(chord);

  // The start point moves one pixel left and up after its truncation toward zero.
  chord.from = {std::trunc(e1.x) - 1, std::trunc(e1.y) - 1};
  chord.to = e2;
  chord.drawn = true;
  return chord;
}

Chord SpecialChord(const FigureCanvas& canvas, double A1, double v, double turn, double phi) {
  Chord chord;
  const double h = turn * 0.5;
  const double T = std::tan(h);
  const double b = A1 - v;  // the outer radius one arc unit earlier
  const double u = ((T * T + 1) * b - (1 - T * T) * A1) / (T * A1 * 4);
  const double beta = 2 * std::atan((1 - std::sqrt(4 * u * u + 1)) / (2 * u));
  chord.CO = std::cos(beta) * b;
  const double psi = phi - turn - beta;
  const Point to = canvas.At(chord.CO, psi);
  if (!std::isfinite(chord.CO) || !Finite(to) || !std::isfinite(canvas.OX) ||
      !std::isfinite(canvas.OY)) {
    return Without(chord);
  }
  chord.from = {std::trunc(canvas.OX) - 1, std::trunc(canvas.OY) - 1};
  chord.to = to;
  chord.drawn = true;
  return chord;
}

}  // namespace vortema::figures
