/*
 * Checks the quaternion operations: measuring and blending rotations, building them from axes or
 * directions, and turning step by step. A quaternion and its negation are the same rotation, so
 * the tests pass both signs and expect the same answer. Most results are compared by the angle
 * between rotations or by where an axis ends up, which leaves the sign open. Exact comparison is
 * kept for identity fallbacks and for angles that must read 0.
 */
#include "engine/space/Rotation.h"

#include <gtest/gtest.h>

#include "SpaceExpect.h"
#include "engine/space/Euler.h"

namespace engine {
namespace {

using spacetest::RotationNear;
using spacetest::VectorNear;

// The first argument is w, so this is no turn.
const Quaternion kIdentity(1, 0, 0, 0);

TEST(AngleBetween, MeasuresTheTurnInDegrees) {
  struct Case {
    float degrees;
    Vector3 axis;
  };
  for (const Case c : {Case{10, kWorldUp}, Case{90, kWorldRight}, Case{179, {1, 2, 3}}, Case{45, kWorldForward}}) {
    const Quaternion a = QuaternionFromEuler({20, 30, 40});
    // Multiplying on the right adds a turn of known size to an arbitrary start, and the angle
    // between the two must be that size whatever the start. The axis (1, 2, 3) is deliberately not
    // of unit length.
    EXPECT_NEAR(AngleBetween(a, a * AngleAxis(c.degrees, c.axis)), c.degrees, 0.02f) << c.degrees;
  }
}

TEST(AngleBetween, IsZeroForTheSameRotationAndWithinItsThreshold) {
  const Quaternion a = QuaternionFromEuler({10, 200, 5});
  EXPECT_EQ(AngleBetween(a, a), 0.0f);
  EXPECT_EQ(AngleBetween(a, -a), 0.0f);  // the same rotation written with the other sign
  // |dot| above 0.999999 means a turn under about 0.16 degrees, which reads as 0.
  EXPECT_EQ(AngleBetween(kIdentity, AngleAxis(0.15f, kWorldUp)), 0.0f);
  // The tolerance is wide because the dot product here is about 1 - 0.0000034, so close to 1 that
  // float rounding shows in the angle.
  EXPECT_NEAR(AngleBetween(kIdentity, AngleAxis(0.3f, kWorldUp)), 0.3f, 0.03f);
}

TEST(Slerp, FollowsTheShorterArcAtConstantSpeed) {
  const Quaternion b = AngleAxis(90, kWorldUp);
  EXPECT_TRUE(RotationNear(AngleAxis(45, kWorldUp), Slerp(kIdentity, b, 0.5f), 1e-3));
  // The negated end has a negative dot product with the start. Unless its sign is flipped, the
  // blend would take the 270 degree way round instead of a quarter of 90.
  EXPECT_TRUE(RotationNear(AngleAxis(22.5f, kWorldUp), Slerp(kIdentity, -b, 0.25f), 1e-3));
  // Factors outside 0 to 1 stop at the ends.
  EXPECT_TRUE(RotationNear(b, Slerp(kIdentity, b, 2.0f), 1e-3));
  EXPECT_TRUE(RotationNear(kIdentity, Slerp(kIdentity, b, -1.0f), 1e-3));
}

TEST(SlerpUnclamped, ExtrapolatesPastTheEnds) {
  const Quaternion b = AngleAxis(60, kWorldRight);
  // The factor scales the turn itself: 60 x 2 = 120 and 60 x -0.5 = -30.
  EXPECT_TRUE(RotationNear(AngleAxis(120, kWorldRight), SlerpUnclamped(kIdentity, b, 2.0f), 1e-3));
  EXPECT_TRUE(RotationNear(AngleAxis(-30, kWorldRight), SlerpUnclamped(kIdentity, b, -0.5f), 1e-3));
  // Nearly equal rotations blend without dividing by a vanishing sine.
  const Quaternion near = AngleAxis(0.001f, kWorldRight);
  EXPECT_TRUE(RotationNear(near, SlerpUnclamped(kIdentity, near, 1.0f), 1e-3));
}

TEST(Nlerp, EndsExactlyAndTakesTheShorterArc) {
  const Quaternion from = QuaternionFromEuler({0, 10, 0});
  const Quaternion to = QuaternionFromEuler({-35, -13, 10});
  EXPECT_TRUE(RotationNear(to, Nlerp(from, to, 1.0f), 1e-4));
  EXPECT_TRUE(RotationNear(to, Nlerp(from, to, 3.0f), 1e-4));
  EXPECT_TRUE(RotationNear(from, Nlerp(from, to, -1.0f), 1e-4));
  EXPECT_TRUE(RotationNear(Nlerp(from, to, 0.5f), Nlerp(from, -to, 0.5f), 1e-4));
  // A straight blend of two different unit quaternions is shorter than 1, so the result has to be
  // normalised again.
  EXPECT_NEAR(glm::length(Nlerp(from, to, 0.3f)), 1.0f, 1e-6f);
}

TEST(AngleAxis, TurnsAboutAnyAxisLength) {
  EXPECT_TRUE(VectorNear(kWorldRight, AngleAxis(90, kWorldUp * 5.0f) * kWorldForward, 1e-6f));
  // A zero axis has no direction to turn about, so the result is no turn.
  EXPECT_EQ(AngleAxis(90, {0, 0, 0}), kIdentity);
}

TEST(Rotate, OwnAxesTurnAfterTheRotationAndWorldAxesBefore) {
  const Quaternion rolled = QuaternionFromEuler({0, 0, 90});  // own up now points along world -x
  // About its own up, forward goes to own right, which the roll has pointed at world up. About
  // world up, forward goes to world right.
  EXPECT_TRUE(VectorNear(kWorldUp, Forward(RotateAboutOwnAxes(rolled, {0, 90, 0})), 1e-6f));
  EXPECT_TRUE(VectorNear(kWorldRight, Forward(RotateAboutWorldAxes(rolled, {0, 90, 0})), 1e-6f));
  EXPECT_TRUE(RotationNear(RotateAboutOwnAxes(rolled, {0, 90, 0}),
                           RotateAboutAxis(rolled, kWorldUp, 90, RotationSpace::Own), 1e-4));
  EXPECT_TRUE(RotationNear(RotateAboutWorldAxes(rolled, {0, 90, 0}),
                           RotateAboutAxis(rolled, kWorldUp, 90, RotationSpace::World), 1e-4));
}

TEST(Rotate, TenSteps36DegreesMakeAFullTurnWithoutDrift) {
  const Quaternion start = QuaternionFromEuler({0, 30, 0});
  Quaternion wheel = start;
  for (int round = 0; round < 100; ++round) {
    // Ten steps of 36 degrees close the circle, so 1000 products must end at the start with the
    // length still 1.
    for (int step = 0; step < 10; ++step) wheel = RotateAboutAxis(wheel, kWorldRight, 36, RotationSpace::Own);
  }
  EXPECT_TRUE(RotationNear(start, wheel, 0.01));
  EXPECT_NEAR(glm::length(wheel), 1.0f, 1e-6f);
}

TEST(LookRotation, PointsForwardWithUpAsNearAsPossible) {
  EXPECT_TRUE(RotationNear(kIdentity, LookRotation(kWorldForward), 1e-4));
  const Vector3 forward = glm::normalize(Vector3{1, -2, 3});
  const Quaternion look = LookRotation(forward * 4.0f, kWorldUp);
  EXPECT_TRUE(VectorNear(forward, Forward(look), 1e-5f));
  EXPECT_NEAR(glm::dot(Right(look), kWorldUp), 0.0f, 1e-5f);  // no roll: right stays level
  // A level right axis would also fit an upside-down result, so up is checked too.
  EXPECT_GT(Up(look).y, 0.0f);
}

TEST(LookRotation, CopesWithDegenerateDirections) {
  EXPECT_EQ(LookRotation({0, 0, 0}), kIdentity);
  // Looking straight along up leaves no cross product to take right from, so another axis must
  // stand in. The roll is then arbitrary and just forward is checked.
  EXPECT_TRUE(VectorNear(kWorldUp, Forward(LookRotation(kWorldUp, kWorldUp)), 1e-5f));
  EXPECT_TRUE(VectorNear(-kWorldUp, Forward(LookRotation(-kWorldUp * 2.0f, kWorldUp)), 1e-5f));
}

TEST(FromToRotation, TakesOneDirectionToAnother) {
  struct Case {
    Vector3 from, to;
  };
  // Opposite directions have a zero cross product and many valid half turns, so the test checks
  // where the direction lands and not which axis was used.
  for (const Case c : {Case{kWorldForward, kWorldRight}, Case{{1, 2, 3}, {-3, 0.5f, 2}}, Case{kWorldUp, -kWorldUp},
                       Case{kWorldRight, -kWorldRight * 3.0f}, Case{kWorldForward, kWorldForward}}) {
    const Quaternion turn = FromToRotation(c.from, c.to);
    EXPECT_TRUE(VectorNear(glm::normalize(c.to), turn * glm::normalize(c.from), 1e-5f)) << c.from << " to " << c.to;
  }
  EXPECT_EQ(FromToRotation({0, 0, 0}, kWorldUp), kIdentity);
}

TEST(Axes, AreTheTurnedUnitAxes) {
  const Quaternion yawed = QuaternionFromEuler({0, 90, 0});
  EXPECT_TRUE(VectorNear(kWorldRight, Forward(yawed), 1e-6f));
  EXPECT_TRUE(VectorNear(kWorldUp, Up(yawed), 1e-6f));
  // The yaw that takes forward to right takes right to backward.
  EXPECT_TRUE(VectorNear(-kWorldForward, Right(yawed), 1e-6f));
}

}  // namespace
}  // namespace engine
