// The radio's cassette: while the compartment door is open it can be pressed and dragged (its
// origin under the pointer, its depth kept); dropped on the object tagged "CassetteGap" it
// snaps in and closes the door, dropped anywhere else it goes back where it started.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"

class CasetteDoor;

class CassetteDragAndDrop : public engine::Component {
 public:
  bool isDragging = false;
  engine::Vector3 startPosition{0, 0, 0};
  engine::Ref<engine::Camera> mainCamera;
  float zDistanceToCamera = 0;
  engine::Ref<CasetteDoor> casetteDoor;
  engine::Ref<engine::AudioSource> cassetteDragSfx;

  static constexpr auto fields =
      engine::Fields(engine::Runtime("isDragging", &CassetteDragAndDrop::isDragging),
                     engine::Runtime("startPosition", &CassetteDragAndDrop::startPosition),
                     engine::Runtime("mainCamera", &CassetteDragAndDrop::mainCamera),
                     engine::Runtime("zDistanceToCamera", &CassetteDragAndDrop::zDistanceToCamera),
                     engine::Designer("casetteDoor", &CassetteDragAndDrop::casetteDoor),
                     engine::Required("cassetteDragSfx", &CassetteDragAndDrop::cassetteDragSfx));

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPointerPress() override;
  void OnPointerRelease() override;

 private:
  void MeasureDepth();
  void SetDragSoundMuted(bool muted);
};
