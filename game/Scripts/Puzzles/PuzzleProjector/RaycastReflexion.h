// The light beam of the projector: once both parts count as inserted, a line from the light
// bulb to the point where the bulb's ray meets the mirror; each tap on the mirror turns it by
// a fixed step.
#pragma once

#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RendererComponent.h"

class RaycastReflection : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> lightbulb;
  engine::Ref<engine::SceneObject> mirror;
  engine::Ref<engine::SceneObject> target;        ///< Not read.
  engine::Ref<engine::LineDrawing> lineRenderer;  ///< Optional.
  float mirrorRotationStep = 45;                  ///< Degrees about the mirror's own up axis per tap.
  bool isLightbulbInserted = false;
  bool isMirrorInserted = false;
  engine::Ref<engine::Camera> mainCamera;

  static constexpr auto fields = engine::Fields(
      engine::Required("lightbulb", &RaycastReflection::lightbulb),
      engine::Required("mirror", &RaycastReflection::mirror), engine::Designer("target", &RaycastReflection::target),
      engine::Designer("lineRenderer", &RaycastReflection::lineRenderer),
      engine::Designer("mirrorRotationStep", &RaycastReflection::mirrorRotationStep),
      engine::Runtime("isLightbulbInserted", &RaycastReflection::isLightbulbInserted),
      engine::Runtime("isMirrorInserted", &RaycastReflection::isMirrorInserted),
      engine::Runtime("mainCamera", &RaycastReflection::mainCamera));

  void OnFirstFrame() override;
  void OnFrame() override;

  /// Sets the two insertion flags from the objects' activity (once each, with a log line).
  /// Nothing in the code calls it; level data binds it (a part's `onInserted`, a button).
  void CheckInsertionStatus();

  static constexpr auto operations =
      engine::Operations(engine::Operation("CheckInsertionStatus", &RaycastReflection::CheckInsertionStatus));

 private:
  void CastRayAndReflect();
  void RotateMirror();
};
