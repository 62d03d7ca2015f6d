// The main camera's controller: tap dispatch to the room's interactable objects, camera moves
// behind the screen fade, and the switch of the sprite outline effect.
//
// Update order: CameraController runs its per-frame step before every class of order 0 or
// more (the dialogue manager runs at 100), so the tap dispatch reads `dialogueEnabled` before the
// dialogue manager handles the same press: a press that advances or closes a dialogue never
// also reaches the room.
#pragma once

#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/GameEvents.h"

class SpriteOutlineFx;

class CameraController : public engine::Component {
 public:
  static constexpr int updateOrder = -100;
  /// Seconds from the fade trigger to the jump, and from the jump to OnCameraMoved.
  static constexpr double kFadeSeconds = 1.5;
  /// Depth in front of the camera at which a tap becomes a world point.
  static constexpr float kTapDepth = 10;

  CameraAction OnCameraMoved;
  engine::Ref<engine::SceneObject> initPos;
  engine::Ref<engine::SceneObject> gamePos;                 // the room view
  std::vector<engine::Ref<engine::SceneObject>> puzzlePos;  // puzzle positions by index
  engine::Vector3 newPos{0, 0, 0};
  engine::Ref<SpriteOutlineFx> outlineFx;
  engine::Ref<engine::AnimationController> fadeAnimController;

  static constexpr auto fields = engine::Fields(
      engine::Runtime("OnCameraMoved", &CameraController::OnCameraMoved),
      engine::Designer("initPos", &CameraController::initPos), engine::Required("gamePos", &CameraController::gamePos),
      engine::Designer("puzzlePos", &CameraController::puzzlePos), engine::Runtime("newPos", &CameraController::newPos),
      engine::Runtime("outlineFx", &CameraController::outlineFx),
      engine::Required("fadeAnimController", &CameraController::fadeAnimController));

  void OnCreate() override;
  void OnFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// Enables the outline effect on this camera.
  void TurnOnOutlineFX();
  /// Disables the outline effect on this camera.
  void TurnOffOutlineFX();
  /// Camera move to puzzle position `newLocationID` (an index into `puzzlePos`).
  void FadeToTransition(int newLocationID);
  /// Camera move to the world position of `newPosition`.
  void FadeToTransition(engine::Ref<engine::SceneObject> newPosition);
  /// Camera move to the room view (`gamePos`).
  void FadeToGameTransition();
  /// While a camera move has not yet jumped, keeps the UI object `place` (its UIRect) from
  /// being drawn or tapped until the jump: it belongs to the place the camera is going to and
  /// shows behind the fade. Outside a move this does nothing.
  void HoldUntilArrival(engine::SceneObject& place) const;

  static constexpr auto operations = engine::Operations(
      engine::Operation("TurnOnOutlineFX", &CameraController::TurnOnOutlineFX),
      engine::Operation("TurnOffOutlineFX", &CameraController::TurnOffOutlineFX),
      engine::Operation("FadeToTransition",
                        static_cast<void (CameraController::*)(int)>(&CameraController::FadeToTransition)),
      engine::Operation("FadeToGameTransition", &CameraController::FadeToGameTransition));

 private:
  void StartMove(engine::Vector3 target);
  void DispatchTap();
  engine::Sequence MoveCamera();
  engine::Sequence EndMoveCamera();

  double arrivalTime = -1;  // scene time of the latest pending jump
};
