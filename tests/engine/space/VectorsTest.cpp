/*
 * Checks stepping towards a target, interpolation and its inverse, and projection onto a plane.
 * The cases centre on the limits: landing without overshoot, factors beyond 0 to 1, and ranges or
 * normals of zero length.
 */
#include "engine/space/Vectors.h"

#include <gtest/gtest.h>

#include "SpaceExpect.h"

namespace engine {
namespace {

using spacetest::VectorNear;

TEST(MoveTowards, StepsAtMostTheDistanceAndLandsExactly) {
  struct Case {
    Vector3 current, target;
    float maxDistance;
    Vector3 expected;
  };
  // The second case is exactly 5 away and lands in one step. Equal points must not divide by their
  // zero distance, and a negative step moves away from the target.
  for (const Case c :
       {Case{{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}}, Case{{0, 0, 0}, {0, 3, 4}, 5, {0, 3, 4}},
        Case{{1, 1, 1}, {1, 1, 1.0001f}, 0.5f, {1, 1, 1.0001f}}, Case{{2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},
        Case{{0, 0, 0}, {0, 0, 10}, 0, {0, 0, 0}}, Case{{0, 0, 0}, {0, 0, 10}, -1, {0, 0, -1}}}) {
    EXPECT_TRUE(VectorNear(c.expected, MoveTowards(c.current, c.target, c.maxDistance), 1e-6f));
  }
  // Landing is exact, not merely close: callers compare to the target afterwards.
  const Vector3 target{0.1f, 0.7f, 1.3f};
  EXPECT_EQ(MoveTowards({0.1f, 0.7f, 1.2999f}, target, 0.01f), target);
}

TEST(Interpolation, ClampsAndInverts) {
  EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Lerp(2, 4, 7), 4);
  EXPECT_TRUE(VectorNear({5, 0, 0}, Lerp(Vector3{0, 0, 0}, {10, 0, 0}, 0.5f), 1e-6f));
  EXPECT_TRUE(VectorNear({10, 0, 0}, Lerp(Vector3{0, 0, 0}, {10, 0, 0}, 1.5f), 1e-6f));
  EXPECT_TRUE(VectorNear({15, 0, 0}, LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), 1e-6f));
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 9), 1);
  // An empty range would give 0 / 0, so the answer is fixed at 0.
  EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0);
  EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0);
}

TEST(ProjectOnPlane, RemovesThePartAlongTheNormal) {
  // The normal need not be of unit length: 5 and 1 remove the same y part. A zero normal removes
  // nothing.
  EXPECT_TRUE(VectorNear({1, 0, 3}, ProjectOnPlane({1, 2, 3}, {0, 5, 0}), 1e-6f));
  EXPECT_TRUE(VectorNear({1, 2, 3}, ProjectOnPlane({1, 2, 3}, {0, 0, 0}), 1e-6f));
  EXPECT_FLOAT_EQ(Distance({1, 1, 1}, {1, 4, 5}), 5);
}

}  // namespace
}  // namespace engine
