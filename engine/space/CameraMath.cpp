/*
 * Converts points between world space and screen pixels by way of camera space, where z is the
 * depth along forward. HalfExtent() and AspectRatio() supply the visible size for both directions,
 * so ScreenToWorldPoint() undoes WorldToScreenPoint(). Rays and pointer dragging are built on
 * those two, while the matrices derive the same view for GL.
 */
#include "engine/space/CameraMath.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Smallest depth used for the perspective divide, so points in the camera plane stay finite.
constexpr float kMinimumDepth = 1e-6f;

// Half the visible extent at depth 1 (perspective) or at any depth (orthographic), world units.
Vector2 HalfExtent(const CameraView& view) {
  // A 60 degree field of view gives tan(30) = 0.577 at depth 1; an orthographic size of 5 gives 5
  // at every depth.
  const float halfHeight = view.orthographic ? view.orthographicSize : std::tan(glm::radians(view.fieldOfView) / 2);
  return {halfHeight * AspectRatio(view), halfHeight};
}

Vector3 CameraToWorld(const CameraView& view, Vector3 cameraPoint) {
  return view.position + view.rotation * cameraPoint;
}

Vector3 WorldToCamera(const CameraView& view, Vector3 worldPoint) {
  return glm::inverse(view.rotation) * (worldPoint - view.position);
}

// Pixels to -1..1 across the screen; a zero-sized screen maps to the centre.
Vector2 PixelsToNormalized(const CameraView& view, Vector2 pixels) {
  // On a 1280 pixel wide screen, x = 960 gives 960 / 1280 * 2 - 1 = 0.5.
  const Vector2 size = view.screenSize;
  return {size.x > 0 ? pixels.x / size.x * 2 - 1 : 0, size.y > 0 ? pixels.y / size.y * 2 - 1 : 0};
}

}  // namespace

float AspectRatio(const CameraView& view) {
  const Vector2 size = view.screenSize;
  return size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f;
}

Vector3 WorldToScreenPoint(const CameraView& view, Vector3 worldPoint) {
  const Vector3 camera = WorldToCamera(view, worldPoint);
  const Vector2 extent = HalfExtent(view);
  Vector2 normalized{extent.x != 0 ? camera.x / extent.x : 0, extent.y != 0 ? camera.y / extent.y : 0};
  if (!view.orthographic) {
    // Only the divisor is kept away from zero; the depth returned is the real one. A negative
    // depth keeps its sign, which mirrors x and y for points behind the camera, and
    // ScreenToWorldPoint() undoes that by multiplying by the same depth.
    const float depth = std::abs(camera.z) < kMinimumDepth ? std::copysign(kMinimumDepth, camera.z) : camera.z;
    normalized /= depth;
  }
  // On a 720 pixel high screen, a normalized y of 0.5 gives 1.5 * 0.5 * 720 = 540.
  const Vector2 pixels = (normalized + 1.0f) * 0.5f * view.screenSize;
  return {pixels, camera.z};
}

Vector3 ScreenToWorldPoint(const CameraView& view, Vector3 screenPoint) {
  const float depth = screenPoint.z;
  Vector2 planar = PixelsToNormalized(view, Vector2(screenPoint)) * HalfExtent(view);
  // The perspective extent is measured at depth 1, so it grows in proportion to the depth; the
  // orthographic one does not change.
  if (!view.orthographic) planar *= depth;
  return CameraToWorld(view, {planar, depth});
}

Ray ScreenPointToRay(const CameraView& view, Vector2 screenPoint) {
  const Vector3 forward = glm::normalize(view.rotation * kWorldForward);
  if (view.orthographic) return {ScreenToWorldPoint(view, {screenPoint, view.nearClip}), forward};
  // Any positive depth would give the same direction once normalized; 1 leaves the extent
  // unscaled.
  const Vector3 through = ScreenToWorldPoint(view, {screenPoint, 1.0f});
  return {view.position, glm::normalize(through - view.position)};
}

Matrix4 ViewMatrix(const CameraView& view) {
  const Matrix4 worldToCamera =
      glm::mat4_cast(glm::inverse(view.rotation)) * glm::translate(Matrix4(1), -view.position);
  // The flip is the leftmost factor, so it acts on camera space, after the world has been moved
  // and turned. It makes the axes right-handed, as the RH projections below expect.
  return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * worldToCamera;
}

Matrix4 ProjectionMatrix(const CameraView& view) {
  const float aspect = AspectRatio(view);
  if (view.orthographic) {
    const float halfHeight = view.orthographicSize;
    const float halfWidth = halfHeight * aspect;
    return glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, view.nearClip, view.farClip);
  }
  return glm::perspectiveRH_NO(glm::radians(view.fieldOfView), aspect, view.nearClip, view.farClip);
}

Vector3 PointerWorldPoint(const CameraView& view, Vector3 objectWorldPosition, Vector2 pointerPixels) {
  // Keeping the depth makes the object slide in a plane parallel to the screen as the pointer
  // moves.
  const float depth = WorldToScreenPoint(view, objectWorldPosition).z;
  return ScreenToWorldPoint(view, {pointerPixels, depth});
}

Vector3 OffsetDragPosition(Vector3 pointerWorldPoint, Vector3 offset, float fixedZ) {
  return {pointerWorldPoint.x + offset.x, pointerWorldPoint.y + offset.y, fixedZ};
}

}  // namespace engine
