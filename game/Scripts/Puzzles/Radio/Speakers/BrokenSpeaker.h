// The radio's broken speaker: pressed, it follows the pointer (keeping its depth); let go,
// wherever that is, it is removed.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"

class BrokenSpeaker : public engine::Component {
 public:
  // Played when a press picks the speaker up.
  engine::Asset<engine::AudioClip> speakerOut;
  // True from a press on the speaker until the button is let go.
  bool isDragging = false;
  // The speaker's position minus the pointer's world point at pick-up; it keeps the speaker from
  // jumping to the pointer.
  engine::Vector3 offset{0, 0, 0};
  // Looked up in OnFirstFrame; without it a press is reported and starts no drag.
  engine::Ref<engine::Camera> mainCamera;
  // World z read in OnFirstFrame and kept throughout the drag.
  float zAxisPosition = 0;

  static constexpr auto fields = engine::Fields(engine::Required("speakerOut", &BrokenSpeaker::speakerOut),
                                                engine::Runtime("isDragging", &BrokenSpeaker::isDragging),
                                                engine::Runtime("offset", &BrokenSpeaker::offset),
                                                engine::Runtime("mainCamera", &BrokenSpeaker::mainCamera),
                                                engine::Runtime("zAxisPosition", &BrokenSpeaker::zAxisPosition));

  void OnFirstFrame() override;
  void OnFrame() override;
};
