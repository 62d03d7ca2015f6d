/*
 * Checks the conversion from Euler angles in degrees to a quaternion and back. Many rotations have
 * several sets of angles, so the tests fix one read-back form: x from 0 to 90 or from 270 up to
 * 360, y and z from 0 up to 360, and z exactly 0 at the poles. Angles in that form must survive a
 * round trip, and others must come back as the same rotation. The remaining tests repeat read,
 * change and write to catch drift, and feed in values that are not finite or have no length.
 */
#include "engine/space/Euler.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "SpaceExpect.h"
#include "engine/space/Rotation.h"

namespace engine {
namespace {

using spacetest::AnglesNear;
using spacetest::RotationNear;
using spacetest::VectorNear;

TEST(Euler, AppliesZThenXThenYAboutWorldAxes) {
  const Vector3 angles{25, 40, 70};
  // A quaternion product applies its rightmost factor first, so this turns about z, then x, then
  // y.
  const Quaternion composed =
      AngleAxis(angles.y, kWorldUp) * AngleAxis(angles.x, kWorldRight) * AngleAxis(angles.z, kWorldForward);
  EXPECT_TRUE(RotationNear(composed, QuaternionFromEuler(angles), 1e-4));
  // Roll first takes right to up, and the yaw after it leaves up alone; the other order would not.
  EXPECT_TRUE(VectorNear(kWorldUp, QuaternionFromEuler({0, 90, 90}) * kWorldRight, 1e-6f));
}

TEST(Euler, PositiveAnglesTurnClockwiseLookingAlongTheAxis) {
  // A yaw of 90 takes forward to right, a pitch of 90 takes forward to down, and a roll of 90
  // takes right to up.
  EXPECT_TRUE(VectorNear(kWorldRight, QuaternionFromEuler({0, 90, 0}) * kWorldForward, 1e-6f));
  EXPECT_TRUE(VectorNear(-kWorldUp, QuaternionFromEuler({90, 0, 0}) * kWorldForward, 1e-6f));
  EXPECT_TRUE(VectorNear(kWorldUp, QuaternionFromEuler({0, 0, 90}) * kWorldRight, 1e-6f));
}

TEST(Euler, QuarterAndHalfTurnsAreExact) {
  const float halfRoot = std::sqrt(0.5f);
  const Quaternion quarter = QuaternionFromEuler({0, 90, 0});
  // The comparison is exact on purpose. A quaternion holds half the angle, so a 90 degree yaw has
  // w and y both equal to the root of 0.5.
  EXPECT_EQ(quarter.w, halfRoot);
  EXPECT_EQ(quarter.y, halfRoot);
  EXPECT_EQ(quarter.x, 0.0f);
  // The arguments are w, x, y, z. Plain float cosine of a quarter circle leaves a tiny remainder
  // instead of 0, which would fail this comparison.
  EXPECT_EQ(QuaternionFromEuler({0, 180, 0}), Quaternion(0, 0, 1, 0));
  EXPECT_EQ(EulerFromQuaternion(QuaternionFromEuler({0, 360, 0})), Vector3(0, 0, 0));
  EXPECT_EQ(EulerFromQuaternion(QuaternionFromEuler({0, 270, 0})), Vector3(0, 270, 0));
}

// Angles already in their read-back form come back unchanged.
class EulerRoundTrip : public testing::TestWithParam<Vector3> {};

TEST_P(EulerRoundTrip, ReadsBackTheAnglesWritten) {
  const Vector3 angles = GetParam();
  const Vector3 read = EulerFromQuaternion(QuaternionFromEuler(angles));
  EXPECT_TRUE(AnglesNear(angles, read, 1e-3)) << "for " << angles;
  // AnglesNear ignores whole turns and would accept -0.05 for 359.95, so the range needs its own
  // check.
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(read[i], 0.0f);
    EXPECT_LT(read[i], 360.0f);
  }
}

// The angles crowd the places where reading is most delicate: just under 360, just over 0, and
// half a degree from the poles at 90 and 270.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         testing::Values(Vector3{0, 0, 0}, Vector3{30, 45, 20}, Vector3{0, 359.95f, 0},
                                         Vector3{0, 0.05f, 0}, Vector3{359.95f, 0, 0}, Vector3{0, 0, 359.95f},
                                         Vector3{12, 359.95f, 3}, Vector3{300, 200, 100}, Vector3{80, 10, 350},
                                         Vector3{280, 359.9f, 0.1f}, Vector3{89.5f, 30, 40}, Vector3{270.5f, 123, 321},
                                         Vector3{0, 180, 0}, Vector3{0, 0, 180}));

// A pair of angle sets: those put in and those expected back.
struct Reading {
  Vector3 written;
  Vector3 read;
};

// Angles outside the read-back form come back as the equivalent angles in it.
class EulerReadsCanonical : public testing::TestWithParam<Reading> {};

TEST_P(EulerReadsCanonical, AsTheSameRotation) {
  const Reading reading = GetParam();
  const Vector3 read = EulerFromQuaternion(QuaternionFromEuler(reading.written));
  EXPECT_TRUE(AnglesNear(reading.read, read, 1e-3)) << "for " << reading.written;
  // The angles may differ from those written, but they must still describe the same turn.
  EXPECT_TRUE(RotationNear(QuaternionFromEuler(reading.written), QuaternionFromEuler(read), 1e-3));
}

