/*
 * Checks the conversions between screen pixels and world points by running them against each
 * other, against the render matrices and against hand-worked cases. A screen point is x and y in
 * pixels from the bottom left, with z as the distance along the camera's forward axis. The
 * parameterised tests run the same checks in perspective and orthographic projection. Later tests
 * pin down exact edges, degenerate input and the dragging helpers built on these conversions.
 */
#include "engine/space/CameraMath.h"

#include <cmath>

#include <gtest/gtest.h>

#include "SpaceExpect.h"
#include "engine/space/Euler.h"
#include "engine/space/Rotation.h"

namespace engine {
namespace {

using spacetest::VectorNear;

// The camera is off the origin and turned about all three axes, so a swapped axis or a wrong sign
// can't cancel out. The screen is 1280 x 720, which puts its centre at (640, 360).
CameraView TurnedCamera(bool orthographic) {
  CameraView view;
  view.orthographic = orthographic;
  view.position = {2, 3, -10};
  view.rotation = QuaternionFromEuler({15, 30, 5});
  view.screenSize = {1280, 720};
  return view;
}

class EachProjection : public testing::TestWithParam<bool> {};

TEST_P(EachProjection, ScreenCentreAtADepthLiesAlongForward) {
  const CameraView view = TurnedCamera(GetParam());
  for (const float depth : {0.3f, 1.0f, 10.0f, 250.0f}) {
    const Vector3 expected = view.position + Forward(view.rotation) * depth;
    // The tolerance grows with depth because float error does: at depth 250 it is about 0.025
    // units.
    EXPECT_TRUE(VectorNear(expected, ScreenToWorldPoint(view, {640, 360, depth}), 1e-4f * depth + 1e-5f));
    EXPECT_TRUE(VectorNear({640, 360, depth}, WorldToScreenPoint(view, expected), 1e-3f * depth + 1e-3f));
  }
}

TEST_P(EachProjection, ScreenToWorldToScreenRoundTrips) {
  const CameraView view = TurnedCamera(GetParam());
  // The last point lies outside the screen and must still come back as given, so neither
  // conversion may clamp to the screen.
  for (const Vector2 pixels :
       {Vector2{0, 0}, Vector2{1280, 720}, Vector2{17, 700}, Vector2{1000, 3}, Vector2{-50, 900}}) {
    for (const float depth : {0.5f, 10.0f, 80.0f}) {
      const Vector3 screen{pixels, depth};
      const Vector3 world = ScreenToWorldPoint(view, screen);
      EXPECT_TRUE(VectorNear(screen, WorldToScreenPoint(view, world), 2e-3f)) << screen;
    }
  }
}

// The renderer projects through ViewMatrix and ProjectionMatrix; the picking maths must match it.
TEST_P(EachProjection, AgreesWithTheRenderMatrices) {
  CameraView view = TurnedCamera(GetParam());
  // A portrait screen, unlike the helper's wide one, shows whether both paths take the aspect
  // ratio from the view.
  view.screenSize = {800, 1200};
  const Matrix4 viewProjection = ProjectionMatrix(view) * ViewMatrix(view);
  for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{3, 4, 5}, Vector3{-6, 1, 20}, Vector3{2, 3, -9}}) {
    const Vector4 clip = viewProjection * Vector4(world, 1);
    // Dividing by w gives -1 to 1 across the screen; adding 1 and halving gives 0 to 1, then the
    // size gives pixels. A clip x of 0 lands on pixel 400 of 800.
    const Vector2 pixels = (Vector2(clip) / clip.w + 1.0f) * 0.5f * view.screenSize;
    const Vector3 screen = WorldToScreenPoint(view, world);
    EXPECT_NEAR(pixels.x, screen.x, 0.05f) << world;
    EXPECT_NEAR(pixels.y, screen.y, 0.05f) << world;
    // View space looks along negative z, so the depth in front of the camera is the negated view
    // z.
    EXPECT_NEAR((ViewMatrix(view) * Vector4(world, 1)).z, -screen.z, 1e-4f);
  }
  // Depth maps to -1 at the near plane and +1 at the far plane.
  for (const float depth : {view.nearClip, view.farClip}) {
    const Vector4 clip = viewProjection * Vector4(ScreenToWorldPoint(view, {100, 200, depth}), 1);
    EXPECT_NEAR(clip.z / clip.w, depth == view.nearClip ? -1.0f : 1.0f, 1e-3f);
  }
}

