// The radio's cassette compartment, on its eject button: once the batteries are in and the
// working speaker is covered, a press on the button opens the door; the cassette snapping in
// closes it, opens music layer 1 and sets `Terminado`, which ends the radio puzzle.
#pragma once

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

class TapaPilasRadio;
class FunctioningSpeaker;

class CasetteDoor : public engine::Component {
 public:
  engine::Ref<engine::AnimationController> doorAnimator;    // triggers "Abrir", "Cerrar"; state "Abrir"
  engine::Ref<engine::AnimationController> buttonAnimator;  // trigger and state "PulsarBoton"
  engine::Ref<engine::Collider> buttonCollider;             // the collider on this object
  bool isDoorOpen = false;
  engine::Ref<TapaPilasRadio> Pilas;
  engine::Ref<FunctioningSpeaker> functioningSpeaker;
  bool Terminado = false;
  engine::Asset<engine::AudioClip> openDoor;
  engine::Asset<engine::AudioClip> closeDoor;

  static constexpr auto fields = engine::Fields(
      engine::Required("doorAnimator", &CasetteDoor::doorAnimator),
      engine::Designer("buttonAnimator", &CasetteDoor::buttonAnimator),
      engine::Runtime("buttonCollider", &CasetteDoor::buttonCollider),
      engine::Runtime("isDoorOpen", &CasetteDoor::isDoorOpen), engine::Required("Pilas", &CasetteDoor::Pilas),
      engine::Required("functioningSpeaker", &CasetteDoor::functioningSpeaker),
      engine::Runtime("Terminado", &CasetteDoor::Terminado), engine::Required("openDoor", &CasetteDoor::openDoor),
      engine::Required("closeDoor", &CasetteDoor::closeDoor));

  void OnFirstFrame() override;
  void OnFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// Closes the door over the cassette and marks the radio repaired (needs `doorAnimator`).
  void TriggerDoorAnimation();

 private:
  bool ReadyToOpen();

  bool reportedMissing = false;  // a missing reference read every frame is reported once
};
