// The common chord of successive circles: the construction alone, then inside the figure.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "figures/propagation/Chord.hpp"
#include "propagation_rig.hpp"

namespace vortema {
namespace {

using figures::Chord;
using figures::ChordCircle;
using figures::GeneralChord;
using figures::Point;
using testing::PropagationRows;
using testing::PropagationRun;

constexpr double kDeg = 0.01745329251994278;

// The two intersection points of two circles, found the textbook way.
std::optional<std::pair<Point, Point>> Intersections(const ChordCircle& a, const ChordCircle& b) {
  const double dx = b.centre.x - a.centre.x, dy = b.centre.y - a.centre.y;
  const double dist = std::hypot(dx, dy);
  const double along = (a.rho * a.rho - b.rho * b.rho + dist * dist) / (2 * dist);
  const double h2 = a.rho * a.rho - along * along;
  if (h2 < 0) return std::nullopt;
  const double h = std::sqrt(h2);
  const Point foot{a.centre.x + along * dx / dist, a.centre.y + along * dy / dist};
  return std::make_pair(Point{foot.x - h * dy / dist, foot.y + h * dx / dist},
                        Point{foot.x + h * dy / dist, foot.y - h * dx / dist});
}

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Two successive circles of a figure with ratio 0.5 about (500, 500): the previous one with
// outer reach 100 in direction phi, the next one turned by `turn` degrees and grown to match.
std::pair<ChordCircle, ChordCircle> Successive(double phiDeg, double turnDeg, double s = 1) {
  const double q = 0.5, k = 0.2342967, turn = turnDeg * kDeg, phi = phiDeg * kDeg;
  const auto circle = [&](double reach, double direction) {
    const double rho = (reach + q * reach) * 0.5, d = reach - rho;
    return ChordCircle{rho, d, {500 + std::cos(direction) * d, 500 + s * std::sin(direction) * d}};
  };
  return {circle(100, phi), circle(100 * std::exp(k * turn), phi + turn)};
}

// The line starts one pixel left of and above the truncated first end point; both end points
// lie on both circles.
void ExpectChordOnBothCircles(const ChordCircle& p, const ChordCircle& n, const Chord& chord) {
  ASSERT_TRUE(chord.drawn);
  const auto points = Intersections(p, n);
  ASSERT_TRUE(points);
  const Point e1{chord.from.x + 1, chord.from.y + 1};
  // The end point is within rounding of an intersection; the start point is the other one,
  // truncated (a pixel of slack where the truncation falls on a boundary).
  const bool firstIsEnd = Distance(chord.to, points->first) < Distance(chord.to, points->second);
  const Point end = firstIsEnd ? points->first : points->second;
  const Point start = firstIsEnd ? points->second : points->first;
  EXPECT_LT(Distance(chord.to, end), 1e-6);
  EXPECT_EQ(e1.x, std::trunc(e1.x));
  EXPECT_LE(std::fabs(e1.x - std::trunc(start.x)), 1.0);
  EXPECT_LE(std::fabs(e1.y - std::trunc(start.y)), 1.0);
  EXPECT_NEAR(chord.CO, Distance(points->first, points->second), 1e-9);
}

TEST(PropagationChord, WorkedExample) {
  // AA 0.5, R0 100, E 30, clockwise, equal arcs, VS 0, NT 0: step 1.
  const double phiP = 30 * kDeg, phiN = (30 + 25.913646) * kDeg;
  const ChordCircle p{75, 25, {200 + std::cos(phiP) * 25, 200 + std::sin(phiP) * 25}};
  const ChordCircle n{
      83.383946, 27.794649, {200 + std::cos(phiN) * 27.794649, 200 + std::sin(phiN) * 27.794649}};
  const Chord chord = GeneralChord(p, n, 25.913646 * kDeg);
  EXPECT_NEAR(chord.L, 12.146707, 2e-6);
  EXPECT_NEAR(chord.x0, 48.586827, 2e-5);
  EXPECT_NEAR(chord.CO, 114.268460, 2e-5);
  EXPECT_EQ(chord.quadrant, 4);
  ExpectChordOnBothCircles(p, n, chord);

  // The same step in the figure: the logged length, and the line it drew.
  PropagationRun run(PropagationRows{}.With({{5, "2"}, {11, "30"}}), 2);
  const auto& v = run.Values();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[5], "CO= 114.268460");
  const auto lines = run.recorder.Of("line");
  ASSERT_EQ(lines.size(), 1u);
  const auto points = Intersections(p, n);
  ASSERT_TRUE(points);
  // Case 4 starts at the intersection point at the lower left (the larger y on the screen).
  const Point e1 = points->first.y > points->second.y ? points->first : points->second;
  const Point e2 = points->first.y > points->second.y ? points->second : points->first;
  EXPECT_EQ(lines[0].v, (std::vector<long long>{
                            static_cast<long long>(e1.x) - 1, static_cast<long long>(e1.y) - 1,
                            static_cast<long long>(e2.x), static_cast<long long>(e2.y)}));
}

TEST(PropagationChord, EveryQuadrantMeetsBothCircles) {
  std::set<int> quadrants;
  for (double s : {1.0, -1.0}) {
    for (double phi = 0; phi < 360; phi += 15) {
      for (double turn : {5.0, 25.0, 60.0}) {
        const auto [p, n] = Successive(phi, turn, s);
        const Chord chord = GeneralChord(p, n, turn * kDeg);
        quadrants.insert(chord.quadrant);
        SCOPED_TRACE(::testing::Message() << "phi " << phi << " turn " << turn << " s " << s);
        ExpectChordOnBothCircles(p, n, chord);
      }
    }
  }
  EXPECT_EQ(quadrants, (std::set<int>{1, 2, 3, 4}));
}

TEST(PropagationChord, CentresOnAVerticalLineUseAQuarterTurn) {
  // Equal offsets at -h and +h about the horizontal: the same x exactly.
  for (double s : {1.0, -1.0}) {
    const double turn = 40 * kDeg, d = 20;
    const ChordCircle p{60, d, {500 + std::cos(-turn / 2) * d, 500 + s * std::sin(-turn / 2) * d}};
    const ChordCircle n{70, d, {500 + std::cos(turn / 2) * d, 500 + s * std::sin(turn / 2) * d}};
    ASSERT_EQ(p.centre.x, n.centre.x);
    const Chord chord = GeneralChord(p, n, turn);
    EXPECT_EQ(chord.quadrant, s > 0 ? 3 : 1);
    ExpectChordOnBothCircles(p, n, chord);
  }
}

// Finds radii near `guess` for which the construction's foot lands exactly where `degenerate`
// says, by stepping the radius one representable value at a time.
std::optional<Chord> DegenerateNear(ChordCircle p, ChordCircle n, double turn, bool moveCurrent,
                                    bool (*degenerate)(const Chord&)) {
  double& radius = moveCurrent ? n.rho : p.rho;
  const double guess = radius;
  for (int step = 0; step < 4000; ++step) {
    radius = guess;
    for (int i = 0; i < step / 2; ++i) radius = std::nextafter(radius, step % 2 ? 0.0 : 1e9);
    const Chord chord = GeneralChord(p, n, turn);
    if (degenerate(chord)) return chord;
  }
  return std::nullopt;
}

TEST(PropagationChord, DegenerateConstructionsDrawNoLineAndMeasureNothing) {
  const double turn = 60 * kDeg;
  const ChordCircle p{30, 20, {500 + std::cos(0.0) * 20, 500.0}};
  ChordCircle n{0, 20, {500 + std::cos(turn) * 20, 500 + std::sin(turn) * 20}};
  const double L = GeneralChord(p, {40, 20, n.centre}, turn).L;

  // Circles that do not meet: a small circle inside a large one.
  EXPECT_FALSE(GeneralChord({5, 20, p.centre}, {100, 20, n.centre}, turn).drawn);
  EXPECT_EQ(GeneralChord({5, 20, p.centre}, {100, 20, n.centre}, turn).CO, 0.0);

  // The foot of the chord exactly on the previous centre (x0 = 0)...
  n.rho = std::sqrt(p.rho * p.rho + L * L);
  const auto atPrevious =
      DegenerateNear(p, n, turn, true, [](const Chord& c) { return c.x0 == 0; });
  ASSERT_TRUE(atPrevious);
  EXPECT_FALSE(atPrevious->drawn);
  EXPECT_EQ(atPrevious->CO, 0.0);
  // ...and exactly on the current one (x0 + L = 0).
  n.rho = 25;
  ChordCircle wide = p;
  wide.rho = std::sqrt(n.rho * n.rho + L * L);
  const auto atCurrent =
      DegenerateNear(wide, n, turn, false, [](const Chord& c) { return c.x0 + c.L == 0; });
  ASSERT_TRUE(atCurrent);
  EXPECT_FALSE(atCurrent->drawn);
  EXPECT_EQ(atCurrent->CO, 0.0);

  // No turn, or values that are not numbers.
  EXPECT_FALSE(GeneralChord(p, {40, 20, n.centre}, 0).drawn);
  EXPECT_FALSE(GeneralChord(p, {40, 20, {NAN, 500}}, turn).drawn);
  EXPECT_FALSE(GeneralChord({NAN, 20, p.centre}, {40, 20, n.centre}, turn).drawn);
  EXPECT_FALSE(GeneralChord(p, {40, INFINITY, n.centre}, turn).drawn);
}

TEST(PropagationChord, NestedCirclesInTheFigureLogZeroAndDrawNoChord) {
  // Equal angles, 170 degrees a step: each circle lies wholly inside the next.
  PropagationRun run(PropagationRows{}.With({{4, "1"}, {2, "170"}, {5, "2"}}));
  ASSERT_GE(run.Steps(), 2.0);
  EXPECT_TRUE(run.recorder.Of("line").empty());
  for (const auto& line : run.Values()) {
    if (line.rfind("CO=", 0) == 0) {
      EXPECT_EQ(line, "CO=   0.000000");
    }
  }
  // The construction still counts as drawn: no chain chords appear instead.
  PropagationRun withChain(PropagationRows{}.With({{4, "1"}, {2, "170"}, {5, "2"}, {6, "5"}}));
  EXPECT_TRUE(withChain.recorder.Of("line").empty());
}

TEST(PropagationChord, EqualAnglesLogTheLengthOfTheStepBefore) {
  PropagationRun run(PropagationRows{}.With({{4, "1"}, {2, "20"}, {5, "2"}}), 4);
  const auto& v = run.Values();
  ASSERT_EQ(v.size(), 3u + 3 * 3);
  EXPECT_EQ(v[5], "CO=   0.000000");  // no chord yet at step 1
  // Step 3 logs step 2's chord: the common chord of the circles of steps 1 and 2, rebuilt here
  // from their logged directions and outer reaches.
  const auto circle = [&](std::size_t first) {
    const double phi = std::stod(v[first].substr(5, 11)) * kDeg;
    const double a1 = std::stod(v[first + 1].substr(4, 10));
    const double rho = (a1 + 0.5 * a1) * 0.5, d = a1 - rho;
    return ChordCircle{rho, d, {200 + std::cos(phi) * d, 200 + std::sin(phi) * d}};
  };
  const auto points = Intersections(circle(3), circle(6));
  ASSERT_TRUE(points);
  EXPECT_NEAR(std::stod(v[11].substr(4)), Distance(points->first, points->second), 1e-4);
  EXPECT_NE(v[8], v[11]);
}

TEST(PropagationChord, LargestBaseAngleDrawsFromTheWorkingCentre) {
  // AA so small that A reaches 51.8272923 degrees: every chord starts one pixel left of and
  // above the truncated working centre.
  PropagationRun run(PropagationRows{}.With({{1, "1e-10"}, {5, "2"}, {11, "10"}}), 6);
  const auto lines = run.recorder.Of("line");
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.v[0], 199);
    EXPECT_EQ(line.v[1], 199);
  }
  // Each chord ends at its own length from the centre, as logged.
  const auto& v = run.Values();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double co = std::stod(v[5 + 3 * i].substr(4));
    const double reach = std::hypot(static_cast<double>(lines[i].v[2] - 200),
                                    static_cast<double>(lines[i].v[3] - 200));
    EXPECT_NEAR(reach, std::fabs(co), 1.5) << i;
  }
}

}  // namespace
}  // namespace vortema
