// The kitchen's spoon: dragged about inside the pot's bounding box, it counts a turn each time
// it passes the line from the pot's centre towards negative x, in either direction. Three
// turns stir the dish (`Stired`), which the salt waits for.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

class IngredientManager;

class SpoonDrag : public engine::Component {
 public:
  engine::Vector3 offset{0, 0, 0};  ///< Spoon position minus the grab point.
  engine::Ref<engine::Camera> mainCamera;
  bool dragging = false;
  engine::Ref<engine::Collider> potCollider;
  bool Stired = false;  ///< Once true it stays true.
  engine::Vector3 potCenter{0, 0, 0};
  int fullRotations = 0;    ///< Turns since the last completed stirring.
  float previousAngle = 0;  ///< Degrees, at the last counted step.
  bool completedCircle = false;
  engine::Ref<IngredientManager> ingredientManager;
  engine::Ref<engine::SceneObject> spoon;
  float currentAngle = 0;     ///< Degrees, after the last move.
  float angleDifference = 0;  ///< Degrees, -180 to 180, of the last move.
  engine::Ref<engine::AudioSource> dragSound;

  static constexpr auto fields = engine::Fields(
      engine::Runtime("offset", &SpoonDrag::offset), engine::Runtime("mainCamera", &SpoonDrag::mainCamera),
      engine::Runtime("dragging", &SpoonDrag::dragging), engine::Required("potCollider", &SpoonDrag::potCollider),
      engine::Runtime("Stired", &SpoonDrag::Stired), engine::Runtime("potCenter", &SpoonDrag::potCenter),
      engine::Runtime("fullRotations", &SpoonDrag::fullRotations),
      engine::Runtime("previousAngle", &SpoonDrag::previousAngle),
      engine::Runtime("completedCircle", &SpoonDrag::completedCircle),
      engine::Required("ingredientManager", &SpoonDrag::ingredientManager),
      engine::Required("spoon", &SpoonDrag::spoon), engine::Runtime("currentAngle", &SpoonDrag::currentAngle),
      engine::Runtime("angleDifference", &SpoonDrag::angleDifference),
      engine::Required("dragSound", &SpoonDrag::dragSound));

  /// Turns counted before the dish is stirred.
  static constexpr int kTurnsToStir = 3;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// The spoon's angle around `potCenter` in the x-y plane, degrees from -180 to 180.
  float CalculateAngle() const;

 private:
  bool CastPointerRay(engine::RaycastHit& hit);
  void Turn();
  bool reportedSpoon = false;
  bool reportedCamera = false;
  bool reportedManager = false;
  bool reportedPot = false;
  bool reportedSound = false;
};
