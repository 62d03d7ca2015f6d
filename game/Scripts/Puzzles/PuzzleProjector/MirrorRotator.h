// Turns the inserted mirror once, with a tap, when the light bulb is in as well; then shows
// the reflected beam and reports the light as received (`LightRecieved`), which lets the
// projector close.
#pragma once

#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class SnapToPositionWithDragging;

class MirrorRotator : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> mirror;
  engine::Ref<engine::SceneObject> cylinder;  ///< The reflected beam; optional.
  float rotationAngle = 45;                   ///< Degrees about the mirror's own up axis.
  engine::Ref<engine::Camera> mainCamera;
  bool hasRotated = false;
  engine::Ref<SnapToPositionWithDragging> mirrorSnap;
  /// Taken from the active object named "LightObject" before the first frame; when there is
  /// none, the level's value stays.
  engine::Ref<SnapToPositionWithDragging> lightSnap;
  bool LightRecieved = false;

  static constexpr auto fields = engine::Fields(engine::Required("mirror", &MirrorRotator::mirror),
                                                engine::Designer("cylinder", &MirrorRotator::cylinder),
                                                engine::Designer("rotationAngle", &MirrorRotator::rotationAngle),
                                                engine::Runtime("mainCamera", &MirrorRotator::mainCamera),
                                                engine::Runtime("hasRotated", &MirrorRotator::hasRotated),
                                                engine::Runtime("mirrorSnap", &MirrorRotator::mirrorSnap),
                                                engine::Designer("lightSnap", &MirrorRotator::lightSnap),
                                                engine::Runtime("LightRecieved", &MirrorRotator::LightRecieved));

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void RotateMirror();
  void ActivateCylinder();
};
