// The radio's working speaker: locked while any active object carries the tag
// "OriginalSpeaker"; then it can be dragged, and dropped near its slot it snaps in, becomes
// part of the radio, its cover comes back and `Tapado` becomes true.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class FunctioningSpeaker : public engine::Component {
 public:
  /// A drop closer than this to the slot (world units) places the speaker.
  static constexpr float kSnapDistance = 0.5f;
  /// How far and how long the cover moves back over the placed speaker.
  static constexpr float kCoverBackDistance = 0.01f;
  static constexpr double kCoverBackSeconds = 0.5;

  engine::Ref<engine::SceneObject> speakerSlot;
  engine::Ref<engine::SceneObject> cover;
  engine::Ref<engine::SceneObject> radio;
  engine::Asset<engine::AudioClip> pickupSound;
  engine::Asset<engine::AudioClip> closeSound;
  bool isDragging = false;
  bool canBeDragged = false;
  engine::Vector3 offset{0, 0, 0};
  engine::Ref<engine::Camera> mainCamera;
  float zAxisPosition = 0;
  bool Tapado = false;

  static constexpr auto fields = engine::Fields(engine::Required("speakerSlot", &FunctioningSpeaker::speakerSlot),
                                                engine::Required("cover", &FunctioningSpeaker::cover),
                                                engine::Required("radio", &FunctioningSpeaker::radio),
                                                engine::Required("pickupSound", &FunctioningSpeaker::pickupSound),
                                                engine::Required("closeSound", &FunctioningSpeaker::closeSound),
                                                engine::Runtime("isDragging", &FunctioningSpeaker::isDragging),
                                                engine::Runtime("canBeDragged", &FunctioningSpeaker::canBeDragged),
                                                engine::Runtime("offset", &FunctioningSpeaker::offset),
                                                engine::Runtime("mainCamera", &FunctioningSpeaker::mainCamera),
                                                engine::Runtime("zAxisPosition", &FunctioningSpeaker::zAxisPosition),
                                                engine::Runtime("Tapado", &FunctioningSpeaker::Tapado));

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Drop();
  engine::Sequence MoveCoverBack();
};
