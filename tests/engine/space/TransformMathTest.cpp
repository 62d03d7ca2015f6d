/*
 * Checks how a placement of position, rotation and scale maps points and directions, and how
 * placements nest under a parent. Results from the placement functions are compared with those
 * from matrices, and each mapping is undone by its inverse. ComposeWorld takes a local placement
 * to world and LocalFromWorld takes it back, which is what keeps a child still when its parent
 * changes.
 */
#include "engine/space/TransformMath.h"

#include <cmath>

#include <gtest/gtest.h>

#include "SpaceExpect.h"
#include "engine/space/Euler.h"

namespace engine {
namespace {

using spacetest::RotationNear;
using spacetest::VectorNear;

Placement Make(Vector3 position, Vector3 euler, Vector3 scale) { return {position, QuaternionFromEuler(euler), scale}; }

// One frame scales evenly and the other does not. Uneven scale above a rotated child can shear it,
// which position, rotation and scale cannot express, so the full matrix comparison uses the even
// one.
const Placement kParent = Make({1, 2, 3}, {20, 40, -10}, {2, 2, 2});
const Placement kStretched = Make({-4, 0.5f, 7}, {0, 90, 30}, {1, 3, 0.5f});

TEST(Placement, MatrixScalesThenRotatesThenTranslates) {
  const Vector3 local{0.5f, -1, 2};
  EXPECT_TRUE(VectorNear(TransformPoint(kStretched, local), TransformPoint(kStretched.ToMatrix(), local), 1e-5f));
  const Placement simple = Make({10, 0, 0}, {0, 90, 0}, {2, 1, 1});
  // Right is scaled to 2, the yaw turns it to -2 along z, and the translation adds 10 to x.
  EXPECT_TRUE(VectorNear({10, 0, -2}, TransformPoint(simple, kWorldRight), 1e-5f));
}

TEST(Placement, PointsAndDirectionsGoThereAndBack) {
  const Vector3 point{3, -2, 5};
  for (const Placement& frame : {kParent, kStretched}) {
    EXPECT_TRUE(VectorNear(point, InverseTransformPoint(frame, TransformPoint(frame, point)), 1e-5f));
    EXPECT_TRUE(
        VectorNear(point, InverseTransformPoint(frame.ToMatrix(), TransformPoint(frame.ToMatrix(), point)), 1e-5f));
    EXPECT_TRUE(VectorNear(point, InverseTransformDirection(frame, TransformDirection(frame, point)), 1e-5f));
  }
  // Directions turn but are not stretched by the scale.
  EXPECT_NEAR(glm::length(TransformDirection(kStretched, kWorldUp)), 1.0f, 1e-6f);
}

TEST(Placement, FlatScalesStayFinite) {
  const Placement flat = Make({1, 1, 1}, {0, 0, 0}, {0, 1, 1});
  const Vector3 local = InverseTransformPoint(flat, {5, 3, 2});
  // The offset from the frame is (4, 2, 1). The x scale of 0 cannot be divided out, so the
  // placement version gives 0 there, while the matrix version below leaves the offset of 4.
  EXPECT_TRUE(VectorNear({0, 2, 1}, local, 1e-6f));
  EXPECT_TRUE(VectorNear({4, 2, 1}, InverseTransformPoint(flat.ToMatrix(), {5, 3, 2}), 1e-6f));
  const Placement kept = LocalFromWorld(flat, Make({2, 2, 2}, {0, 0, 0}, {3, 3, 3}));
  EXPECT_TRUE(std::isfinite(kept.scale.x) && std::isfinite(kept.position.x));
}

TEST(ComposeWorld, AgreesWithTheMatrixProduct) {
  const Placement local = Make({0.5f, 1, -2}, {10, 0, 70}, {1, 2, 3});
  const Placement world = ComposeWorld(kParent, local);
  const Matrix4 product = kParent.ToMatrix() * local.ToMatrix();
  // The last column of a matrix holds its translation.
  EXPECT_TRUE(VectorNear(Vector3(product[3]), world.position, 1e-5f));
  // With a uniform parent scale the whole matrix matches.
  const Matrix4 rebuilt = world.ToMatrix();
  for (int column = 0; column < 4; ++column) {
    EXPECT_TRUE(VectorNear(Vector3(product[column]), Vector3(rebuilt[column]), 1e-5f)) << column;
  }
}

// Re-parenting: the child's world placement is the same under its new parent.
TEST(LocalFromWorld, KeepsTheWorldPlacementUnderANewParent) {
  const Placement world = Make({3, -1, 8}, {30, 200, 15}, {1.5f, 1.5f, 1.5f});
  for (const Placement& parent : {kParent, kStretched, Placement{}}) {
    const Placement local = LocalFromWorld(parent, world);
    const Placement again = ComposeWorld(parent, local);
    EXPECT_TRUE(VectorNear(world.position, again.position, 1e-4f));
    EXPECT_TRUE(RotationNear(world.rotation, again.rotation, 1e-3));
    // The local scale has to undo the parent's: under a y scale of 3, a world scale of 1.5 needs a
    // local 0.5.
    EXPECT_TRUE(VectorNear(world.scale, again.scale, 1e-5f));
  }
}

}  // namespace
}  // namespace engine
