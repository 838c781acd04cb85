#pragma once
#include <cmath>

namespace vortema::figures {

// The angle constants every construction uses, exactly as these doubles.
inline constexpr double kDegToRad = 0.01745329251994278;
inline constexpr double kRadToDeg = 57.29577951308402;
inline constexpr double kQuarterTurn = 1.57079632679485;
inline constexpr double kHalfTurn = 3.1415926535897;
inline constexpr double kFullTurn = 6.2831853071794;

// The largest opening angle of an eccentric circle, in radians (about 51.827292 degrees):
// with g = (sqrt 5 - 1) / 2, the quarter turn less atan(g / sqrt(1 - g^2)), computed at run time.
inline double LimitAngle() {
  const double g = (std::sqrt(5.0) - 1) * 0.5;
  return kQuarterTurn - std::atan(g / std::sqrt(1 - g * g));
}

// The largest opening angle as the figures' rules and labels write it, degrees.
inline constexpr double kLimitAngleDegrees = 51.827292;

// The ratio of the near to the far reach at and above which a construction turns from spirals to
// rings: 1 - 1.12075101 / 51.82729237, the ratio of the opening angle 1.12075101 degrees.
inline constexpr double kRingRatio = 0.978375273747;

// The volume of a sphere over the cube of its radius, 4 pi / 3.
inline constexpr double kSphereVolume = 4.188790204786266;

// An eighth of a turn, radians: the ring walks' pixel spirals grow by sqrt 2 while turning by it.
inline constexpr double kEighthTurn = 0.7853981633974251;

}  // namespace vortema::figures
