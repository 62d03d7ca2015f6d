// Turns the radio half a turn about its own vertical axis when the player swipes sideways over
// empty space, so that both its front and its back can be reached. A press on any 3D collider
// (a part of the radio or anything else) never starts a swipe.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class RadioMove : public engine::Component {
 public:
  /// Pixels the pointer must move from the press point, strictly more, before a swipe turns.
  static constexpr float kSwipeThreshold = 50;
  /// Seconds one half turn takes.
  static constexpr double kTurnSeconds = 0.5;

  engine::Ref<engine::SceneObject> radio;  // the radio body, parent of every part that turns
  engine::Asset<engine::AudioClip> rotateSound;
  bool isDragging = false;
  engine::Vector2 dragStartPosition{0, 0};  // pixels
  engine::Ref<engine::Camera> mainCamera;

  static constexpr auto fields = engine::Fields(engine::Required("radio", &RadioMove::radio),
                                                engine::Required("rotateSound", &RadioMove::rotateSound),
                                                engine::Runtime("isDragging", &RadioMove::isDragging),
                                                engine::Runtime("dragStartPosition", &RadioMove::dragStartPosition),
                                                engine::Runtime("mainCamera", &RadioMove::mainCamera));

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool IsRaycastHittingObject();
  void FlipRadio(float angle);
  engine::Sequence SmoothRotate(float angle);

  // The latest half turn's end, while that turn has not reached it: a turn cut short (this
  // object was deactivated mid-turn) lands there when the component runs again, so the radio
  // never stays sideways.
  engine::Quaternion latestTarget{1, 0, 0, 0};
  bool turnUnfinished = false;
};