// Whole turns drop out, so 765 reads 45. A pitch past 90 folds back with a half turn on the other
// two axes: 120 reads (60, 180, 180).
INSTANTIATE_TEST_SUITE_P(Angles, EulerReadsCanonical,
                         testing::Values(Reading{{-30, -90, -10}, {330, 270, 350}}, Reading{{0, 765, 0}, {0, 45, 0}},
                                         Reading{{0, -0.05f, 0}, {0, 359.95f, 0}}, Reading{{120, 0, 0}, {60, 180, 180}},
                                         Reading{{180, 0, 0}, {0, 180, 180}}, Reading{{0, 359.9995f, 0}, {0, 0, 0}}));

// At the poles the z turn is folded into y, and z reads exactly 0.
class EulerAtThePole : public testing::TestWithParam<Reading> {};

// With x at 90 or 270, y and z turn about the same line, so just one combined angle can be
// recovered. At 90 it is y - z, as in 30 - 20 = 10, and 10 - 30 = -20 reads 340. At 270 it is y +
// z, as in 30 + 20 = 50. A pitch of 89.9999 already counts as the pole.
TEST_P(EulerAtThePole, FoldsZIntoY) {
  const Reading reading = GetParam();
  const Quaternion written = QuaternionFromEuler(reading.written);
  const Vector3 read = EulerFromQuaternion(written);
  EXPECT_EQ(read.x, reading.read.x);
  EXPECT_EQ(read.z, 0.0f);
  EXPECT_NEAR(spacetest::DegreesApart(read.y, reading.read.y), 0, 1e-3);
  EXPECT_TRUE(RotationNear(written, QuaternionFromEuler(read), 1e-3));
}

INSTANTIATE_TEST_SUITE_P(Poles, EulerAtThePole,
                         testing::Values(Reading{{90, 30, 20}, {90, 10, 0}}, Reading{{270, 30, 20}, {270, 50, 0}},
                                         Reading{{-90, 30, 20}, {270, 50, 0}}, Reading{{90, 0, 0}, {90, 0, 0}},
                                         Reading{{90, 10, 30}, {90, 340, 0}},
                                         Reading{{270, 359.95f, 0}, {270, 359.95f, 0}},
                                         Reading{{89.9999f, 40, 15}, {90, 25, 0}}));

// Reading, changing one angle and writing back, as a quarter-turn puzzle does.
TEST(Euler, ReadModifyWriteKeepsTheOtherTwoAngles) {
  for (const Vector3 start : {Vector3{0, 0, 0}, Vector3{20, 10, 5}, Vector3{345, 300, 30}, Vector3{70, 0, 200}}) {
    Quaternion rotation = QuaternionFromEuler(start);
    // Eight quarter turns make two full circles. Each pass starts from the angles read in the last
    // one, so any error would add up.
    for (int turn = 1; turn <= 8; ++turn) {
      Vector3 read = EulerFromQuaternion(rotation);
      read.y += 90;
      rotation = QuaternionFromEuler(read);
      const Vector3 expected{start.x, start.y + 90.0f * static_cast<float>(turn), start.z};
      EXPECT_TRUE(AnglesNear(expected, EulerFromQuaternion(rotation), 1e-3)) << "from " << start << " turn " << turn;
    }
    EXPECT_TRUE(RotationNear(QuaternionFromEuler(start), rotation, 1e-3));
  }
}

TEST(Euler, FourQuarterTurnsReadYawZeroNotJustUnder360) {
  Quaternion rotation(1, 0, 0, 0);
  for (int turn = 0; turn < 4; ++turn) {
    Vector3 read = EulerFromQuaternion(rotation);
    read.y += 90;
    rotation = QuaternionFromEuler(read);
  }
  // A plain comparison is needed here, since one modulo 360 would also accept 359.999.
  EXPECT_LE(EulerFromQuaternion(rotation).y, 0.1f);
}

TEST(Euler, BadInputReadsAsNoTurn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // Components that are NaN or infinite count as 0, which leaves the identity rotation.
  EXPECT_EQ(QuaternionFromEuler({nan, infinity, -infinity}), Quaternion(1, 0, 0, 0));
  // A quaternion of length zero cannot be normalised, so it reads as no turn.
  EXPECT_EQ(EulerFromQuaternion(Quaternion(0, 0, 0, 0)), Vector3(0, 0, 0));
  EXPECT_EQ(EulerFromQuaternion(Quaternion(nan, 0, 0, 0)), Vector3(0, 0, 0));
  // Unnormalised rotations read as their unit counterparts.
  EXPECT_TRUE(AnglesNear({30, 45, 20}, EulerFromQuaternion(QuaternionFromEuler({30, 45, 20}) * 3.0f), 1e-3));
}

TEST(NormalizeDegrees360, WrapsIntoOneTurn) {
  struct Case {
    float in, out;
  };
  // Values a hair under a full turn snap to 0, as 359.9995 does, but 0.0005 is kept. Negative
  // input wraps upwards: -725 + 1080 = 355.
  for (const Case c : {Case{-0.05f, 359.95f}, Case{360, 0}, Case{720.5f, 0.5f}, Case{-360, 0}, Case{-725, 355},
                       Case{359.9995f, 0}, Case{359.95f, 359.95f}, Case{0.0005f, 0.0005f}}) {
    EXPECT_NEAR(NormalizeDegrees360(c.in), c.out, 1e-4) << c.in;
  }
  // Negative zero equals zero in a comparison, so the sign bit has to be tested itself.
  EXPECT_FALSE(std::signbit(NormalizeDegrees360(-0.0f)));
  EXPECT_EQ(NormalizeDegrees360(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
}  // namespace engine