TEST_P(EachProjection, RayPassesThroughTheScreenPoint) {
  const CameraView view = TurnedCamera(GetParam());
  for (const Vector2 pixels : {Vector2{640, 360}, Vector2{10, 20}, Vector2{1200, 700}}) {
    const Ray ray = ScreenPointToRay(view, pixels);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
    for (const float distance : {1.0f, 5.0f, 40.0f}) {
      const Vector3 screen = WorldToScreenPoint(view, ray.GetPoint(distance));
      // Depth is zeroed on both sides because distance along a slanted ray is not depth along
      // forward; the pixel alone must stay put.
      EXPECT_TRUE(VectorNear({pixels, 0}, {screen.x, screen.y, 0}, 0.05f)) << pixels.x << "," << pixels.y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, EachProjection, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraMath, PerspectiveEdgesFollowTheVerticalFieldOfView) {
  CameraView view;
  view.fieldOfView = 90;  // at depth d the screen spans d above and below the centre
  view.screenSize = {200, 100};
  // The screen is twice as wide as it is high, so at depth 4 it reaches 8 to the right and 4 up,
  // which is the corner (200, 100).
  EXPECT_TRUE(VectorNear({200, 100, 4}, WorldToScreenPoint(view, {8, 4, 4}), 1e-3f));
  EXPECT_TRUE(VectorNear({0, 0, 2}, WorldToScreenPoint(view, {-4, -2, 2}), 1e-3f));
  // At depth 1 the same corner is 2 right and 1 up, which gives the direction (2, 1, 1) before
  // normalising.
  EXPECT_TRUE(VectorNear(glm::normalize(Vector3{2, 1, 1}), ScreenPointToRay(view, {200, 100}).direction, 1e-5f));
}

TEST(CameraMath, OrthographicSizeIsHalfTheHeightAtEveryDepth) {
  CameraView view;
  view.orthographic = true;
  view.orthographicSize = 5;
  view.screenSize = {200, 100};
  for (const float depth : {1.0f, 50.0f}) {
    // Half the height is 5 and the aspect is 2, so half the width is 10, whatever the depth.
    EXPECT_TRUE(VectorNear({200, 100, depth}, WorldToScreenPoint(view, {10, 5, depth}), 1e-3f));
  }
  const Ray ray = ScreenPointToRay(view, {0, 100});
  // Orthographic rays are parallel, so the pixel moves the origin instead of the direction. The
  // top left pixel starts at (-10, 5) on the near plane.
  EXPECT_TRUE(VectorNear({-10, 5, view.nearClip}, ray.origin, 1e-5f));
  EXPECT_TRUE(VectorNear(kWorldForward, ray.direction, 1e-6f));
}

TEST(CameraMath, PerspectiveRayStartsAtTheCamera) {
  const CameraView view = TurnedCamera(false);
  EXPECT_EQ(ScreenPointToRay(view, {30, 40}).origin, view.position);
}

TEST(CameraMath, PointsBehindOrOnTheCameraPlaneStayFinite) {
  const CameraView view;
  const Vector3 behind = WorldToScreenPoint(view, {1, 1, -5});
  // The depth keeps its sign, so a negative z tells a caller that the point is behind the camera.
  EXPECT_FLOAT_EQ(behind.z, -5);
  // Depth 0 would make the perspective divide a division by zero.
  const Vector3 onPlane = WorldToScreenPoint(view, {1, 1, 0});
  EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
  CameraView empty;
  // An empty screen has no aspect ratio and no pixel fractions, both of which divide by its size.
  empty.screenSize = {0, 0};
  const Vector3 world = ScreenToWorldPoint(empty, {10, 10, 3});
  EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
}

TEST(PointerWorldPoint, KeepsTheObjectDepthUnderThePointer) {
  for (const bool orthographic : {false, true}) {
    const CameraView view = TurnedCamera(orthographic);
    const Vector3 object{4, 2, 6};
    const Vector3 objectOnScreen = WorldToScreenPoint(view, object);
    // Pointing at the spot where the object already appears must leave it in place, so a drag
    // starts without a jump.
    EXPECT_TRUE(VectorNear(object, PointerWorldPoint(view, object, Vector2(objectOnScreen)), 1e-3f));
    const Vector3 moved = PointerWorldPoint(view, object, {100, 600});
    EXPECT_TRUE(VectorNear({100, 600, objectOnScreen.z}, WorldToScreenPoint(view, moved), 2e-3f));
  }
}

TEST(OffsetDragPosition, AddsTheOffsetInXYAndKeepsTheFixedZ) {
  // x is 1 + 0.5 and y is 2 - 1; the z values 3 and 9 are both dropped for the fixed 7.
  EXPECT_EQ(OffsetDragPosition({1, 2, 3}, {0.5f, -1, 9}, 7), Vector3(1.5f, 1, 7));
}

}  // namespace
}  // namespace engine
