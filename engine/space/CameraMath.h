// Camera conversions between world space and screen pixels, the ray through a screen point,
// the view and projection matrices the renderer draws with, and the pointer-drag helpers.
//
// The camera looks along its forward axis (+z of its rotation), x right, y up. Screen points
// are pixels with the origin at the bottom-left and y up; a screen point's z is its depth: the
// distance along the camera's forward axis in world units (negative behind the camera).
// ViewMatrix() maps to OpenGL eye space (looking down -z), so the depth d sits at eye z = -d;
// the image is not mirrored. ProjectionMatrix() maps eye space to OpenGL ES clip space
// (-1..1 on every axis after the divide). Projecting a point through both and the viewport
// gives the same x and y as WorldToScreenPoint.
#pragma once

#include "engine/space/Math.h"
#include "engine/space/Ray.h"

namespace engine {

struct CameraView {
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees (perspective)
  float orthographicSize = 5;  // half the visible height, world units (orthographic)
  float nearClip = 0.3f;       // world units along forward
  float farClip = 1000;        // world units along forward
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector2 screenSize{1280, 720};  // pixels
};

/// Width over height of the screen; 1 when either side is not positive.
float AspectRatio(const CameraView& view);

/// A world point as (x, y) in pixels and z = depth in world units along the camera's forward axis.
/// A point in the camera's own plane (depth 0) is taken a hair in front of it, so x, y stay finite.
Vector3 WorldToScreenPoint(const CameraView& view, Vector3 worldPoint);

/// The world point at screen pixel (x, y) and depth z (world units along forward).
Vector3 ScreenToWorldPoint(const CameraView& view, Vector3 screenPoint);

/// The ray through a screen pixel, direction unit length. Perspective: it starts at the camera
/// position. Orthographic: it starts on the near plane and runs along the camera's forward axis.
Ray ScreenPointToRay(const CameraView& view, Vector2 screenPoint);

/// World to OpenGL eye space (right-handed, looking down -z).
Matrix4 ViewMatrix(const CameraView& view);

/// OpenGL eye space to OpenGL ES clip space (depth -1 at nearClip, +1 at farClip).
Matrix4 ProjectionMatrix(const CameraView& view);

/// The world point under the pointer at an object's depth: the object's screen depth kept,
/// its screen x, y replaced by `pointerPixels`, and taken back to world space.
Vector3 PointerWorldPoint(const CameraView& view, Vector3 objectWorldPosition, Vector2 pointerPixels);

/// One offset-drag step: (pointer world x + offset x, pointer world y + offset y, fixedZ).
Vector3 OffsetDragPosition(Vector3 pointerWorldPoint, Vector3 offset, float fixedZ);

}  // namespace engine
